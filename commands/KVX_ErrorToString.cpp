// KVX_ErrorToString(ErrorCode) -> ErrorString
// Turns a device-library code into the library's text for it, as a 1x1 string.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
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

        const std::int32_t code = kvx::int32Element(inputs[0], 0);

        // Zeroed first, so a library that writes nothing gives an empty text, never stale memory.
        std::array<char, kvx::kErrorTextSize> buffer{};
        KVX_ErrorToString(code, buffer.data());

        // The text ends at the first NUL. A library that fills all 256 bytes without one gives
        // those 256 bytes: the buffer is never read past its end, and no text is lost.
        const void* nul = std::memchr(buffer.data(), '\0', buffer.size());
        const std::size_t length =
            nul != nullptr ? static_cast<std::size_t>(static_cast<const char*>(nul) - buffer.data()) : buffer.size();
        const std::string text(buffer.data(), length);

        kvx::storeString(factory, outputs, 0, text);
    }

    void checkArguments(matlab::mex::ArgumentList outputs, matlab::mex::ArgumentList inputs) {
        const auto engine = getEngine();
        matlab::data::ArrayFactory factory;

        if (!kvx::hasInputCount(inputs, 1)) {
            kvx::raiseArgumentError(*engine, factory, "KVX_ErrorToString expects one input argument");
        }
        if (!kvx::isNoncomplexInt32(inputs[0])) {
            kvx::raiseArgumentError(*engine, factory,
                                    "KVX_ErrorToString: Input 0 (ErrorCode) must be a noncomplex int32");
        }
        if (!kvx::requestsAtMost(outputs, 1)) {
            kvx::raiseArgumentError(*engine, factory, "KVX_ErrorToString: Only one output (ErrorString) is returned");
        }
    }
};
