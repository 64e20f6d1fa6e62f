// The unit of a MEX file that completes it with the adapter.
#include "MatlabDataArray.hpp"
#include "TwoUnitsFunction.hpp"
#include "mex.hpp"
#include "mexAdapter.hpp"
