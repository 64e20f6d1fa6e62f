#pragma once

// Values handed to the kernels and back: a value's elements viewed in place, a kernel's result
// made a value of a class, indices made MATLAB's (from 1), texts of cellstr and string arrays,
// and the kernels' errors raised as MATLAB's.

#include <complex>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "mexrun/builtins/Builtins.hpp"
#include "mexrun/kernels/Array.hpp"
#include "mexrun/kernels/KernelError.hpp"
#include "mexrun/values/ArrayClass.hpp"
#include "mexrun/values/ElementTypes.hpp"
#include "mexrun/values/RunError.hpp"

namespace mexrun {

inline kernels::Dims kernelDims(const ArrayDimensions& dims) { return kernels::Dims(dims.begin(), dims.end()); }

/// The elements of value, whose element type is T, read in place.
template <class T>
kernels::ArrayView<T> kernelView(const Value& value) {
    return kernels::ArrayView<T>{value.elements<T>().begin(), kernelDims(value.getDimensions())};
}

/// The class whose element type is T, complex ones included.
template <class T>
struct ClassOfElement {
    static ArrayType get() { return classOf<T>(); }
};
template <class T>
struct ClassOfElement<std::complex<T>> {
    static ArrayType get() { return complexType(classOf<T>()); }
};
template <class T>
ArrayType elementClass() {
    return ClassOfElement<T>::get();
}

/// A kernel's result as a value of class type (element type T).
template <class T>
Value kernelValue(ArrayType type, const kernels::Array<T>& array) {
    return Value::of(type, ArrayDimensions(array.dims.begin(), array.dims.end()),
                     Buffer<T>(array.data.begin(), array.data.end()));
}

/// Indices from 0 as MATLAB's doubles from 1; an index with no element is 0.
Value indexValue(const kernels::Array<kernels::Index>& indices);

/// The value as double (logical and char into numbers); numbers of other classes unchanged.
Value numericOperand(const Value& value);

/// Calls f(Tag<T>{}) for the element type of a numeric class the kernels take: double, single,
/// the integers, complex double and single. Throws RunError for any other class, in the words
/// of MATLAB's message for a function called with arguments it does not take.
template <class F>
decltype(auto) withKernelNumber(const std::string& function, ArrayType type, F&& f);

/// "Check for incorrect argument data type or missing argument in call to function 'name'."
RunError wrongType(const std::string& function);

/// The dimension argument dim (from 1) as a kernel's (from 0).
std::size_t dimensionArgument(const Value& dim);

/// An option's text in lower case (ASCII letters), as options are matched.
std::string lowerAscii(std::string text);

/// Whether value is a cell array of char row vectors (or '') or a string array.
bool isTextArray(const Value& value);
/// The texts of a cellstr or a string array (a missing string refused), column-major.
std::vector<std::u16string> textsOf(const Value& value);
/// Texts back into the class of like: a cell of char rows or a string array.
Value textArray(const Value& like, const kernels::Array<std::u16string>& texts);

/// Runs a kernel call, its KernelError raised as a RunError with MATLAB's identifier.
template <class F>
decltype(auto) runKernel(F&& f) {
    try {
        return f();
    } catch (const kernels::KernelError& error) {
        throw RunError(error.what()).withIdentifier(error.identifier());
    }
}

template <class F>
decltype(auto) withKernelNumber(const std::string& function, ArrayType type, F&& f) {
    switch (type) {
    case ArrayType::COMPLEX_DOUBLE: return f(Tag<std::complex<double>>{});
    case ArrayType::COMPLEX_SINGLE: return f(Tag<std::complex<float>>{});
    default:
        if (!isNumeric(type) || isComplex(type)) {
            throw wrongType(function);
        }
        return withRealNumeric(type, std::forward<F>(f));
    }
}

}  // namespace mexrun
