#pragma once

namespace mexhost {

/// The file extension of a MEX file on this system, with its dot.
#if defined(_WIN32)
inline constexpr const char* kMexExtension = ".mexw64";
#else
inline constexpr const char* kMexExtension = ".mexa64";
#endif

}  // namespace mexhost
