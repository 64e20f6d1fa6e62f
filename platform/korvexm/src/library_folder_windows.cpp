// GetModuleHandleEx finds the DLL that holds an address inside the library.
#include "library_folder.hpp"

#include <windows.h>

#include <filesystem>

namespace korvexm {
namespace {

const char kInsideTheLibrary = 0;

}  // namespace

std::string libraryFolder() {
    HMODULE module = nullptr;
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCWSTR>(&kInsideTheLibrary), &module)) {
        return {};
    }
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            return {};
        }
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);  // the name was cut: try a larger buffer
    }
    return std::filesystem::path(path).parent_path().u8string();
}

}  // namespace korvexm
