#include "gateway/Results.hpp"

#include <algorithm>

namespace kvx {
namespace {

/// True when result `k` is one the caller can receive.
bool isReceived(const matlab::mex::ArgumentList& outputs, std::size_t k) noexcept {
    return k < std::max<std::size_t>(outputs.size(), 1);
}

}  // namespace

void storeInt32(matlab::data::ArrayFactory& factory, matlab::mex::ArgumentList& outputs, std::size_t k,
                std::int32_t value) {
    if (isReceived(outputs, k)) {
        outputs[k] = factory.createScalar<std::int32_t>(value);
    }
}

void storeDouble(matlab::data::ArrayFactory& factory, matlab::mex::ArgumentList& outputs, std::size_t k,
                 double value) {
    if (isReceived(outputs, k)) {
        outputs[k] = factory.createScalar<double>(value);
    }
}

void storeString(matlab::data::ArrayFactory& factory, matlab::mex::ArgumentList& outputs, std::size_t k,
                 const std::string& text) {
    if (isReceived(outputs, k)) {
        outputs[k] = factory.createScalar(text);
    }
}

}  // namespace kvx
