// KVX_Close written by hand, for comparison with the deliverable.

#include <cstdint>

#include "HandWritten.hpp"
#include "KorvexM.h"
#include "MatlabDataArray.hpp"
#include "mex.hpp"
#include "mexAdapter.hpp"

class MexFunction : public matlab::mex::Function {
public:
    void operator()(matlab::mex::ArgumentList outputs, matlab::mex::ArgumentList inputs) override {
        using handwritten::fail;
        if (inputs.size() != 1) {
            fail(*this, "KVX_Close expects one input argument");
        }
        if (!handwritten::isType(inputs[0], matlab::data::ArrayType::INT32)) {
            fail(*this, "KVX_Close: Input 0 (handle) must be a noncomplex int32");
        }
        if (outputs.size() > 1) {
            fail(*this, "KVX_Close: Only one output (error) is returned");
        }

        const matlab::data::TypedArray<std::int32_t> handle(inputs[0]);
        const std::int32_t error = KVX_Close(handwritten::element(handle, 0));

        matlab::data::ArrayFactory factory;
        outputs[0] = factory.createScalar<std::int32_t>(error);
    }
};
