// The host's handle of a function object. It carries nothing but its identity; the host counts
// the handles it has given out so tests can see each one given back.

#include "HostState.hpp"
#include "mex/detail/HostCalls.hpp"

namespace {
// Every function object gets the same handle: only its address is ever used.
char theFunctionImpl = 0;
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
