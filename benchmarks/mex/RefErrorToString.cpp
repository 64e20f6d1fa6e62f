// KVX_ErrorToString written by hand, for comparison with the deliverable.

#include <cstdint>
#include <cstring>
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
        if (inputs.size() != 1) {
            fail(*this, "KVX_ErrorToString expects one input argument");
        }
        if (!handwritten::isType(inputs[0], matlab::data::ArrayType::INT32)) {
            fail(*this, "KVX_ErrorToString: Input 0 (ErrorCode) must be a noncomplex int32");
        }
        if (outputs.size() > 1) {
            fail(*this, "KVX_ErrorToString: Only one output (ErrorString) is returned");
        }

        const matlab::data::TypedArray<std::int32_t> codes(inputs[0]);
        const std::int32_t code = handwritten::element(codes, 0);

        char buffer[KVX_ERROR_STRING_SIZE];
        buffer[0] = '\0';
        KVX_ErrorToString(code, buffer);
        const void* end = std::memchr(buffer, '\0', sizeof buffer);
        const std::size_t length =
            end == nullptr ? sizeof buffer : static_cast<std::size_t>(static_cast<const char*>(end) - buffer);

        matlab::data::ArrayFactory factory;
        outputs[0] = factory.createScalar(std::string(buffer, length));
    }
};
