// mexrun: runs MATLAB statements against MEX functions, without MATLAB.

#include <unistd.h>
#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif

#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>

#include "CommandLine.hpp"
#include "DefaultPath.hpp"
#include "FunctionPath.hpp"
#include "Interpreter.hpp"
#include "Options.hpp"
#include "Session.hpp"
#include "Utf8Path.hpp"

namespace {

std::string baseName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

int run(const mexrun::Options& options) {
    mexrun::FunctionPath path(mexrun::defaultPath());
    for (auto folder = options.pathFolders.rbegin(); folder != options.pathFolders.rend(); ++folder) {
        path.add(*folder);
    }
    mexrun::Interpreter interpreter(std::move(path), std::cout, std::cerr);
    bool ok = true;
    if (options.statements) {
        ok = mexrun::runScript(interpreter, *options.statements, "", options.keepGoing);
    } else if (options.file && *options.file != "-") {
        std::ifstream file(mexrun::fsPath(*options.file), std::ios::binary);
        if (!file) {
            std::cerr << "mexrun: cannot open " << *options.file << "\n";
            return 2;
        }
        const std::string source((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        ok = mexrun::runScript(interpreter, source, baseName(*options.file), options.keepGoing);
    } else if (isatty(STDIN_FILENO)) {
        ok = mexrun::runInteractive(interpreter, std::cin, ">> ");
    } else {
        const std::string source((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
        ok = mexrun::runScript(interpreter, source, "", options.keepGoing);
    }
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
#if defined(_WIN32)
    // Lines end in LF on every system, so that a transcript is the same bytes everywhere.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
    mexrun::Options options;
    try {
        options = mexrun::parseOptions(mexrun::commandLineArguments(argc, argv));
    } catch (const std::invalid_argument& error) {
        std::cerr << "mexrun: " << error.what() << "\n" << mexrun::usage();
        return 2;
    }
    if (options.help) {
        std::cout << mexrun::usage();
        return 0;
    }
    try {
        return run(options);
    } catch (const std::exception& error) {
        std::cout.flush();
        std::cerr << "mexrun: " << error.what() << "\n";
        return 1;
    }
}
