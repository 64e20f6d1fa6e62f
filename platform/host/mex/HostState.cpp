#include "HostState.hpp"

#include "mexhost/Hooks.hpp"

namespace mexhost {
namespace detail {

HostState& hostState() noexcept {
    static HostState state;
    return state;
}

}  // namespace detail

namespace hooks {

void beginCall() noexcept {
    auto& state = detail::hostState();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.inCall = true;
    state.callingThread = std::this_thread::get_id();
}

void endCall() noexcept {
    auto& state = detail::hostState();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.inCall = false;
    state.callingThread = std::thread::id();
}

void setErrorReturnsNormally(bool returnsNormally) noexcept {
    detail::hostState().errorReturnsNormally = returnsNormally;
}

int liveFunctionObjects() noexcept { return detail::hostState().liveFunctions; }

}  // namespace hooks
}  // namespace mexhost
