#pragma once

#include <cstddef>
#include <vector>

#include "MatlabDataArray.hpp"
#include "mex/EngineException.hpp"

namespace matlab {
namespace mex {

/// A view on a range of arrays owned by the host for one call, with a separate count.
/// For outputs, size() is the number of outputs requested and the range holds the slots the host
/// provides; element access is tested against the range, never against size().
class ArgumentList {
public:
    using iterator = std::vector<matlab::data::Array>::iterator;

    ArgumentList(iterator begin, iterator end, std::size_t size) noexcept
        : begin_(begin), end_(end), size_(size) {}

    std::size_t size() const noexcept { return size_; }
    bool empty() const noexcept { return size_ == 0; }

    matlab::data::Array& operator[](std::size_t index) {
        if (index >= static_cast<std::size_t>(end_ - begin_)) {
            throw matlab::engine::Exception("ArgumentList index out of range.");
        }
        return begin_[static_cast<std::ptrdiff_t>(index)];
    }

    iterator begin() const noexcept { return begin_; }
    iterator end() const noexcept { return end_; }

private:
    iterator begin_;
    iterator end_;
    std::size_t size_;
};

}  // namespace mex
}  // namespace matlab
