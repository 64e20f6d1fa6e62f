#include "QuietCaller.hpp"

#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "mexhost/Hooks.hpp"

namespace kvxsweep {
namespace {

thread_local Outcome* current = nullptr;

void onError(const char* message, const char*) {
    if (current != nullptr) {
        current->failed = true;
        std::strncpy(current->message.data(), message != nullptr ? message : "", current->message.size() - 1);
    }
}

void onOutputs(int count, void** arrays) {
    if (current != nullptr) {
        current->outputsHanded = true;
        current->slotCount = static_cast<std::size_t>(std::max(count, 0));
        for (std::size_t k = 0; k < std::min(current->slotCount, current->slots.size()); ++k) {
            current->slots[k] = matlab::data::detail::Access::fromHandle(arrays[k]);
        }
    }
}

void onLoadError(const char*, const char*) {}

template <typename Fn>
Fn symbol(void* library, const char* name) {
    void* address = dlsym(library, name);
    if (address == nullptr) {
        throw std::runtime_error(std::string("missing entry point ") + name);
    }
    return reinterpret_cast<Fn>(address);
}

}  // namespace

QuietCaller::QuietCaller(const std::string& path) {
    library_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library_ == nullptr) {
        throw std::runtime_error("cannot load " + path);
    }
    try {
        destroy_ = symbol<DestroyFn>(library_, "mexDestroyMexFunction");
        adapter_ = symbol<AdapterFn>(library_, "mexFunctionAdapter");
        function_ = symbol<CreateFn>(library_, "mexCreateMexFunction")(onLoadError);
        if (function_ == nullptr) {
            throw std::runtime_error("no function object from " + path);
        }
    } catch (...) {
        dlclose(library_);
        throw;
    }
}

QuietCaller::~QuietCaller() {
    destroy_(function_, onLoadError);
    dlclose(library_);
}

void QuietCaller::call(int nargout, std::size_t slots, const std::vector<matlab::data::Array>& inputs,
                       Outcome& outcome) const {
    std::array<void*, 4> handles{};
    const std::size_t count = std::min(inputs.size(), handles.size());
    for (std::size_t i = 0; i < count; ++i) {
        handles[i] = matlab::data::detail::Access::getHandle(inputs[i]);
    }
    current = &outcome;
    mexhost::hooks::beginCall();
    adapter_(nargout, static_cast<int>(slots), static_cast<int>(count), handles.data(), function_, onOutputs, onError);
    mexhost::hooks::endCall();
    current = nullptr;
}

}  // namespace kvxsweep
