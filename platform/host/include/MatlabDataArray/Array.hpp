#pragma once

#include <cstddef>

#include "ArrayDimensions.hpp"
#include "ArrayType.hpp"
#include "detail/Export.hpp"

namespace matlab::data {

namespace impl {
class ArrayImpl;
struct Internals;
}  // namespace impl
namespace detail {
struct Access;
}

// A host array: a reference-counted value. Copies share one implementation
// object, a move hands the reference over. Arrays do not change after they
// are created, so shared arrays need no copy on write. The count is atomic:
// arrays may be copied and released on any thread. A default-constructed
// Array holds nothing: its type is UNKNOWN and it has no elements.
class MATLAB_DATA_API Array {
public:
    Array() noexcept = default;
    Array(const Array& other) noexcept;
    Array(Array&& other) noexcept;
    Array& operator=(const Array& other) noexcept;
    Array& operator=(Array&& other) noexcept;
    ~Array();

    ArrayType getType() const;
    ArrayDimensions getDimensions() const noexcept;
    std::size_t getNumberOfElements() const noexcept;
    bool isEmpty() const noexcept;

protected:
    // Takes over one reference of impl, which may be null.
    explicit Array(impl::ArrayImpl* impl) noexcept;

    impl::ArrayImpl* pImpl_ = nullptr;

private:
    friend struct detail::Access;
    friend struct impl::Internals;
};

}  // namespace matlab::data
