#pragma once

// Reads a fuzz input front to back. Past the end every read gives zero bytes, so every input,
// however short, decodes to some call.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace kvxfuzz {

class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::size_t size) noexcept : data_(data), size_(size) {}

    bool exhausted() const noexcept { return offset_ >= size_; }

    std::uint8_t u8() noexcept { return exhausted() ? 0 : data_[offset_++]; }

    /// A little-endian value of sizeof(T) bytes, bit for bit.
    template <typename T>
    T raw() noexcept {
        unsigned char bytes[sizeof(T)] = {};
        for (unsigned char& byte : bytes) {
            byte = u8();
        }
        T value;
        std::memcpy(&value, bytes, sizeof(T));
        return value;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t offset_ = 0;
};

}  // namespace kvxfuzz
