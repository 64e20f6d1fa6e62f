#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "detail/Export.hpp"

namespace matlab::data {

// A value that may be missing. Reading a missing value throws
// std::runtime_error. Marked for export because exported templates take it as
// an argument.
template <typename T>
class MATLAB_DATA_API optional {
public:
    optional() = default;
    optional(const T& value) : value_(value), present_(true) {}
    optional(T&& value) : value_(std::move(value)), present_(true) {}

    // Anything that makes a T, e.g. a string literal for a String; a null
    // pointer is refused rather than read.
    template <typename U,
              typename = std::enable_if_t<!std::is_same_v<std::decay_t<U>, optional> &&
                                          !std::is_same_v<std::decay_t<U>, T> &&
                                          !std::is_same_v<std::decay_t<U>, std::nullptr_t> &&
                                          std::is_constructible_v<T, U&&>>>
    optional(U&& value) : value_(std::forward<U>(value)), present_(true) {}

    optional& operator=(const T& value) {
        value_ = value;
        present_ = true;
        return *this;
    }
    optional& operator=(T&& value) {
        value_ = std::move(value);
        present_ = true;
        return *this;
    }

    void reset() {
        value_ = T();
        present_ = false;
    }

    bool has_value() const noexcept { return present_; }
    explicit operator bool() const noexcept { return present_; }

    const T& operator*() const { return checked(); }
    T& operator*() { return checked(); }
    const T* operator->() const { return &checked(); }
    T* operator->() { return &checked(); }

    operator T() const { return checked(); }

private:
    const T& checked() const {
        if (!present_) {
            throw std::runtime_error(missingText());
        }
        return value_;
    }
    T& checked() {
        if (!present_) {
            throw std::runtime_error(missingText());
        }
        return value_;
    }
    static const char* missingText() noexcept {
        if constexpr (std::is_same_v<T, std::basic_string<char16_t>>) {
            return "Missing string";
        } else {
            return "Missing value";
        }
    }

    T value_{};
    bool present_ = false;
};

}  // namespace matlab::data
