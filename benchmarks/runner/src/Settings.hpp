#pragma once

// What one run of the driver measures, and with which programs.

#include <optional>
#include <string>

#include "Script.hpp"

namespace kvxrunbench {

struct Settings {
    bool smoke = false;         ///< N = 1e3 once, without Octave and without targets
    double timeLimit = 60.0;    ///< seconds for one script run
    Interpreter mexrun;         ///< the built runner
    std::optional<Interpreter> octave;  ///< absent in the smoke run or when octave-cli is missing
    std::string mexDir;         ///< the toolbox's MEX files
    std::string benchMexDir;    ///< the benchmarks' MEX files (BenchNothing)
    std::string only;           ///< one part to run (loops, mex, memory); empty for all
};

}  // namespace kvxrunbench
