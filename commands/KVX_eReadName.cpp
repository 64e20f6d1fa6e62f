// KVX_eReadName(handle, name) -> [value, error]
// Reads one named value from an open device; the library's code comes back as data.

#include <cstdint>
#include <limits>
#include <string>

#include "MatlabDataArray.hpp"
#include "gateway/ArgumentRules.hpp"
#include "gateway/Conversions.hpp"
#include "gateway/DeviceLibrary.hpp"
#include "gateway/Results.hpp"
#include "mex.hpp"
#include "mexAdapter.hpp"

class MexFunction : public matlab::mex::Function {
public:
    void operator()(matlab::mex::ArgumentList outputs, matlab::mex::ArgumentList inputs) override {
        matlab::data::ArrayFactory factory;
        checkArguments(outputs, inputs);

        const std::int32_t handle = kvx::int32Element(inputs[0], 0);
        const std::string name = kvx::stringElement(inputs[1], 0);

        // A read that stores nothing gives NaN, MATLAB's "no value", never a number that passes for a reading.
        double value = std::numeric_limits<double>::quiet_NaN();
        const std::int32_t error = KVX_eReadName(handle, name.c_str(), &value);

        kvx::storeDouble(factory, outputs, 0, value);
        kvx::storeInt32(factory, outputs, 1, error);
    }

    void checkArguments(matlab::mex::ArgumentList outputs, matlab::mex::ArgumentList inputs) {
        const auto engine = getEngine();
        matlab::data::ArrayFactory factory;

        if (!kvx::hasInputCount(inputs, 2)) {
            kvx::raiseArgumentError(*engine, factory, "KVX_eReadName expects two input arguments");
        }
        if (!kvx::isNoncomplexInt32(inputs[0])) {
            kvx::raiseArgumentError(*engine, factory, "Input 0 must be a noncomplex int32");
        }
        if (!kvx::isString(inputs[1])) {
            kvx::raiseArgumentError(*engine, factory, "Input 1 must be a string");
        }
        if (!kvx::requestsAtMost(outputs, 2)) {
            kvx::raiseArgumentError(*engine, factory, "Only two outputs are returned");
        }
    }
};
