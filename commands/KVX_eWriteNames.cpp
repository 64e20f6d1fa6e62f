// KVX_eWriteNames(Handle, NumFrames, names, values) -> [reported, error]
// Writes NumFrames name/value pairs to an open device in one library call; the integer the library
// reports and its code come back as data.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>

#include "MatlabDataArray.hpp"
#include "gateway/ArgumentRules.hpp"
#include "gateway/Block.hpp"
#include "gateway/Conversions.hpp"
#include "gateway/DeviceLibrary.hpp"
#include "gateway/ElementReader.hpp"
#include "gateway/NameTable.hpp"
#include "gateway/Results.hpp"
#include "mex.hpp"
#include "mexAdapter.hpp"

class MexFunction : public matlab::mex::Function {
public:
    void operator()(matlab::mex::ArgumentList outputs, matlab::mex::ArgumentList inputs) override {
        matlab::data::ArrayFactory factory;
        checkArguments(outputs, inputs);

        const std::int32_t handle = kvx::int32Element(inputs[0], 0);
        const std::int32_t numFrames = kvx::int32Element(inputs[1], 0);

        // A negative count cannot size a buffer and fails as a new-expression would.
        if (numFrames < 0) {
            throw std::bad_array_new_length();
        }
        // Pair i is name i, then value i; the first fault ends the call, and the first missing
        // element ends it before its entry is filled. So no buffer needs more entries than its
        // input has elements: a huge NumFrames with short inputs costs no more memory than the
        // inputs. Both buffers are non-null even when empty.
        const auto frames = static_cast<std::size_t>(numFrames);
        const matlab::data::StringArray nameInput(inputs[2]);
        const matlab::data::TypedArray<double> valueInput(inputs[3]);
        kvx::NameTable names(nameInput, std::min(frames, nameInput.getNumberOfElements()));
        kvx::Block<double> values(std::min(frames, valueInput.getNumberOfElements()));

        kvx::ElementReader<matlab::data::MATLABString> nameReader(nameInput);
        kvx::ElementReader<double> valueReader(valueInput);
        for (std::size_t i = 0; i < frames; ++i) {
            names.append(nameReader.next());
            values[i] = valueReader.next();
        }

        std::int32_t reported = 0;
        const std::int32_t error = KVX_eWriteNames(handle, numFrames, names.entries(), values.get(), &reported);

        kvx::storeInt32(factory, outputs, 0, reported);
        kvx::storeInt32(factory, outputs, 1, error);
    }

    void checkArguments(matlab::mex::ArgumentList outputs, matlab::mex::ArgumentList inputs) {
        const auto engine = getEngine();
        matlab::data::ArrayFactory factory;

        if (!kvx::hasInputCount(inputs, 4)) {
            kvx::raiseArgumentError(*engine, factory, "KVX_eWriteNames expects four input arguments");
        }
        if (!kvx::isNoncomplexInt32(inputs[0])) {
            kvx::raiseArgumentError(*engine, factory, "Input 0 (Handle) must be a noncomplex int32");
        }
        if (!kvx::isNoncomplexInt32(inputs[1])) {
            kvx::raiseArgumentError(*engine, factory, "Input 1 (NumFrames) must be a noncomplex int32");
        }
        if (!kvx::isString(inputs[2])) {
            kvx::raiseArgumentError(*engine, factory, "Input 2 must be an array of strings");
        }
        if (!kvx::isNoncomplexDouble(inputs[3])) {
            kvx::raiseArgumentError(*engine, factory,
                                    "Input 3 must be an array of noncomplex double precision floating point numbers");
        }
        if (!kvx::requestsAtMost(outputs, 2)) {
            kvx::raiseArgumentError(*engine, factory, "Only two outputs are returned");
        }
    }
};
