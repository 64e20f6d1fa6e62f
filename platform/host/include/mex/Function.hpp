#pragma once

#include <memory>

#include "mex/ArgumentList.hpp"
#include "mex/MATLABEngine.hpp"
#include "mex/Visibility.hpp"

extern "C" {
/// Host side of a function object: obtained when the object is made, given back when it dies.
MEX_API void* mexGetFunctionImpl();
MEX_API void mexDestroyFunctionImpl(void* impl);
}

namespace matlab {
namespace mex {

/// Base of every MEX function object. The host runs the call operator once per MATLAB call.
class Function {
public:
    Function() : functionImpl_(mexGetFunctionImpl()) {}
    virtual ~Function() { mexDestroyFunctionImpl(functionImpl_); }

    Function(const Function&) = delete;
    Function& operator=(const Function&) = delete;

    virtual void operator()(ArgumentList /*outputs*/, ArgumentList /*inputs*/) {}

    std::shared_ptr<matlab::engine::MATLABEngine> getEngine() {
        if (!engine_) {
            engine_ = std::make_shared<matlab::engine::MATLABEngine>(functionImpl_);
        }
        return engine_;
    }

private:
    void* functionImpl_;
    // Made on first use and shared by every later call: the engine holds nothing of a call.
    std::shared_ptr<matlab::engine::MATLABEngine> engine_;
};

}  // namespace mex
}  // namespace matlab
