#include "Prompt.hpp"

#if defined(_WIN32)
#include <iostream>
#else
#include <editline/readline.h>

#include <cstdlib>
#include <memory>
#endif

namespace mexrun {

#if defined(_WIN32)

// The Windows console edits the line and keeps its history itself.
LineReader terminalReader() {
    return [](const std::string& prompt) -> std::optional<std::string> {
        std::cout << prompt << std::flush;
        std::string line;
        if (!std::getline(std::cin, line)) {
            return std::nullopt;
        }
        return line;
    };
}

#else

LineReader terminalReader() {
    return [](const std::string& prompt) -> std::optional<std::string> {
        const std::unique_ptr<char, decltype(&std::free)> line(readline(prompt.c_str()), &std::free);
        if (!line) {
            return std::nullopt;
        }
        if (line.get()[0] != '\0') {
            add_history(line.get());
        }
        return std::string(line.get());
    };
}

#endif

}  // namespace mexrun
