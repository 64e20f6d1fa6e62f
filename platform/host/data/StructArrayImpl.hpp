#pragma once

#include <string>
#include <utility>
#include <vector>

#include "ArrayImpl.hpp"

namespace matlab::data::impl {

// A struct array keeps only its field names.
class StructArrayImpl final : public ArrayImpl {
public:
    StructArrayImpl(ArrayDimensions dims, std::vector<std::string> fieldNames)
        : ArrayImpl(ArrayType::STRUCT, std::move(dims)), fieldNames_(std::move(fieldNames)) {}

    const std::vector<std::string>& fieldNames() const noexcept { return fieldNames_; }

private:
    std::vector<std::string> fieldNames_;
};

}  // namespace matlab::data::impl
