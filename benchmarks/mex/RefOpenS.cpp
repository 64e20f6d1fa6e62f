// KVX_OpenS written by hand, for comparison with the deliverable.

#include <cstdint>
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
        if (inputs.size() != 3) {
            fail(*this, "KVX_OpenS expects three input arguments");
        }
        if (!handwritten::isType(inputs[0], ArrayType::MATLAB_STRING)) {
            fail(*this, "Input 0 (DeviceType) must be a string");
        }
        if (!handwritten::isType(inputs[1], ArrayType::MATLAB_STRING)) {
            fail(*this, "Input 1 (ConnectionType) must be a string");
        }
        if (!handwritten::isType(inputs[2], ArrayType::MATLAB_STRING)) {
            fail(*this, "Input 2 (Identifier) must be a string");
        }
        if (outputs.size() > 2) {
            fail(*this, "Only two outputs (handle, error) are returned");
        }

        const std::string deviceType = text(inputs[0]);
        const std::string connectionType = text(inputs[1]);
        const std::string identifier = text(inputs[2]);

        std::int32_t handle = 0;
        const std::int32_t error = KVX_OpenS(deviceType.c_str(), connectionType.c_str(), identifier.c_str(), &handle);

        matlab::data::ArrayFactory factory;
        outputs[0] = factory.createScalar<std::int32_t>(handle);
        if (outputs.size() > 1) {
            outputs[1] = factory.createScalar<std::int32_t>(error);
        }
    }

private:
    static std::string text(const matlab::data::Array& input) {
        const matlab::data::StringArray view(input);
        return handwritten::ascii(handwritten::element(view, 0));
    }
};
