#pragma once

// The MEX entry points. Included exactly once in a MEX source, which defines `class MexFunction`
// (derived from matlab::mex::Function) anywhere in the same translation unit.

#include <memory>
#include <string>
#include <vector>

#include "mex.hpp"

#define MEX_ENTRY_POINT extern "C" __attribute__((visibility("default")))

class MexFunction;

struct mxArray_tag;
typedef struct mxArray_tag mxArray;

namespace matlab {
namespace mex {
namespace adapter {

using ErrorHandler = void (*)(const char* message, const char* identifier);
using OutputHandler = void (*)(int count, void** arrays);

// Function templates are instantiated at the end of the translation unit, where MexFunction is
// complete, so this header may come before the class.
template <typename F>
void* create() {
    matlab::mex::Function* function = std::make_unique<F>().release();
    return function;
}

inline std::string narrow(const std::u16string& text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (char16_t unit : text) {
        bytes.push_back(static_cast<char>(unit));
    }
    return bytes;
}

/// Hands the exception being handled to the host, by kind, most specific first.
inline void report(ErrorHandler errorHandler) noexcept {
    try {
        throw;
    } catch (const matlab::engine::MATLABException& e) {
        std::string id;
        try {
            id = narrow(e.getMessageID());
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

}  // namespace adapter
}  // namespace mex
}  // namespace matlab

MEX_ENTRY_POINT void mexfilerequiredapiversion(unsigned int* built_by_rel, unsigned int* target_api_ver) {
    *built_by_rel = 0x0002022A;
    *target_api_ver = 0x08000000;
}

MEX_ENTRY_POINT void* mexCreateMexFunction(matlab::mex::adapter::ErrorHandler errorHandler) {
    try {
        return matlab::mex::adapter::create<MexFunction>();
    } catch (...) {
        matlab::mex::adapter::report(errorHandler);
        return nullptr;
    }
}

MEX_ENTRY_POINT void mexDestroyMexFunction(void* function, matlab::mex::adapter::ErrorHandler errorHandler) {
    try {
        std::unique_ptr<matlab::mex::Function> owned(static_cast<matlab::mex::Function*>(function));
    } catch (...) {
        matlab::mex::adapter::report(errorHandler);
    }
}

MEX_ENTRY_POINT void mexFunctionAdapter(int nlhs_, int nlhs, int nrhs, void* vrhs[], void* function,
                                        matlab::mex::adapter::OutputHandler outputHandler,
                                        matlab::mex::adapter::ErrorHandler errorHandler) {
    using matlab::data::Array;
    using matlab::data::detail::Access;
    try {
        std::vector<Array> inputs;
        inputs.reserve(static_cast<std::size_t>(nrhs > 0 ? nrhs : 0));
        for (int i = 0; i < nrhs; ++i) {
            inputs.push_back(Access::fromHandle(vrhs[i]));
        }
        std::vector<Array> outputs(static_cast<std::size_t>(nlhs > 0 ? nlhs : 0));
        matlab::mex::ArgumentList outputList(outputs.begin(), outputs.end(),
                                             static_cast<std::size_t>(nlhs_ > 0 ? nlhs_ : 0));
        matlab::mex::ArgumentList inputList(inputs.begin(), inputs.end(), inputs.size());

        (*static_cast<matlab::mex::Function*>(function))(outputList, inputList);

        std::vector<void*> handles;
        handles.reserve(outputs.size());
        for (const Array& slot : outputs) {
            handles.push_back(Access::getHandle(slot));
        }
        outputHandler(static_cast<int>(handles.size()), handles.data());
    } catch (...) {
        matlab::mex::adapter::report(errorHandler);
    }
}

MEX_ENTRY_POINT void mexFunction(int /*nlhs*/, mxArray* /*plhs*/[], int /*nrhs*/, const mxArray* /*prhs*/[]) {}
