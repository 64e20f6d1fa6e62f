#pragma once

// One call of a function object over arrays held in vectors, as every entry point that runs a
// call makes it: the output list's size() is the caller's nargout, its range the slots provided.
// Only the units that include an adapter include this header, after MexIORange.hpp.

#include <cstddef>
#include <vector>

#include "MatlabDataArray.hpp"
#include "mex/Function.hpp"
#include "mex/detail/MexIORange.hpp"

namespace matlab::mex::detail {

/// Runs function's call operator over `outputs` (the slots, `requested` of them asked for) and
/// `inputs`; whatever it throws passes on.
inline void callFunction(Function& function, std::vector<matlab::data::Array>& outputs, std::size_t requested,
                         std::vector<matlab::data::Array>& inputs) {
    ArgumentList outputList(outputs.begin(), outputs.end(), requested);
    ArgumentList inputList(inputs.begin(), inputs.end(), inputs.size());
    function(outputList, inputList);
}

}  // namespace matlab::mex::detail
