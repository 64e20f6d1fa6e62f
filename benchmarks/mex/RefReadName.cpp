// KVX_eReadName written by hand, for comparison with the deliverable.

#include <cstdint>
#include <limits>
#include <string>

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
        if (inputs.size() != 2) {
            fail(*this, "KVX_eReadName expects two input arguments");
        }
        if (!handwritten::isType(inputs[0], ArrayType::INT32)) {
            fail(*this, "Input 0 must be a noncomplex int32");
        }
        if (!handwritten::isType(inputs[1], ArrayType::MATLAB_STRING)) {
            fail(*this, "Input 1 must be a string");
        }
        if (outputs.size() > 2) {
            fail(*this, "Only two outputs are returned");
        }

        const matlab::data::TypedArray<std::int32_t> handles(inputs[0]);
        const std::int32_t handle = handwritten::element(handles, 0);
        const matlab::data::StringArray names(inputs[1]);
        const std::string name = handwritten::ascii(handwritten::element(names, 0));

        double value = std::numeric_limits<double>::quiet_NaN();  // as the deliverable: NaN when nothing is stored
        const std::int32_t error = KVX_eReadName(handle, name.c_str(), &value);

        matlab::data::ArrayFactory factory;
        outputs[0] = factory.createScalar<double>(value);
        if (outputs.size() > 1) {
            outputs[1] = factory.createScalar<std::int32_t>(error);
        }
    }
};
