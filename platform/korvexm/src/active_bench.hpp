// The bench the library simulates: read once, on first use, from the file the
// environment names or else from the default file beside the library.
#pragma once

#include "bench.hpp"

#include <mutex>
#include <string>

namespace korvexm {

// The one lock of the library: every entry point and test control holds it
// for its whole call; the functions below expect it held.
std::mutex& libraryMutex();

// The bench in use, loading the startup bench on the first call. A
// description with problems leaves an empty bench.
const Bench& activeBench();

// "FILE:LINE:COLUMN: what is wrong" of the first problem of the description
// in use; empty when it loaded.
const std::string& benchProblem();

// Puts the description in the file at path in use, with every unit closed
// and at power-on; returns whether it loaded.
bool useBench(const std::string& path);

// The file the library starts with: KORVEXM_SIM_BENCH when set and not empty,
// else the default file in the library's own folder.
std::string startupBenchPath();

}  // namespace korvexm
