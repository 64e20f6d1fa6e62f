#include "MatlabDataArray/detail/Access.hpp"

#include "ArrayImpl.hpp"
#include "MatlabDataArray/ArrayFactory.hpp"

namespace matlab::data::detail {

void* Access::getHandle(const Array& array) noexcept { return array.pImpl_; }

Array Access::fromHandle(void* handle) noexcept {
    auto* const impl = static_cast<impl::ArrayImpl*>(handle);
    if (impl != nullptr) {
        impl->retain();
    }
    return Array(impl);
}

std::size_t Access::liveArrays() noexcept { return impl::ArrayImpl::liveCount(); }

Array Access::createCell(ArrayDimensions dims, std::vector<Array> elements) {
    ArrayFactory factory;
    return factory.createArray<Array>(std::move(dims), elements.data(), elements.data() + elements.size());
}

}  // namespace matlab::data::detail
