// Where the startup bench comes from. The default file ships in the folder of
// the library itself, which dladdr finds from an address inside the library.
#include "active_bench.hpp"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>

namespace kvx {
namespace {

constexpr const char* kChosenBench = "KORVEXM_SIM_BENCH";
constexpr const char* kDefaultBench = "KorvexM-default-bench.toml";

const char kInsideTheLibrary = 0;

} // namespace

std::string startupBenchPath() {
    const char* chosen = std::getenv(kChosenBench);
    if (chosen != nullptr && *chosen != '\0') {
        return chosen;
    }
    Dl_info info{};
    if (dladdr(&kInsideTheLibrary, &info) != 0 && info.dli_fname != nullptr) {
        return (std::filesystem::path(info.dli_fname).parent_path() / kDefaultBench).string();
    }
    return kDefaultBench;
}

} // namespace kvx
