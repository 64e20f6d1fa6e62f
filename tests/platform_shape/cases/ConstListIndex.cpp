// The argument list has no const member: indexing through a const list does not compile.
#include "MatlabDataArray.hpp"
#include "mex.hpp"
#include "mexAdapter.hpp"

#ifdef KVX_FAULT
using List = const matlab::mex::ArgumentList;
#else
using List = matlab::mex::ArgumentList;
#endif

static matlab::data::ArrayType firstType(List& inputs) { return inputs[0].getType(); }

class MexFunction : public matlab::mex::Function {
public:
    void operator()(matlab::mex::ArgumentList outputs, matlab::mex::ArgumentList inputs) override {
        static_cast<void>(outputs);
        static_cast<void>(firstType(inputs));
    }
};
