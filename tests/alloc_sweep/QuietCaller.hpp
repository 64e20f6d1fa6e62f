#pragma once

// Calls a loaded MEX file's adapter the way the host does, with callbacks that allocate nothing:
// every allocation made during call() is one of the call itself (adapter, command, host libraries,
// device library), so "fail the Nth allocation" points at the call alone.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "MatlabDataArray.hpp"

namespace kvxsweep {

struct Outcome {
    bool failed = false;
    std::array<char, 512> message{};  ///< NUL-terminated, cut to fit
    bool outputsHanded = false;
    std::size_t slotCount = 0;
    std::array<matlab::data::Array, 4> slots;  ///< the first handed slots; null where none

    std::string text() const { return message.data(); }
};

class QuietCaller {
public:
    /// Loads the MEX file and makes its function object. Throws std::runtime_error on failure.
    explicit QuietCaller(const std::string& path);
    ~QuietCaller();
    QuietCaller(const QuietCaller&) = delete;
    QuietCaller& operator=(const QuietCaller&) = delete;

    /// One adapter run with at most 4 inputs and 4 slots; `outcome` must be fresh.
    void call(int nargout, std::size_t slots, const std::vector<matlab::data::Array>& inputs, Outcome& outcome) const;

private:
    using CreateFn = void* (*)(void (*)(const char*, const char*));
    using DestroyFn = void (*)(void*, void (*)(const char*, const char*));
    using AdapterFn = void (*)(int, int, int, void**, void*, void (*)(int, void**), void (*)(const char*, const char*));

    void* library_ = nullptr;
    void* function_ = nullptr;
    DestroyFn destroy_ = nullptr;
    AdapterFn adapter_ = nullptr;
};

}  // namespace kvxsweep
