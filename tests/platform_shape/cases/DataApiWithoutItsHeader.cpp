// mex.hpp only declares matlab::data::Array: a unit that makes arrays includes MatlabDataArray.hpp.
#include "mex.hpp"

#ifdef KVX_FAULT
void makeArray() {
    matlab::data::ArrayFactory factory;
    static_cast<void>(factory);
}
#else
void passArray(const matlab::data::Array* array, void (*use)(const matlab::data::Array*)) { use(array); }
#endif
