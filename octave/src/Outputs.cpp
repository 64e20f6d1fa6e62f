#include "Outputs.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>

#include "MatlabDataArray/detail/Access.hpp"
#include "mex.h"

namespace kvxoctave {
namespace {

using matlab::data::Array;
using matlab::data::ArrayType;

struct DestroyValue {
    void operator()(mxArray* value) const noexcept { mxDestroyArray(value); }
};

/// An Octave value being made: destroyed unless it is handed over.
using OwnedValue = std::unique_ptr<mxArray, DestroyValue>;

/// Owns a value Octave has just made; none made (Octave's memory ran out) throws.
OwnedValue owned(mxArray* value) {
    if (value == nullptr) {
        throw std::bad_alloc();
    }
    return OwnedValue(value);
}

std::vector<mwSize> sizesOf(const Array& array) {
    const matlab::data::ArrayDimensions dims = array.getDimensions();
    return std::vector<mwSize>(dims.begin(), dims.end());
}

template <typename T>
OwnedValue numericValue(const Array& array, mxClassID classId) {
    const std::vector<mwSize> sizes = sizesOf(array);
    OwnedValue value = owned(mxCreateNumericArray(static_cast<mwSize>(sizes.size()), sizes.data(), classId, mxREAL));
    T* elements = static_cast<T*>(mxGetData(value.get()));
    const matlab::data::TypedArray<T> view(array);
    std::size_t k = 0;
    for (T element : view) {
        elements[k++] = element;
    }
    return value;
}

OwnedValue logicalValue(const Array& array) {
    const std::vector<mwSize> sizes = sizesOf(array);
    OwnedValue value = owned(mxCreateLogicalArray(static_cast<mwSize>(sizes.size()), sizes.data()));
    mxLogical* elements = mxGetLogicals(value.get());
    const matlab::data::TypedArray<bool> view(array);
    std::size_t k = 0;
    for (bool element : view) {
        elements[k++] = element ? 1 : 0;
    }
    return value;
}

/// One string element as an Octave char row. Octave's texts are bytes, so only ASCII maps one
/// code unit to one byte; any other text is refused rather than guessed at.
OwnedValue charRow(const matlab::data::MATLABString& element) {
    if (!element.has_value()) {
        throw std::runtime_error("A missing string cannot be returned to Octave");
    }
    const matlab::data::String& units = *element;
    std::string bytes;
    bytes.reserve(units.size());
    for (const char16_t unit : units) {
        if (unit > 0x7F) {
            throw std::runtime_error("Input data can only contain ASCII characters");
        }
        bytes.push_back(static_cast<char>(unit));
    }
    const mwSize size[] = {1, static_cast<mwSize>(bytes.size())};
    OwnedValue row = owned(mxCreateCharArray(2, size));
    std::copy(bytes.begin(), bytes.end(), mxGetChars(row.get()));
    return row;
}

OwnedValue textValue(const Array& array) {
    const matlab::data::StringArray view(array);
    if (array.getNumberOfElements() == 1) {
        return charRow(view[0]);
    }
    const std::vector<mwSize> sizes = sizesOf(array);
    OwnedValue cell = owned(mxCreateCellArray(static_cast<mwSize>(sizes.size()), sizes.data()));
    mwIndex k = 0;
    for (const matlab::data::MATLABString& element : view) {
        mxSetCell(cell.get(), k++, charRow(element).release());
    }
    return cell;
}

OwnedValue toOctaveValue(const Array& array) {
    switch (array.getType()) {
    case ArrayType::MATLAB_STRING: return textValue(array);
    case ArrayType::LOGICAL: return logicalValue(array);
    case ArrayType::DOUBLE: return numericValue<double>(array, mxDOUBLE_CLASS);
    case ArrayType::SINGLE: return numericValue<float>(array, mxSINGLE_CLASS);
    case ArrayType::INT8: return numericValue<std::int8_t>(array, mxINT8_CLASS);
    case ArrayType::UINT8: return numericValue<std::uint8_t>(array, mxUINT8_CLASS);
    case ArrayType::INT16: return numericValue<std::int16_t>(array, mxINT16_CLASS);
    case ArrayType::UINT16: return numericValue<std::uint16_t>(array, mxUINT16_CLASS);
    case ArrayType::INT32: return numericValue<std::int32_t>(array, mxINT32_CLASS);
    case ArrayType::UINT32: return numericValue<std::uint32_t>(array, mxUINT32_CLASS);
    case ArrayType::INT64: return numericValue<std::int64_t>(array, mxINT64_CLASS);
    case ArrayType::UINT64: return numericValue<std::uint64_t>(array, mxUINT64_CLASS);
    default: throw std::runtime_error("A result of this type cannot be returned to Octave");
    }
}

}  // namespace

void toOctaveValues(const std::vector<Array>& slots, void** results) {
    std::vector<OwnedValue> made(slots.size());
    for (std::size_t k = 0; k < slots.size(); ++k) {
        if (matlab::data::detail::Access::getHandle(slots[k]) != nullptr) {
            made[k] = toOctaveValue(slots[k]);
        }
    }
    for (std::size_t k = 0; k < slots.size(); ++k) {
        results[k] = made[k].release();
    }
}

}  // namespace kvxoctave
