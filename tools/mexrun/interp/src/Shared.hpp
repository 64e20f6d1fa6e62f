#pragma once

// Small helpers the interpreter's files share.

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "mexrun/syntax/Ast.hpp"
#include "mexrun/values/Indexing.hpp"
#include "mexrun/values/RunError.hpp"

namespace mexrun {

/// Pops what a scope pushed, however it is left.
template <typename T>
class Pushed {
public:
    Pushed(std::vector<T>& stack, T item) : stack_(stack) { stack_.push_back(std::move(item)); }
    ~Pushed() { stack_.pop_back(); }
    Pushed(const Pushed&) = delete;
    Pushed& operator=(const Pushed&) = delete;

private:
    std::vector<T>& stack_;
};

/// A list of one value, moved in (a braced list would copy it).
inline std::vector<Value> listOf(Value value) {
    std::vector<Value> list;
    list.reserve(1);
    list.push_back(std::move(value));
    return list;
}

inline constexpr const char* kInsufficientOutputs =
    "Insufficient number of outputs from right hand side of equal sign to satisfy assignment.";

/// The index arguments of evaluated indices, a colon as null.
inline IndexArgs indexArgs(const std::vector<Value>& indices, const std::vector<bool>& colons) {
    IndexArgs args;
    for (std::size_t k = 0; k < indices.size(); ++k) {
        args.push_back(colons[k] ? nullptr : &indices[k]);
    }
    return args;
}

/// Any exception as the MATLAB error it stands for; a RunError as it is.
RunError asRunError(const std::exception& failure);

/// The "Error in" frame of the script name (in folder) while its statement at offset runs.
RunError::Frame traceFrame(const Script& script, const std::string& name, const std::string& folder,
                           std::uint32_t offset);

}  // namespace mexrun
