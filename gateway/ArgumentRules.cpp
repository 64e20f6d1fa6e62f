#include "gateway/ArgumentRules.hpp"

#include <stdexcept>
#include <vector>

namespace kvx {

void raiseArgumentError(matlab::engine::MATLABEngine& engine, matlab::data::ArrayFactory& factory,
                        const std::string& message) {
    engine.feval(u"error", 0, std::vector<matlab::data::Array>{factory.createScalar(message)});
    // The host's error always raises; should it ever return, the call still must not go on.
    throw std::runtime_error(message);
}

bool hasInputCount(const matlab::mex::ArgumentList& inputs, std::size_t count) noexcept {
    return inputs.size() == count;
}

bool requestsAtMost(const matlab::mex::ArgumentList& outputs, std::size_t count) noexcept {
    return outputs.size() <= count;
}

bool isNoncomplexInt32(const matlab::data::Array& input) noexcept {
    return input.getType() == matlab::data::ArrayType::INT32;
}

bool isString(const matlab::data::Array& input) noexcept {
    return input.getType() == matlab::data::ArrayType::MATLAB_STRING;
}

bool isNoncomplexDouble(const matlab::data::Array& input) noexcept {
    return input.getType() == matlab::data::ArrayType::DOUBLE;
}

}  // namespace kvx
