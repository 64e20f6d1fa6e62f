#pragma once

// The MEX adapter of the Octave build, found before the host's own. Like the host's, it is
// included in exactly one unit of a MEX file, which defines `class MexFunction`, and it completes
// the argument list and defines the members of Function and of the engine there. In place of the
// host's entry points it defines Octave's one, mexFunction, which hands the call to the Octave
// entry point library.

#include <cstddef>
#include <memory>
#include <vector>

#include "MatlabDataArray.hpp"
#include "mex.hpp"
#include "mex/detail/CallFunction.hpp"
#include "mex/detail/MexIORange.hpp"
#include "mex/detail/FunctionDefinitions.hpp"
#include "mex/detail/EngineDefinitions.hpp"
#include "kvxoctave/EntryPoint.hpp"

class MexFunction;

namespace kvxoctave {
namespace detail {

// A template, so that it is instantiated at the end of the unit, where MexFunction is complete.
template <typename F>
std::unique_ptr<matlab::mex::Function> createFunction() {
    return std::make_unique<F>();
}

}  // namespace detail
}  // namespace kvxoctave

// Octave's mxArray is void, so this is the signature of Octave's mex.h without its header.
extern "C" __attribute__((visibility("default"))) void mexFunction(int nlhs, void* plhs[], int nrhs,
                                                                   const void* prhs[]) {
    static constexpr kvxoctave::FunctionType type{&kvxoctave::detail::createFunction<MexFunction>,
                                                  &matlab::mex::detail::callFunction};
    kvxoctave::runMexFunction(type, nlhs, plhs, nrhs, prhs);
}
