#pragma once

// The closing tables of a benchmark run: the toolbox's cost per call against its floors and the
// hand-written references, and how write-names scales with the number of pairs.

#include <ostream>

#include "Figures.hpp"

namespace kvxbench {

void printSummary(std::ostream& out, const Figures& figures);

}  // namespace kvxbench
