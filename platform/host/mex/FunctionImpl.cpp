// The host's handle of a function object. It carries nothing but its identity; the host counts
// the handles it has given out so tests can see each one given back.

#include "HostState.hpp"
#include "mex/Function.hpp"

namespace {
struct FunctionImpl {
    int unused = 0;
};
FunctionImpl theFunctionImpl;
}  // namespace

extern "C" void* mexGetFunctionImpl() {
    ++mexhost::detail::hostState().liveFunctions;
    return &theFunctionImpl;
}

extern "C" void mexDestroyFunctionImpl(void* impl) {
    if (impl != nullptr) {
        --mexhost::detail::hostState().liveFunctions;
    }
}
