#pragma once

// The exported entry points through which the host makes, calls and destroys the MEX file's one
// function object, and the helpers they use. Ordinary, non-inline definitions: this header belongs
// to the one unit of a MEX file that includes mexAdapter.hpp, where `class MexFunction` is defined.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "MatlabDataArray.hpp"
#include "MatlabDataArray/detail/Access.hpp"
#include "mex/EngineException.hpp"
#include "mex/Function.hpp"
#include "mex/detail/MexIORange.hpp"

#if defined(_WIN32)
#define MEX_ADAPTER_ENTRY_POINT extern "C" __declspec(dllexport)
#else
#define MEX_ADAPTER_ENTRY_POINT extern "C" __attribute__((visibility("default")))
#endif

class MexFunction;

namespace matlab {
namespace mex {
namespace detail {

using ErrorHandler = void (*)(const char* message, const char* identifier);
using OutputHandler = void (*)(int count, void** arrays);

/// Hands the exception being handled to the host, by kind, most specific first.
void reportCurrentException(ErrorHandler errorHandler) noexcept {
    try {
        throw;
    } catch (const matlab::engine::MATLABException& e) {
        std::string id;
        try {
            id = e.getMessageID();
        } catch (...) {
            id.clear();
        }
        errorHandler(e.what(), id.c_str());
    } catch (const matlab::engine::Exception& e) {
        errorHandler(e.what(), "");
    } catch (const matlab::Exception& e) {
        errorHandler(e.what(), "");
    } catch (const std::exception& e) {
        errorHandler(e.what(), "");
    } catch (...) {
        errorHandler("Unknown exception thrown.", "");
    }
}

// A template, so that it is instantiated at the end of the unit, where MexFunction is complete.
template <typename F>
void* createFunction() {
    matlab::mex::Function* function = std::make_unique<F>().release();
    return function;
}

}  // namespace detail
}  // namespace mex
}  // namespace matlab

MEX_ADAPTER_ENTRY_POINT void* mexCreateMexFunction(void (*errorHandler)(const char*, const char*)) {
    try {
        return matlab::mex::detail::createFunction<MexFunction>();
    } catch (...) {
        matlab::mex::detail::reportCurrentException(errorHandler);
        return nullptr;
    }
}

MEX_ADAPTER_ENTRY_POINT void mexDestroyMexFunction(void* function, void (*errorHandler)(const char*, const char*)) {
    try {
        std::unique_ptr<matlab::mex::Function> owned(static_cast<matlab::mex::Function*>(function));
    } catch (...) {
        matlab::mex::detail::reportCurrentException(errorHandler);
    }
}

MEX_ADAPTER_ENTRY_POINT void mexFunctionAdapter(int nlhs_, int nlhs, int nrhs, void* vrhs[], void* function,
                                                void (*outputHandler)(int count, void** arrays),
                                                void (*errorHandler)(const char* message, const char* identifier)) {
    using matlab::data::Array;
    using matlab::data::detail::Access;

    std::vector<Array> inputs;
    inputs.reserve(static_cast<std::size_t>(nrhs > 0 ? nrhs : 0));
    for (int i = 0; i < nrhs; ++i) {
        inputs.push_back(Access::fromHandle(vrhs[i]));
    }
    std::vector<Array> outputs(static_cast<std::size_t>(nlhs > 0 ? nlhs : 0));
    matlab::mex::ArgumentList outputList(outputs.begin(), outputs.end(),
                                         static_cast<std::size_t>(nlhs_ > 0 ? nlhs_ : 0));
    matlab::mex::ArgumentList inputList(inputs.begin(), inputs.end(), inputs.size());

    try {
        (*static_cast<matlab::mex::Function*>(function))(outputList, inputList);
    } catch (...) {
        matlab::mex::detail::reportCurrentException(errorHandler);
        return;
    }

    std::vector<void*> handles;
    handles.reserve(outputs.size());
    for (const Array& slot : outputs) {
        handles.push_back(Access::getHandle(slot));
    }
    outputHandler(static_cast<int>(handles.size()), handles.data());
}

/// The older gateway's symbol: never called for a C++ MEX file.
extern "C" void mexFunction() {}
