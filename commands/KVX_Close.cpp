// KVX_Close(handle) -> error
// Closes a device connection; the library's code comes back as data.

#include <cstdint>
#include <memory>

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
        checkArguments(outputs, inputs);
        matlab::data::ArrayFactory factory;

        const std::int32_t handle = kvx::int32Element(inputs[0], 0);

        const std::int32_t error = KVX_Close(handle);

        kvx::storeInt32(factory, outputs, 0, error);
    }

    void checkArguments(matlab::mex::ArgumentList outputs, matlab::mex::ArgumentList inputs) {
        matlab::engine::MATLABEngine& engine = *engine_;

        if (!kvx::hasInputCount(inputs, 1)) {
            kvx::raiseArgumentError(engine, "KVX_Close expects one input argument");
        }
        if (!kvx::isNoncomplexInt32(inputs[0])) {
            kvx::raiseArgumentError(engine, "KVX_Close: Input 0 (handle) must be a noncomplex int32");
        }
        if (!kvx::requestsAtMost(outputs, 1)) {
            kvx::raiseArgumentError(engine, "KVX_Close: Only one output (error) is returned");
        }
    }

private:
    // One engine for the life of the function object, taken only by reference per call.
    const std::shared_ptr<matlab::engine::MATLABEngine> engine_ = getEngine();
};
