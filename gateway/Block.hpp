#pragma once

// A fixed number of plain elements in one heap block, released when the owner goes. The elements
// are left unset: every user writes an element before the library reads it, so clearing them
// first would be wasted work.

#include <cstddef>
#include <memory>
#include <type_traits>

namespace kvx {

template <typename T>
class Block {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                  "a block holds plain values only");

public:
    /// Room for `count` elements; never null, even for none. Throws std::bad_alloc.
    explicit Block(std::size_t count) : size_(count > 0 ? count : 1), data_(std::allocator<T>().allocate(size_)) {}
    ~Block() { std::allocator<T>().deallocate(data_, size_); }
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;

    T* get() const noexcept { return data_; }
    T& operator[](std::size_t index) const noexcept { return data_[index]; }

private:
    std::size_t size_;
    T* data_;
};

}  // namespace kvx
