// A second unit of the same MEX file: the adapter may not be included again (its definitions are
// ordinary functions, so the link finds them twice).
#include "MatlabDataArray.hpp"
#include "TwoUnitsFunction.hpp"
#include "mex.hpp"

#ifdef KVX_FAULT
#include "mexAdapter.hpp"
#endif

int secondUnitValue() { return 2; }
