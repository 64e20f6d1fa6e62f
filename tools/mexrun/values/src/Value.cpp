#include "mexrun/values/Value.hpp"

#include <algorithm>
#include <cstring>

#include "mexrun/values/ElementTypes.hpp"

namespace mexrun {

void Value::releaseNested() noexcept {
    // Each storage released here gives up the storages of the cells and structs it holds to the list first,
    // so no release reaches the next level by a call of its own.
    std::shared_ptr<detail::Storage> pending = std::move(storage_);
    while (pending) {
        std::shared_ptr<detail::Storage> current = std::move(pending);
        pending = std::move(current->nextToRelease);
        Buffer<Value>* held = current.use_count() == 1 ? current->heldValues() : nullptr;
        if (held != nullptr) {
            for (Value& element : *held) {
                if (holdsValues(element.type_) && element.storage_) {
                    element.storage_->nextToRelease = std::move(pending);
                    pending = std::move(element.storage_);
                }
            }
        }
    }
}

ArrayDimensions trimmed(ArrayDimensions dims) {
    while (dims.size() > 2 && dims.back() == 1) {
        dims.pop_back();
    }
    return dims;
}

std::size_t elementCount(const ArrayDimensions& dims) noexcept {
    std::size_t count = 1;
    for (const std::size_t d : dims) {
        count *= d;
    }
    return count;
}

Value Value::sparse(ArrayType type, ArrayDimensions dims, Buffer<SparseEntry> entries) {
    Value v;
    v.type_ = type;
    v.dims_ = std::move(dims);
    v.count_ = elementCount(v.dims_);
    v.storage_ = std::make_shared<detail::Store<SparseEntry>>(std::move(entries));
    return v;
}

Value Value::scalar(double value) { return scalarOf(ArrayType::DOUBLE, value); }

Value Value::logicalScalar(bool value) { return scalarOf(ArrayType::LOGICAL, value); }

Value Value::complexScalar(std::complex<double> value) { return scalarOf(ArrayType::COMPLEX_DOUBLE, value); }

Value Value::charRow(std::u16string_view text) {
    return of(ArrayType::CHAR, {1, text.size()}, Buffer<char16_t>(text.begin(), text.end()));
}

Value Value::stringScalar(MatlabString text) {
    Buffer<MatlabString> elements;
    elements.push_back(std::move(text));
    return of(ArrayType::MATLAB_STRING, {1, 1}, std::move(elements));
}

Value Value::cell(ArrayDimensions dims, std::vector<Value> elements) {
    Buffer<Value> buffer;
    buffer.reserve(elements.size());
    for (Value& element : elements) {
        buffer.push_back(std::move(element));
    }
    return of(ArrayType::CELL, std::move(dims), std::move(buffer));
}

Value Value::zeros(ArrayType type, ArrayDimensions dims) {
    const std::size_t count = elementCount(dims);
    if (type == ArrayType::STRUCT) {
        return structArray(std::move(dims), {}, Buffer<Value>());
    }
    if (type == ArrayType::MATLAB_STRING) {
        return of(type, std::move(dims), Buffer<MatlabString>(count, MatlabString(u"")));
    }
    return withElementType(type, [&](auto tag) {
        using T = typename decltype(tag)::type;
        return of(type, std::move(dims), Buffer<T>(count));
    });
}

bool Value::isSmall() const noexcept {
    return inline_ || (type_ == ArrayType::CHAR && dims_.size() == 2 && dims_[0] == 1 && count_ <= kSmallText);
}

bool Value::sameSmall(const Value& other) const noexcept {
    if (type_ != other.type_ || inline_ != other.inline_) {
        return false;
    }
    if (inline_) {
        // Both 1x1, made by placing one element of this class into zeroed room: every byte counts.
        return std::memcmp(one_, other.one_, sizeof one_) == 0;
    }
    if (!isSmall() || dims_ != other.dims_) {
        return false;
    }
    const Span<char16_t> a = chars();
    const Span<char16_t> b = other.chars();
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

std::u16string charsText(const Value& chars) {
    const Span<char16_t> units = chars.chars();
    return std::u16string(units.begin(), units.end());
}

Value Value::structArray(ArrayDimensions dims, std::vector<std::string> fieldNames, Buffer<Value> fieldValues) {
    Value v;
    v.type_ = ArrayType::STRUCT;
    v.dims_ = trimmed(std::move(dims));
    v.count_ = elementCount(v.dims_);
    assert(fieldValues.size() == v.count_ * fieldNames.size());
    if (!fieldNames.empty()) {
        v.storage_ = std::make_shared<detail::StructStore>(std::move(fieldNames), std::move(fieldValues));
    }
    return v;
}

const std::vector<std::string>& Value::fieldNames() const noexcept {
    static const std::vector<std::string> none;
    return storage_ && type_ == ArrayType::STRUCT ? static_cast<const detail::StructStore*>(storage_.get())->fieldNames
                                                  : none;
}

Span<Value> Value::fieldValues() const noexcept {
    if (!storage_ || type_ != ArrayType::STRUCT) {
        return {};
    }
    const Buffer<Value>& values = static_cast<const detail::StructStore*>(storage_.get())->fieldValues;
    return {values.data(), values.size()};
}

detail::StructStore& Value::writableStruct() {
    assert(type_ == ArrayType::STRUCT);
    if (!storage_) {
        storage_ = std::make_shared<detail::StructStore>(std::vector<std::string>(), Buffer<Value>());
    } else if (storage_.use_count() > 1) {
        storage_ = storage_->clone();
    }
    return static_cast<detail::StructStore&>(*storage_);
}

void Value::reshape(ArrayDimensions dims) {
    dims_ = trimmed(std::move(dims));
    count_ = elementCount(dims_);
}

}  // namespace mexrun
