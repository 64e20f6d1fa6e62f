#pragma once

// The argument list's definition. Only mexAdapter.hpp includes this header.

#include <cstddef>
#include <iterator>

#include "mex/EngineException.hpp"

namespace matlab {
namespace mex {

/// A view on a range of arrays owned by the host for one call, with a separate count. For outputs,
/// size() is the number of outputs requested and the range holds the slots the host provides;
/// element access is tested against the range, never against size().
template <typename IteratorType>
class MexIORange {
public:
    using difference_type = typename std::iterator_traits<IteratorType>::difference_type;
    using reference = typename std::iterator_traits<IteratorType>::reference;

    MexIORange(IteratorType begin, IteratorType end, std::size_t count)
        : begin_(begin), end_(end), count_(static_cast<difference_type>(count)) {}

    difference_type size() { return count_; }
    difference_type internal_size() { return end_ - begin_; }
    IteratorType begin() { return begin_; }
    IteratorType end() { return end_; }
    bool empty() { return size() == 0; }

    reference operator[](std::size_t i) {
        if (i >= static_cast<std::size_t>(internal_size())) {
            throw matlab::engine::Exception("ArgumentList index out of range.");
        }
        return *(begin_ + static_cast<difference_type>(i));
    }

private:
    IteratorType begin_;
    IteratorType end_;
    difference_type count_;
};

}  // namespace mex
}  // namespace matlab
