#include "MatlabDataArray/detail/Access.hpp"

#include <iterator>

#include "ArrayImpl.hpp"
#include "DenseArrayImpl.hpp"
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

MATLABString* Access::unsharedStrings(Array& array) noexcept {
    const impl::ArrayImpl* const impl = array.pImpl_;
    if (impl == nullptr || impl->type() != ArrayType::MATLAB_STRING || impl->shared()) {
        return nullptr;
    }
    // Nothing else reads these elements: the one Array that holds them is the caller's.
    return const_cast<MATLABString*>(impl::elementsOf<MATLABString>(impl));
}

Array Access::createCell(ArrayDimensions dims, std::vector<Array> elements) {
    ArrayFactory factory;
    return factory.createArray(std::move(dims), std::make_move_iterator(elements.begin()),
                               std::make_move_iterator(elements.end()));
}

}  // namespace matlab::data::detail
