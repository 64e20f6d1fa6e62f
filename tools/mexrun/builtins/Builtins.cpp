#include "Builtins.hpp"

#include <array>

namespace mexrun {
namespace {

template <const char* Name>
Values cast(BuiltinContext&, const Values& args, int nargout) {
    return builtinCast(Name, args, nargout);
}

constexpr char kInt8[] = "int8";
constexpr char kUint8[] = "uint8";
constexpr char kInt16[] = "int16";
constexpr char kUint16[] = "uint16";
constexpr char kInt32[] = "int32";
constexpr char kUint32[] = "uint32";
constexpr char kInt64[] = "int64";
constexpr char kUint64[] = "uint64";
constexpr char kDouble[] = "double";
constexpr char kSingle[] = "single";

constexpr std::array<Builtin, 31> kBuiltins = {{
    {"int8", cast<kInt8>, "y = int8(x)", "Convert to 8-bit signed integer."},
    {"uint8", cast<kUint8>, "y = uint8(x)", "Convert to 8-bit unsigned integer."},
    {"int16", cast<kInt16>, "y = int16(x)", "Convert to 16-bit signed integer."},
    {"uint16", cast<kUint16>, "y = uint16(x)", "Convert to 16-bit unsigned integer."},
    {"int32", cast<kInt32>, "y = int32(x)", "Convert to 32-bit signed integer."},
    {"uint32", cast<kUint32>, "y = uint32(x)", "Convert to 32-bit unsigned integer."},
    {"int64", cast<kInt64>, "y = int64(x)", "Convert to 64-bit signed integer."},
    {"uint64", cast<kUint64>, "y = uint64(x)", "Convert to 64-bit unsigned integer."},
    {"double", cast<kDouble>, "y = double(x)", "Convert to double precision."},
    {"single", cast<kSingle>, "y = single(x)", "Convert to single precision."},
    {"logical", builtinLogical, "y = logical(x)", "Convert numeric values to logicals."},
    {"complex", builtinComplex, "z = complex(a), z = complex(a, b)", "Create complex array."},
    {"string", builtinString, "s = string(x)", "Convert to string array."},
    {"char", builtinChar, "c = char(x), c = char(a, b, ...)", "Convert to character array."},
    {"strings", builtinStrings, "s = strings(n), strings(m, n, ...), strings([m n])",
     "Create string array with no characters."},
    {"zeros", builtinZeros, "z = zeros(n), zeros(m, n, ...), zeros(..., classname)",
     "Create array of all zeros."},
    {"true", builtinTrue, "t = true, true(n), true(m, n, ...)", "Logical 1 (true)."},
    {"false", builtinFalse, "f = false, false(n), false(m, n, ...)", "Logical 0 (false)."},
    {"NaN", builtinNaN, "x = NaN, NaN(n), NaN(m, n, ...)", "Not-a-Number."},
    {"nan", builtinNaN, "x = nan, nan(n), nan(m, n, ...)", "Not-a-Number."},
    {"Inf", builtinInf, "x = Inf, Inf(n), Inf(m, n, ...)", "Infinity."},
    {"inf", builtinInf, "x = inf, inf(n), inf(m, n, ...)", "Infinity."},
    {"sparse", builtinSparse, "s = sparse(a), sparse(m, n)",
     "Create sparse matrix (only the count of nonzeros is kept)."},
    {"missing", builtinMissing, "m = missing", "Create missing value (a missing string)."},
    {"class", builtinClass, "c = class(x)", "Class of a value."},
    {"size", builtinSize, "sz = size(x), size(x, dim), [m, n, ...] = size(x)", "Array size."},
    {"numel", builtinNumel, "n = numel(x)", "Number of array elements."},
    {"disp", builtinDisp, "disp(x)", "Display value of variable."},
    {"help", builtinHelp, "help, help name", "Help for functions in the Command Window."},
    {"addpath", builtinAddpath, "addpath(folder, ...), addpath(folder, '-end')",
     "Add folders to the search path."},
    {"format", builtinFormat, "format compact, format short", "Set output display format."},
}};

}  // namespace

const Builtin* findBuiltin(const std::string& name) {
    for (const Builtin& builtin : kBuiltins) {
        if (name == builtin.name) {
            return &builtin;
        }
    }
    return nullptr;
}

}  // namespace mexrun
