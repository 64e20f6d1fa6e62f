// libFuzzer target of the runner: each input is the text of a script, run in this process by the
// interpreter as `mexrun --keep-going --timeout` runs a file, against the MEX files of this build on
// the default bench, reset before every input. Its output goes to a sink. The run has the runner's
// own limits and a time budget: at the first statement or loop turn after kBudget it stops, as a
// run ended by --timeout does. A run that does not reach one within libFuzzer's -timeout is a
// finding, as is any crash, sanitizer report, leak or exception that leaves the interpreter.
//
// After each input every host array the run made is released and every MEX function object it
// made is destroyed (the interpreter unloads its MEX files when it goes); a broken rule aborts.
//
// Two limits keep known faults of the runner, each already past what a user meets, out of reach
// (fuzz/README.md lists them): the script runs on a stack of kStackBytes, and inputs that leave
// more than kMaxOpenBlocks blocks open are skipped (InputLimits.hpp).

#include <pthread.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <ostream>
#include <streambuf>
#include <string>
#include <utility>

#include "mexrun/interp/FunctionPath.hpp"
#include "InputLimits.hpp"
#include "mexrun/interp/Interpreter.hpp"
#include "KorvexMSim.hpp"
#include "MatlabDataArray/detail/Access.hpp"
#include "mexrun/session/RunTimer.hpp"
#include "Runner.hpp"
#include "mexrun/session/Session.hpp"
#include "mexhost/Hooks.hpp"

namespace {

constexpr auto kBudget = std::chrono::milliseconds(100);
// Under AddressSanitizer a frame of the interpreter is about five times its size in the built
// program: on 64 MB the script reaches about the depth that mexrun reaches on its 8 MB main stack.
constexpr std::size_t kStackBytes = std::size_t{64} << 20;

// Takes every character and keeps none.
class Sink : public std::streambuf {
protected:
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char_type*, std::streamsize count) override { return count; }
};

// The MEX files stay mapped from the first input on, though each run loads and unloads them:
// libFuzzer counts the coverage of every module it has seen, and one mapped again would be new.
void pinTheMexFiles() { static const auto pinned = kvxfuzz::pinDeliverables(KVX_MEX_DIR); }

// Runs a script on a thread with a stack of kStackBytes; an exception that leaves it is thrown here.
class ScriptThread {
public:
    explicit ScriptThread(std::string text) : text_(std::move(text)) {}

    void run() {
        pthread_attr_t attributes;
        pthread_attr_init(&attributes);
        pthread_attr_setstacksize(&attributes, kStackBytes);
        pthread_t thread;
        const int made = pthread_create(&thread, &attributes, &ScriptThread::start, this);
        pthread_attr_destroy(&attributes);
        if (made != 0) {
            std::fprintf(stderr, "cannot start the script's thread\n");
            std::abort();
        }
        pthread_join(thread, nullptr);
        if (failure_) {
            std::rethrow_exception(failure_);
        }
    }

private:
    static void* start(void* self) {
        auto& script = *static_cast<ScriptThread*>(self);
        try {
            script.runScript();
        } catch (...) {
            script.failure_ = std::current_exception();
        }
        return nullptr;
    }

    void runScript() {
        Sink sink;
        std::ostream out(&sink);
        std::atomic<int> stop{0};
        const mexrun::RunTimer budget(stop, 1, kBudget);
        mexrun::Interpreter interpreter(mexrun::FunctionPath({KVX_MEX_DIR, KVX_HELP_DIR}), out, out);
        interpreter.watchInterrupts(&stop);
        try {
            mexrun::runScript(interpreter, text_, "fuzz.m", true);
        } catch (const mexrun::ExitRequest&) {
        } catch (const mexrun::Interrupted&) {
        }
    }

    std::string text_;
    std::exception_ptr failure_;
};

[[noreturn]] void report(const std::string& what) {
    std::fprintf(stderr, "\n== runner rule broken after the script: %s\n", what.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pinTheMexFiles();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    if (kvxfuzz::openBlocksBound(text) > kvxfuzz::kMaxOpenBlocks) {
        return -1;  // not added to the corpus
    }
    kvxsim::reset();
    const std::size_t arraysBefore = matlab::data::detail::Access::liveArrays();
    ScriptThread(std::move(text)).run();
    const std::size_t arraysAfter = matlab::data::detail::Access::liveArrays();
    if (arraysAfter != arraysBefore) {
        report("host arrays alive before: " + std::to_string(arraysBefore) + ", after: " + std::to_string(arraysAfter));
    }
    if (mexhost::hooks::liveFunctionObjects() != 0) {
        report("MEX function objects alive: " + std::to_string(mexhost::hooks::liveFunctionObjects()));
    }
    return 0;
}
