#include "SharedLibrary.hpp"

#include <dlfcn.h>

namespace mexhost::library {

void* open(const std::string& path) {
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* reason = dlerror();
        throw LoadError(reason != nullptr ? reason : "cannot load");
    }
    return library;
}

void* symbol(void* library, const char* name) noexcept { return dlsym(library, name); }

void close(void* library) noexcept { dlclose(library); }

}  // namespace mexhost::library
