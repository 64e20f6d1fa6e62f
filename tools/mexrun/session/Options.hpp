#pragma once

// The command line: mexrun [--path DIR]... [--bench FILE] [--keep-going] [-e STATEMENTS | FILE | -]

#include <optional>
#include <string>
#include <vector>

namespace mexrun {

struct Options {
    std::vector<std::string> pathFolders;  // in the order given; the first is searched first
    bool keepGoing = false;
    std::optional<std::string> statements;  // -e
    std::optional<std::string> file;        // a script file; "-" or nothing reads standard input
    std::optional<std::string> bench;       // --bench: the simulated bench's description file
    bool help = false;
    bool version = false;
};

/// Reads the arguments after the program name. Throws std::invalid_argument with a message
/// for a command line that cannot be run.
Options parseOptions(const std::vector<std::string>& args);

/// The usage text.
std::string usage();

}  // namespace mexrun
