#pragma once

// Marks what libmex defines and MEX modules (built with hidden visibility) use.
// On Windows libmex exports it and every other module imports it from the DLL.
#if defined(_WIN32)
#if defined(MEX_BUILDING_LIBRARY)
#define MEX_API __declspec(dllexport)
#else
#define MEX_API __declspec(dllimport)
#endif
#else
#define MEX_API __attribute__((visibility("default")))
#endif
