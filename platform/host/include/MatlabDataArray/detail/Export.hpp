#pragma once

// Marks what libMatlabDataArray exports. MEX modules are compiled with hidden
// visibility, so every class and function that a header declares and the
// library defines carries this mark. On Windows the library exports it and
// every other module imports it from the DLL.
#if defined(_WIN32)
#if defined(MATLAB_DATA_BUILDING_LIBRARY)
#define MATLAB_DATA_API __declspec(dllexport)
#else
#define MATLAB_DATA_API __declspec(dllimport)
#endif
#else
#define MATLAB_DATA_API __attribute__((visibility("default")))
#endif
