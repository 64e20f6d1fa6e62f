// KVX_eWriteNames written by hand, for comparison with the deliverable: the same rules and
// messages, NumFrames pairs converted pair by pair into one 8-bit string per name and a table of
// their texts, one library call, two results.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "HandWritten.hpp"
#include "KorvexM.h"
#include "MatlabDataArray.hpp"
#include "mex.hpp"
#include "mexAdapter.hpp"

class MexFunction : public matlab::mex::Function {
public:
    void operator()(matlab::mex::ArgumentList outputs, matlab::mex::ArgumentList inputs) override {
        using handwritten::fail;
        using matlab::data::ArrayType;
        if (inputs.size() != 4) {
            fail(*this, "KVX_eWriteNames expects four input arguments");
        }
        if (!handwritten::isType(inputs[0], ArrayType::INT32)) {
            fail(*this, "Input 0 (Handle) must be a noncomplex int32");
        }
        if (!handwritten::isType(inputs[1], ArrayType::INT32)) {
            fail(*this, "Input 1 (NumFrames) must be a noncomplex int32");
        }
        if (!handwritten::isType(inputs[2], ArrayType::MATLAB_STRING)) {
            fail(*this, "Input 2 must be an array of strings");
        }
        if (!handwritten::isType(inputs[3], ArrayType::DOUBLE)) {
            fail(*this, "Input 3 must be an array of noncomplex double precision floating point numbers");
        }
        if (outputs.size() > 2) {
            fail(*this, "Only two outputs are returned");
        }

        const matlab::data::TypedArray<std::int32_t> handles(inputs[0]);
        const std::int32_t handle = handwritten::element(handles, 0);
        const matlab::data::TypedArray<std::int32_t> frameCounts(inputs[1]);
        const std::int32_t numFrames = handwritten::element(frameCounts, 0);

        const matlab::data::StringArray nameView(inputs[2]);
        const matlab::data::TypedArray<double> valueView(inputs[3]);
        const std::size_t nameCount = nameView.getNumberOfElements();
        const std::size_t valueCount = valueView.getNumberOfElements();

        // A negative count cannot size the buffers; a count past an input's end fails at its first
        // missing element, so no buffer is made larger than its input.
        if (numFrames < 0) {
            throw std::bad_array_new_length();
        }
        const auto count = static_cast<std::size_t>(numFrames);
        const std::size_t nameEntries = std::min(count, nameCount);
        auto table = std::make_unique<const char*[]>(nameEntries);
        std::vector<std::string> names;
        names.reserve(nameEntries);  // no string moves, so every table entry stays valid
        auto values = std::make_unique<double[]>(std::min(count, valueCount));

        for (std::size_t i = 0; i < count; ++i) {
            table[i] = names.emplace_back(handwritten::ascii(nameView[i])).c_str();
            values[i] = valueView[i];
        }

        std::int32_t reported = 0;
        const std::int32_t error = KVX_eWriteNames(handle, numFrames, table.get(), values.get(), &reported);

        matlab::data::ArrayFactory factory;
        outputs[0] = factory.createScalar<std::int32_t>(reported);
        if (outputs.size() > 1) {
            outputs[1] = factory.createScalar<std::int32_t>(error);
        }
    }
};
