#pragma once

#include <atomic>
#include <mutex>
#include <thread>

namespace mexhost {
namespace detail {

/// The one host state of the process: which thread is inside a MEX call, and test controls.
struct HostState {
    std::mutex mutex;
    bool inCall = false;
    std::thread::id callingThread;
    std::atomic<bool> errorReturnsNormally{false};
    std::atomic<int> liveFunctions{0};
};

HostState& hostState() noexcept;

}  // namespace detail
}  // namespace mexhost
