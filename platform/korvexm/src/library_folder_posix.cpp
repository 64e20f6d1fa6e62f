// dladdr finds the shared object that holds an address inside the library.
#include "library_folder.hpp"

#include <dlfcn.h>

#include <filesystem>

namespace korvexm {
namespace {

const char kInsideTheLibrary = 0;

}  // namespace

std::string libraryFolder() {
    Dl_info info{};
    if (dladdr(&kInsideTheLibrary, &info) == 0 || info.dli_fname == nullptr) {
        return {};
    }
    return std::filesystem::path(info.dli_fname).parent_path().string();
}

}  // namespace korvexm
