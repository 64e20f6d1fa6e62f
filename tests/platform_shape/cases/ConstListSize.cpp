// The argument list has no const member: counting through a const list does not compile.
#include "MatlabDataArray.hpp"
#include "mex.hpp"
#include "mexAdapter.hpp"

#ifdef KVX_FAULT
using List = const matlab::mex::ArgumentList;
#else
using List = matlab::mex::ArgumentList;
#endif

static long count(List& inputs) { return static_cast<long>(inputs.size()); }

class MexFunction : public matlab::mex::Function {
public:
    void operator()(matlab::mex::ArgumentList outputs, matlab::mex::ArgumentList inputs) override {
        static_cast<void>(outputs);
        static_cast<void>(count(inputs));
    }
};
