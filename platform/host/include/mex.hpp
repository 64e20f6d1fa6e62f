#pragma once

// The class-based MEX API: function objects, argument lists and the engine.
#include "MatlabDataArray.hpp"
#include "mex/ArgumentList.hpp"
#include "mex/EngineException.hpp"
#include "mex/Function.hpp"
#include "mex/MATLABEngine.hpp"
