#include "DefaultPath.hpp"

#include <filesystem>
#include <system_error>

// Set by the build: MEXRUN_INSTALLED_TOOLBOX, the toolbox folder relative to the installed
// program's folder; MEXRUN_BUILD_MEX_DIR and MEXRUN_BUILD_HELP_DIR, the folders of a build tree.

namespace mexrun {

namespace fs = std::filesystem;

std::vector<std::string> defaultPath() {
    std::error_code error;
    const std::string installed = MEXRUN_INSTALLED_TOOLBOX;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (!installed.empty() && !error) {
        const fs::path toolbox = (program.parent_path() / installed).lexically_normal();
        if (fs::is_directory(toolbox, error)) {
            return {toolbox.string()};
        }
    }
    return {MEXRUN_BUILD_MEX_DIR, MEXRUN_BUILD_HELP_DIR};
}

}  // namespace mexrun
