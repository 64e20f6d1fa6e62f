#include "MatlabDataArray/StructArray.hpp"

#include <utility>

#include "Checks.hpp"
#include "StructArrayImpl.hpp"

namespace matlab::data {

StructArray::StructArray(const Array& other) : Array(other) { impl::requireType(*this, ArrayType::STRUCT); }

StructArray::StructArray(Array&& other) : Array((impl::requireType(other, ArrayType::STRUCT), std::move(other))) {}

std::size_t StructArray::getNumberOfFields() const noexcept {
    return pImpl_ == nullptr ? 0 : static_cast<const impl::StructArrayImpl*>(pImpl_)->fieldNames().size();
}

}  // namespace matlab::data
