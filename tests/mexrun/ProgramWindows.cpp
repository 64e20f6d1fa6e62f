// runProgram on Windows: CreateProcessW with the standard streams redirected to files, which need
// no reader while the program runs.

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

#include "Program.hpp"

namespace mexrun::testing {
namespace {

std::wstring wide(const std::string& text) {
    const int size = static_cast<int>(text.size());
    const int count = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring result(static_cast<std::size_t>(count > 0 ? count : 0), L'\0');
    if (count > 0) {
        MultiByteToWideChar(CP_UTF8, 0, text.data(), size, result.data(), count);
    }
    return result;
}

// One argument as the C runtime splits a command line: quoted, a quote escaped by a backslash, and
// backslashes doubled where a quote follows them.
void appendQuoted(std::wstring& line, const std::wstring& arg) {
    line.push_back(L'"');
    std::size_t backslashes = 0;
    for (wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        line.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        line.push_back(c);
    }
    line.append(2 * backslashes, L'\\');
    line.push_back(L'"');
}

class Handle {
public:
    explicit Handle(HANDLE handle = INVALID_HANDLE_VALUE) noexcept : handle_(handle) {}
    ~Handle() {
        if (handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr) {
            CloseHandle(handle_);
        }
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const noexcept { return handle_; }

private:
    HANDLE handle_;
};

Handle inheritable(const std::string& path, bool write) {
    SECURITY_ATTRIBUTES attributes{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE handle = CreateFileW(wide(path).c_str(), write ? GENERIC_WRITE : GENERIC_READ, FILE_SHARE_READ, &attributes,
                                write ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        throw std::runtime_error("cannot open " + path);
    }
    return Handle(handle);
}

}  // namespace

std::string makeTempFolder() {
    static std::atomic<unsigned> counter{0};
    const std::string base = ::testing::TempDir() + "mexrun_test_" + std::to_string(GetCurrentProcessId()) + "_";
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const std::string folder = base + std::to_string(counter++);
        std::error_code error;
        if (std::filesystem::create_directory(folder, error)) {
            return folder;
        }
    }
    throw std::runtime_error("cannot make a folder under " + ::testing::TempDir());
}

ProgramRun runProgram(const std::vector<std::string>& args, const std::string& input, bool merge) {
    const std::string folder = makeTempFolder();
    writeFile(folder + "/stdin.txt", input);
    ProgramRun run;
    {
        const Handle in = inheritable(folder + "/stdin.txt", false);
        const Handle out = inheritable(folder + "/stdout.txt", true);
        const Handle err = inheritable(folder + "/stderr.txt", true);

        std::wstring line;
        appendQuoted(line, wide(MEXRUN_TEST_PROGRAM));
        for (const std::string& arg : args) {
            line.push_back(L' ');
            appendQuoted(line, wide(arg));
        }
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = in.get();
        startup.hStdOutput = out.get();
        startup.hStdError = merge ? out.get() : err.get();
        PROCESS_INFORMATION process{};
        if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
            throw std::runtime_error("CreateProcessW failed: " + std::to_string(GetLastError()));
        }
        const Handle processHandle(process.hProcess);
        const Handle threadHandle(process.hThread);
        WaitForSingleObject(process.hProcess, INFINITE);
        DWORD status = 0;
        GetExitCodeProcess(process.hProcess, &status);
        run.status = static_cast<int>(status);
    }
    run.out = readFile(folder + "/stdout.txt");
    run.err = merge ? std::string() : readFile(folder + "/stderr.txt");
    return run;
}

}  // namespace mexrun::testing
