#pragma once

// The exported entry points through which the host makes, calls and destroys the MEX file's one
// function object. Ordinary, non-inline definitions: this header belongs to the one unit of a MEX
// file that includes mexAdapter.hpp, where `class MexFunction` is defined.

#include <cstddef>
#include <memory>
#include <vector>

#include "MatlabDataArray.hpp"
#include "mex/Function.hpp"
#include "mex/Macros.hpp"
#include "mex/detail/CallFunction.hpp"
#include "mex/detail/GlobalHelpers.hpp"

class MexFunction;

namespace matlab {
namespace mex {
namespace detail {

// A template, so that it is instantiated at the end of the unit, where MexFunction is complete.
template <typename F>
void* createFunction() {
    matlab::mex::Function* function = std::make_unique<F>().release();
    return function;
}

}  // namespace detail
}  // namespace mex
}  // namespace matlab

MEXFUNCTION_LINKAGE void* mexCreateMexFunction(void (*errorHandler)(const char*, const char*)) {
    try {
        return matlab::mex::detail::createFunction<MexFunction>();
    } catch (...) {
        mexHandleException(errorHandler);
        return nullptr;
    }
}

MEXFUNCTION_LINKAGE void mexDestroyMexFunction(void* function, void (*errorHandler)(const char*, const char*)) {
    // A plain delete inside the try: the function's destructor is noexcept(false) and a throw
    // from it goes to the host, where a unique_ptr's noexcept destructor would end the process.
    try {
        delete static_cast<matlab::mex::Function*>(function);
    } catch (...) {
        mexHandleException(errorHandler);
    }
}

/// One call: `requestedOutputs` is the caller's nargout, what the output list's size() reports;
/// `outputSlots` is how many output arrays the host provides, what indexing the list is tested
/// against, and how many handles go back to the host.
MEXFUNCTION_LINKAGE void mexFunctionAdapter(int requestedOutputs, int outputSlots, int nrhs, void* vrhs[],
                                            void* function, void (*outputHandler)(int count, void** arrays),
                                            void (*errorHandler)(const char* message, const char* identifier)) {
    using matlab::data::Array;

    const auto inputCount = static_cast<std::size_t>(nrhs > 0 ? nrhs : 0);
    std::vector<Array> inputs;
    inputs.reserve(inputCount);
    for (std::size_t i = 0; i < inputCount; ++i) {
        inputs.push_back(getArray(vrhs, i));
    }
    std::vector<Array> outputs(static_cast<std::size_t>(outputSlots > 0 ? outputSlots : 0));

    try {
        matlab::mex::detail::callFunction(*static_cast<matlab::mex::Function*>(function), outputs,
                                          static_cast<std::size_t>(requestedOutputs > 0 ? requestedOutputs : 0),
                                          inputs);
    } catch (...) {
        mexHandleException(errorHandler);
        return;
    }

    std::vector<void*> handles;
    handles.reserve(outputs.size());
    for (const Array& slot : outputs) {
        handles.push_back(arrayToImpl(slot));
    }
    outputHandler(static_cast<int>(handles.size()), handles.data());
}

/// The older gateway's symbol: never called for a C++ MEX file.
EXTERN_C void mexFunction() {}
