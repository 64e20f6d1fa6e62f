#include "SharedLibrary.hpp"

#include <windows.h>

#include <memory>
#include <string>

namespace mexhost::library {
namespace {

std::wstring wide(const std::string& text) {
    if (text.empty()) {
        return {};
    }
    const int size = static_cast<int>(text.size());
    const int count = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
    if (count <= 0) {
        throw LoadError("The file name is not valid UTF-8.");
    }
    std::wstring result(static_cast<std::size_t>(count), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, result.data(), count);
    return result;
}

std::string narrow(const wchar_t* text, std::size_t length) {
    const int size = static_cast<int>(length);
    const int count = WideCharToMultiByte(CP_UTF8, 0, text, size, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(count > 0 ? count : 0), '\0');
    if (count > 0) {
        WideCharToMultiByte(CP_UTF8, 0, text, size, result.data(), count, nullptr, nullptr);
    }
    return result;
}

struct LocalFreeDeleter {
    void operator()(wchar_t* text) const noexcept { LocalFree(text); }
};

/// The system's text for an error code, without its line end.
std::string reasonText(DWORD code) {
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
        MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    const std::unique_ptr<wchar_t, LocalFreeDeleter> owned(buffer);
    std::string text = length > 0 ? narrow(buffer, length) : std::string();
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) {
        text.pop_back();
    }
    return text.empty() ? "Windows error " + std::to_string(code) + "." : text;
}

/// The absolute form of `path`: the altered search order looks beside the file only for a full path.
std::wstring fullPath(const std::wstring& path) {
    const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (size == 0) {
        return path;
    }
    std::wstring result(size, L'\0');
    const DWORD length = GetFullPathNameW(path.c_str(), size, result.data(), nullptr);
    result.resize(length < size ? length : 0);
    return result.empty() ? path : result;
}

}  // namespace

void* open(const std::string& path) {
    const std::wstring file = fullPath(wide(path));
    // No message box for a missing DLL: the reason goes to the caller.
    DWORD previousMode = 0;
    SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &previousMode);
    HMODULE library = LoadLibraryExW(file.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    const DWORD error = GetLastError();
    SetThreadErrorMode(previousMode, nullptr);
    if (library == nullptr) {
        throw LoadError(reasonText(error));
    }
    return reinterpret_cast<void*>(library);
}

void* symbol(void* library, const char* name) noexcept {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}

void close(void* library) noexcept { FreeLibrary(static_cast<HMODULE>(library)); }

}  // namespace mexhost::library
