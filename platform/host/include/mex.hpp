#pragma once

// The class-based MEX API: the engine, function objects with their argument-list declaration, and
// the engine exceptions. It brings in no Data API: a unit that makes or reads arrays includes
// MatlabDataArray.hpp itself. The argument list is complete only where mexAdapter.hpp is included.
#include "mex/MATLABEngine.hpp"
#include "mex/Function.hpp"
#include "mex/EngineException.hpp"
