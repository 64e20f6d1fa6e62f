#include "ScalarIndexing.hpp"

#include <cmath>
#include <optional>
#include <type_traits>

#include "mexrun/values/ArrayClass.hpp"
#include "mexrun/values/ElementTypes.hpp"
#include "mexrun/values/Number.hpp"

namespace mexrun {
namespace {

// A real scalar index as a double, from the classes an index commonly has.
std::optional<double> subscriptValue(const Value* arg) {
    if (arg == nullptr || arg->getNumberOfElements() != 1) {
        return std::nullopt;
    }
    switch (arg->getType()) {
    case ArrayType::DOUBLE: return arg->elements<double>()[0];
    case ArrayType::SINGLE: return arg->elements<float>()[0];
    case ArrayType::INT32: return arg->elements<std::int32_t>()[0];
    case ArrayType::UINT8: return arg->elements<std::uint8_t>()[0];
    default: return std::nullopt;
    }
}

// A subscript that is a positive integer, minus one.
std::optional<std::size_t> subscript(double d) {
    if (!(d >= 1) || d != std::floor(d) || d > 9007199254740992.0) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(d) - 1;
}

// The linear position subscripts select in dims, or nothing unless each is within its extent
// (the last of fewer subscripts than dimensions spans the rest).
std::optional<std::size_t> position(const ArrayDimensions& dims, Subscripts subscripts, std::size_t count) {
    if (subscripts.count == 1) {
        const auto i = subscript(subscripts.values[0]);
        return i && *i < count ? i : std::nullopt;
    }
    std::size_t linear = 0;
    std::size_t stride = 1;
    for (std::size_t k = 0; k < subscripts.count; ++k) {
        const auto i = subscript(subscripts.values[k]);
        std::size_t extent = k < dims.size() ? dims[k] : 1;
        if (k + 1 == subscripts.count) {
            for (std::size_t rest = k + 1; rest < dims.size(); ++rest) {
                extent *= dims[rest];
            }
        }
        if (!i || *i >= extent) {
            return std::nullopt;
        }
        linear += *i * stride;
        stride *= extent;
    }
    return linear;
}

// The subscripts of args, held here, when each is a real scalar and there are few enough.
class HeldSubscripts {
public:
    explicit HeldSubscripts(const IndexArgs& args) {
        if (args.empty() || args.size() > kMaxSubscripts) {
            return;
        }
        for (std::size_t k = 0; k < args.size(); ++k) {
            const std::optional<double> d = subscriptValue(args[k]);
            if (!d) {
                return;
            }
            values_[k] = *d;
        }
        count_ = args.size();
    }
    bool valid() const noexcept { return count_ != 0; }
    Subscripts get() const noexcept { return {values_, count_}; }

private:
    static constexpr std::size_t kMaxSubscripts = 8;
    double values_[kMaxSubscripts] = {};
    std::size_t count_ = 0;
};

bool dense(ArrayType type) { return !isSparse(type) && static_cast<int>(type) <= static_cast<int>(ArrayType::CELL); }

template <typename T>
bool elementOf(const Value& rhs, ArrayType targetType, T& out) {
    const ArrayType type = rhs.getType();
    if (type == targetType) {
        out = rhs.elements<T>()[0];
        return true;
    }
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char16_t>) {
        // A double into an integer or single array takes that class, rounded and saturated.
        if (type == ArrayType::DOUBLE) {
            out = Number(rhs.elements<double>()[0]).to<T>();
            return true;
        }
    }
    return false;
}

}  // namespace

std::optional<std::size_t> onePosition(const ArrayDimensions& dims, const IndexArgs& args, std::size_t count) {
    const HeldSubscripts held(args);
    return held.valid() ? position(dims, held.get(), count) : std::nullopt;
}

std::optional<std::size_t> onePosition(const ArrayDimensions& dims, Subscripts subscripts, std::size_t count) {
    return position(dims, subscripts, count);
}

bool readOne(const Value& value, const IndexArgs& args, Value& result) {
    const HeldSubscripts held(args);
    return held.valid() && readOne(value, held.get(), result);
}

bool readOne(const Value& value, Subscripts subscripts, Value& result) {
    const ArrayType type = value.getType();
    if (!dense(type)) {
        return false;
    }
    const auto p = position(value.getDimensions(), subscripts, value.getNumberOfElements());
    if (!p) {
        return false;
    }
    return withElementType(type, [&](auto tag) {
        using T = typename decltype(tag)::type;
        if constexpr (std::is_same_v<T, SparseEntry>) {
            return false;
        } else {
            result = Value::scalarOf<T>(type, value.elements<T>()[*p]);
            return true;
        }
    });
}

bool writeOne(Value& target, const IndexArgs& args, const Value& rhs, bool brace) {
    const HeldSubscripts held(args);
    return held.valid() && writeOne(target, held.get(), rhs, brace);
}

bool writeOne(Value& target, Subscripts subscripts, const Value& rhs, bool brace) {
    const ArrayType type = target.getType();
    if (!dense(type) || (brace && type != ArrayType::CELL) || (!brace && rhs.getNumberOfElements() != 1)) {
        return false;
    }
    const std::size_t count = target.getNumberOfElements();
    std::optional<std::size_t> p = position(target.getDimensions(), subscripts, count);
    ArrayDimensions grown;
    if (!p && subscripts.count == 1) {
        // One past the end of a vector (or of an empty array): the vector grows by one.
        const auto i = subscript(subscripts.values[0]);
        const ArrayDimensions& dims = target.getDimensions();
        if (!i || *i != count || count + 1 > kMaxElements || dims.size() != 2) {
            return false;
        }
        const bool column = dims[1] == 1 && dims[0] != 1;
        grown = column ? ArrayDimensions{count + 1, 1} : ArrayDimensions{1, count + 1};
        if (!column && dims[0] != 1 && count != 0) {
            return false;
        }
        p = count;
    }
    if (!p) {
        return false;
    }
    return withElementType(type, [&](auto tag) {
        using T = typename decltype(tag)::type;
        if constexpr (std::is_same_v<T, SparseEntry>) {
            return false;
        } else {
            T element{};
            if constexpr (std::is_same_v<T, Value>) {
                if (brace) {
                    element = rhs;
                } else if (rhs.getType() == ArrayType::CELL) {
                    element = rhs.cells()[0];
                } else {
                    return false;
                }
            } else if (!elementOf(rhs, type, element)) {
                return false;
            }
            Buffer<T>& elements = target.writable<T>();
            if (grown.empty()) {
                elements[*p] = std::move(element);
            } else {
                elements.push_back(std::move(element));
                target.reshape(std::move(grown));
            }
            return true;
        }
    });
}

}  // namespace mexrun
