#pragma once

// The Data API: host arrays, their typed views and the array factory.

#include "MatlabDataArray/MatlabException.hpp"
#include "MatlabDataArray/ArrayType.hpp"
#include "MatlabDataArray/ArrayDimensions.hpp"
#include "MatlabDataArray/Optional.hpp"
#include "MatlabDataArray/String.hpp"
#include "MatlabDataArray/Exceptions.hpp"
#include "MatlabDataArray/GetArrayType.hpp"
#include "MatlabDataArray/Array.hpp"
#include "MatlabDataArray/TypedArray.hpp"
#include "MatlabDataArray/CharArray.hpp"
#include "MatlabDataArray/SparseArray.hpp"
#include "MatlabDataArray/StructArray.hpp"
#include "MatlabDataArray/ArrayFactory.hpp"
