#include "FunctionPath.hpp"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace mexrun {

namespace fs = std::filesystem;

FunctionPath::FunctionPath(std::vector<std::string> folders) {
    for (const auto& folder : folders) {
        add(folder, true);
    }
}

void FunctionPath::add(const std::string& folder, bool atEnd) {
    std::error_code error;
    fs::path absolute = fs::absolute(folder, error);
    const std::string normal = error ? folder : absolute.lexically_normal().string();
    folders_.erase(std::remove(folders_.begin(), folders_.end(), normal), folders_.end());
    if (atEnd) {
        folders_.push_back(normal);
    } else {
        folders_.insert(folders_.begin(), normal);
    }
}

std::optional<std::string> FunctionPath::find(const std::string& fileName) const {
    for (const auto& folder : folders_) {
        const fs::path candidate = fs::path(folder) / fileName;
        std::error_code error;
        if (fs::is_regular_file(candidate, error)) {
            return candidate.string();
        }
    }
    return std::nullopt;
}

}  // namespace mexrun
