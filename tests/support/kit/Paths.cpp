#include "kit/Paths.hpp"

#include <cstdlib>

#include "mexhost/MexFile.hpp"

namespace kvxtest {
namespace {

// KVX_MEX_FOLDER in the environment names another folder of deliverables, such as the toolbox
// folder of the real-MATLAB build; otherwise they are the main build's.
std::string deliverableFolder() {
    const char* folder = std::getenv("KVX_MEX_FOLDER");
    return folder != nullptr && *folder != '\0' ? std::string(folder) : std::string(KVX_MEX_DIR);
}

}  // namespace

std::string deliverable(const std::string& name) { return mexhost::mexFilePath(deliverableFolder(), name); }
std::string testMex(const std::string& name) { return mexhost::mexFilePath(KVX_TEST_MEX_DIR, name); }

}  // namespace kvxtest
