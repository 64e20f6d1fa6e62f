#include <filesystem>
#include <fstream>
#include <sstream>

#include "Program.hpp"

// Paths are UTF-8 text, as the runner holds them.

namespace mexrun::testing {

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream file(std::filesystem::u8path(path), std::ios::binary);
    file << text;
}

std::string readFile(const std::string& path) {
    std::ifstream file(std::filesystem::u8path(path), std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace mexrun::testing
