// The bench description file: TOML text turned into a Bench, or into the list
// of everything wrong with it, each problem at its line and column.
#pragma once

#include "bench.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace korvexm {

struct BenchProblem {
    std::size_t line = 0;  // 0 when the problem is the file as a whole
    std::size_t column = 0;
    std::string what;
};

// A bench only when problems is empty; a description with problems loads nothing.
struct BenchLoad {
    Bench bench;
    std::vector<BenchProblem> problems;
};

// Reads a description from its text; fileName only goes into the problems.
BenchLoad parseBench(std::string_view text, std::string_view fileName);

// Reads the description in the file at path, given in UTF-8.
BenchLoad loadBenchFile(const std::string& path);

// "FILE:LINE:COLUMN: what is wrong", or "FILE: what is wrong" without a line.
std::string describeProblem(std::string_view fileName, const BenchProblem& problem);

}  // namespace korvexm
