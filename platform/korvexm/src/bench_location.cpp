// Where the startup bench comes from: the file the environment names, else
// the default file shipped in the folder of the library itself.
#include "active_bench.hpp"
#include "library_folder.hpp"

#include <cstdlib>

namespace korvexm {
namespace {

constexpr const char* kChosenBench = "KORVEXM_SIM_BENCH";
constexpr const char* kDefaultBench = "KorvexM-default-bench.toml";

}  // namespace

std::string startupBenchPath() {
    const char* chosen = std::getenv(kChosenBench);
    if (chosen != nullptr && *chosen != '\0') {
        return chosen;
    }
    const std::string folder = libraryFolder();
    return folder.empty() ? kDefaultBench : folder + "/" + kDefaultBench;
}

}  // namespace korvexm
