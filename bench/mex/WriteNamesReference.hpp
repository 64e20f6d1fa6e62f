#pragma once

// KVX_eWriteNames written by hand, for comparison with the deliverable. `Names` keeps the 8-bit
// names and gives the library's name table; everything else is the deliverable's work: the same
// rules and messages, NumFrames pairs converted pair by pair, one library call, two results.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>

#include "HandWritten.hpp"
#include "KorvexM.h"
#include "mex.hpp"

namespace handwritten {

/// Copies ASCII code units to bytes; the host's non-ASCII error for any other unit.
inline void copyAscii(const matlab::data::String& units, char* bytes) {
    for (const char16_t unit : units) {
        if ((unit & 0xFF80) != 0) {
            throw matlab::data::NonAsciiCharInInputDataException("Input data can only contain ASCII characters");
        }
        *bytes++ = static_cast<char>(unit);
    }
}

template <typename Names>
void writeNames(matlab::mex::Function& function, matlab::mex::ArgumentList outputs,
                matlab::mex::ArgumentList inputs) {
    using matlab::data::ArrayType;
    if (inputs.size() != 4) {
        fail(function, "KVX_eWriteNames expects four input arguments");
    }
    if (!isType(inputs[0], ArrayType::INT32)) {
        fail(function, "Input 0 (Handle) must be a noncomplex int32");
    }
    if (!isType(inputs[1], ArrayType::INT32)) {
        fail(function, "Input 1 (NumFrames) must be a noncomplex int32");
    }
    if (!isType(inputs[2], ArrayType::MATLAB_STRING)) {
        fail(function, "Input 2 must be an array of strings");
    }
    if (!isType(inputs[3], ArrayType::DOUBLE)) {
        fail(function, "Input 3 must be an array of noncomplex double precision floating point numbers");
    }
    if (outputs.size() > 2) {
        fail(function, "Only two outputs are returned");
    }

    const matlab::data::TypedArray<std::int32_t> handles(inputs[0]);
    const std::int32_t handle = element(handles, 0);
    const matlab::data::TypedArray<std::int32_t> frameCounts(inputs[1]);
    const std::int32_t numFrames = element(frameCounts, 0);

    // A negative count cannot size the buffers: the allocation fails as in the deliverable.
    const auto count = static_cast<std::size_t>(numFrames);
    Names names(count);
    auto values = std::make_unique<double[]>(count);

    const matlab::data::StringArray nameView(inputs[2]);
    const matlab::data::TypedArray<double> valueView(inputs[3]);
    const matlab::data::MATLABString* const nameElements = nameView.begin();
    const double* const valueElements = valueView.begin();
    const std::size_t nameCount = nameView.getNumberOfElements();
    const std::size_t valueCount = valueView.getNumberOfElements();
    const auto requireIndex = [](std::size_t index, std::size_t elements) {
        if (elements == 0) {
            throw matlab::data::CantIndexIntoEmptyArrayException();
        }
        if (index >= elements) {
            throw matlab::data::InvalidArrayIndexException();
        }
    };

    for (std::size_t i = 0; i < count; ++i) {
        requireIndex(i, nameCount);
        const matlab::data::MATLABString& text = nameElements[i];
        if (!text.has_value()) {
            throw std::runtime_error("Missing string");
        }
        names.add(*text);
        requireIndex(i, valueCount);
        values[i] = valueElements[i];
    }

    std::int32_t reported = 0;
    const std::int32_t error = KVX_eWriteNames(handle, numFrames, names.table(), values.get(), &reported);

    matlab::data::ArrayFactory factory;
    outputs[0] = factory.createScalar<std::int32_t>(reported);
    if (outputs.size() > 1) {
        outputs[1] = factory.createScalar<std::int32_t>(error);
    }
}

}  // namespace handwritten
