#pragma once

// The functions the runner provides itself. Each takes its evaluated arguments and the number
// of requested outputs, and returns at most that many values (one for a request of none when
// it has a result for ans).

#include <ostream>
#include <string>
#include <vector>

#include "ArrayClass.hpp"
#include "FunctionPath.hpp"

namespace mexrun {

struct BuiltinContext {
    std::ostream& out;
    std::ostream& err;
    FunctionPath& path;
};

using Values = std::vector<Array>;
using BuiltinFunction = Values (*)(BuiltinContext& context, const Values& args, int nargout);

struct Builtin {
    const char* name;
    BuiltinFunction function;
    const char* syntax;   // how it is called, for help
    const char* summary;  // one line, for help
};

/// The builtin called name, or null.
const Builtin* findBuiltin(const std::string& name);

// The builtins, by concern.
Values builtinCast(const std::string& className, const Values& args, int nargout);
Values builtinLogical(BuiltinContext&, const Values& args, int nargout);
Values builtinComplex(BuiltinContext&, const Values& args, int nargout);
Values builtinString(BuiltinContext&, const Values& args, int nargout);
Values builtinChar(BuiltinContext&, const Values& args, int nargout);
Values builtinStrings(BuiltinContext&, const Values& args, int nargout);
Values builtinZeros(BuiltinContext&, const Values& args, int nargout);
Values builtinTrue(BuiltinContext&, const Values& args, int nargout);
Values builtinFalse(BuiltinContext&, const Values& args, int nargout);
Values builtinNaN(BuiltinContext&, const Values& args, int nargout);
Values builtinInf(BuiltinContext&, const Values& args, int nargout);
Values builtinSparse(BuiltinContext&, const Values& args, int nargout);
Values builtinMissing(BuiltinContext&, const Values& args, int nargout);
Values builtinClass(BuiltinContext&, const Values& args, int nargout);
Values builtinSize(BuiltinContext&, const Values& args, int nargout);
Values builtinNumel(BuiltinContext&, const Values& args, int nargout);
Values builtinDisp(BuiltinContext&, const Values& args, int nargout);
Values builtinHelp(BuiltinContext&, const Values& args, int nargout);
Values builtinAddpath(BuiltinContext&, const Values& args, int nargout);
Values builtinFormat(BuiltinContext&, const Values& args, int nargout);

}  // namespace mexrun
