// KVX_OpenS(DeviceType, ConnectionType, Identifier) -> [handle, error]
// Opens a device connection from three strings; the library's code comes back as data.

#include <cstdint>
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

        const std::string deviceType = kvx::stringElement(inputs[0], 0);
        const std::string connectionType = kvx::stringElement(inputs[1], 0);
        const std::string identifier = kvx::stringElement(inputs[2], 0);

        std::int32_t handle = 0;
        const std::int32_t error = KVX_OpenS(deviceType.c_str(), connectionType.c_str(), identifier.c_str(), &handle);

        kvx::storeInt32(factory, outputs, 0, handle);
        kvx::storeInt32(factory, outputs, 1, error);
    }

    void checkArguments(matlab::mex::ArgumentList outputs, matlab::mex::ArgumentList inputs) {
        const auto engine = getEngine();
        matlab::data::ArrayFactory factory;

        if (!kvx::hasInputCount(inputs, 3)) {
            kvx::raiseArgumentError(*engine, factory, "KVX_OpenS expects three input arguments");
        }
        if (!kvx::isString(inputs[0])) {
            kvx::raiseArgumentError(*engine, factory, "Input 0 (DeviceType) must be a string");
        }
        if (!kvx::isString(inputs[1])) {
            kvx::raiseArgumentError(*engine, factory, "Input 1 (ConnectionType) must be a string");
        }
        if (!kvx::isString(inputs[2])) {
            kvx::raiseArgumentError(*engine, factory, "Input 2 (Identifier) must be a string");
        }
        if (!kvx::requestsAtMost(outputs, 2)) {
            kvx::raiseArgumentError(*engine, factory, "Only two outputs (handle, error) are returned");
        }
    }
};
