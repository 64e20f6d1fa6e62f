#include "Options.hpp"

#include <stdexcept>

namespace mexrun {

Options parseOptions(const std::vector<std::string>& args) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const auto value = [&](const char* what) -> const std::string& {
            if (i + 1 >= args.size()) {
                throw std::invalid_argument(arg + " needs " + what);
            }
            return args[++i];
        };
        if (arg == "-h" || arg == "--help") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--bench") {
            options.bench = value("a bench description file");
        } else if (arg == "--keep-going") {
            options.keepGoing = true;
        } else if (arg == "--path") {
            options.pathFolders.push_back(value("a folder"));
        } else if (arg == "-e") {
            if (options.statements) {
                throw std::invalid_argument("-e may be given once");
            }
            options.statements = value("statements");
        } else if (arg.size() > 1 && arg[0] == '-' && arg != "-") {
            throw std::invalid_argument("unknown option " + arg);
        } else {
            if (options.file) {
                throw std::invalid_argument("only one script can be run");
            }
            options.file = arg;
        }
    }
    if (options.statements && options.file) {
        throw std::invalid_argument("-e and a script file cannot be combined");
    }
    return options;
}

std::string usage() {
    return "Usage: mexrun [--path DIR]... [--bench FILE] [--keep-going] [-e STATEMENTS | FILE | -]\n"
           "Runs MATLAB statements against MEX functions without MATLAB.\n"
           "\n"
           "  -e STATEMENTS  run these statements\n"
           "  FILE           run a script file (NAME runs NAME.m when NAME is no file); without\n"
           "                 FILE or with -, read standard input (statement by statement with a\n"
           "                 >> prompt and line editing on a terminal)\n"
           "  --path DIR     search DIR for NAME.mexa64 and NAME.m before the default folders\n"
           "  --bench FILE   the simulated KorvexM reads its units from FILE (sets\n"
           "                 KORVEXM_SIM_BENCH for the run)\n"
           "  --keep-going   run every statement and show each error; the exit status is 1\n"
           "                 when any failed (default: the first error ends the run)\n"
           "  --version      show the version\n"
           "  -h, --help     show this text\n"
           "\n"
           "Exit status: 0 when every statement ran, 1 when one failed, N for exit(N), 2 for a bad\n"
           "command line, a script that cannot be read or output that cannot be written.\n";
}

}  // namespace mexrun
