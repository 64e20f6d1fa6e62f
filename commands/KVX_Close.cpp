// KVX_Close(handle) -> error
// Closes a device connection; the library's code comes back as data.

#include <cstdint>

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
        // Must come first: the code below reads inputs[0] as an int32 without testing it again,
        // and relies on a failed check not returning here.
        checkArguments(outputs, inputs);

        const std::int32_t handle = kvx::int32Element(inputs[0], 0);

        const std::int32_t error = KVX_Close(handle);

        // A failing close is stored like a successful one, so the caller has to look at the code.
        kvx::storeInt32(factory, outputs, 0, error);
    }

    void checkArguments(matlab::mex::ArgumentList outputs, matlab::mex::ArgumentList inputs) {
        const auto engine = getEngine();
        matlab::data::ArrayFactory factory;

        // The count is tested before the type, because the next check reads inputs[0].
        if (!kvx::hasInputCount(inputs, 1)) {
            kvx::raiseArgumentError(*engine, factory, "KVX_Close expects one input argument");
        }
        if (!kvx::isNoncomplexInt32(inputs[0])) {
            kvx::raiseArgumentError(*engine, factory, "KVX_Close: Input 0 (handle) must be a noncomplex int32");
        }
        // Tested before the library is called, so a request for too many outputs leaves the
        // connection open. Asking for no output passes.
        if (!kvx::requestsAtMost(outputs, 1)) {
            kvx::raiseArgumentError(*engine, factory, "KVX_Close: Only one output (error) is returned");
        }
    }
};
