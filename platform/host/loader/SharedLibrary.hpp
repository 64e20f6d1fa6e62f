#pragma once

// Opening a shared library, finding its symbols and closing it, on the system's own calls:
// dlopen on Linux, LoadLibraryExW on Windows (SharedLibraryPosix.cpp, SharedLibraryWindows.cpp).

#include <stdexcept>
#include <string>

namespace mexhost::library {

/// A library that the system refused to load; what() is the system's reason.
class LoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Loads the library at `path` (UTF-8) with every symbol resolved now. On Windows the DLLs it
/// imports are looked for in its own folder first, as MATLAB loads a MEX file. Throws LoadError.
void* open(const std::string& path);

/// The address of the exported symbol `name`, or null.
void* symbol(void* library, const char* name) noexcept;

void close(void* library) noexcept;

}  // namespace mexhost::library
