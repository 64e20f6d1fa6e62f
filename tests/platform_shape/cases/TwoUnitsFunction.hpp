#pragma once

// The function object of a MEX file made of two units; both units see its definition.
#include "mex.hpp"

class MexFunction : public matlab::mex::Function {};
