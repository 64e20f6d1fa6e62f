#include "Runner.hpp"

#include <dlfcn.h>

#include <cstring>
#include <exception>
#include <stdexcept>
#include <utility>

#include "KorvexM.h"

namespace kvxfuzz {
namespace {

std::size_t indexOf(kvxsim::Function function) { return static_cast<std::size_t>(function); }

/// MexFile::call, the runner's path, recorded as one raw run with max(nargout, 1) slots would be:
/// its outputs are the slots (for nargout 0 the one slot, empty when `ans` was not assigned), its
/// error the failure. Whether a failed call handed back outputs is not seen on this path.
mexhost::CallRecord callAsTheRunnerDoes(mexhost::MexFile& file, const Call& call) {
    mexhost::CallRecord record;
    try {
        record.slots = file.call(call.nargout, call.inputs);
        record.outputsHanded = true;
        if (record.slots.empty()) {
            record.slots.emplace_back();
        }
    } catch (const mexhost::MatlabError& error) {
        record.failed = true;
        record.message = error.what();
        record.identifier = error.identifier();
    }
    return record;
}

}  // namespace

ModulePin::ModulePin(const std::string& path) : module_(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE)) {
    if (module_ == nullptr) {
        const char* reason = dlerror();
        throw std::runtime_error(path + ": " + (reason != nullptr ? reason : "cannot load"));
    }
}

ModulePin::~ModulePin() { dlclose(module_); }

std::vector<std::unique_ptr<ModulePin>> pinDeliverables(const std::string& mexFolder) {
    std::vector<std::unique_ptr<ModulePin>> pins;
    for (const Deliverable d : allDeliverables()) {
        pins.push_back(std::make_unique<ModulePin>(mexhost::mexFilePath(mexFolder, info(d).name)));
    }
    return pins;
}

Runner::Runner(const std::string& mexFolder, std::array<std::string, kBenchCount> benches)
    : pins_(pinDeliverables(mexFolder)), benches_(std::move(benches)) {
    for (const Deliverable d : allDeliverables()) {
        files_[static_cast<std::size_t>(d)] =
            std::make_unique<mexhost::MexFile>(mexhost::mexFilePath(mexFolder, info(d).name));
    }
}

std::optional<std::string> Runner::startSession(SessionBench bench) {
    pending_.fill(std::nullopt);
    if (inUse_ == bench) {
        kvxsim::reset();
        return std::nullopt;
    }
    const std::string& path = benches_[static_cast<std::size_t>(bench)];
    const bool loaded = kvxsim::loadBench(path);  // resets too
    inUse_ = bench;
    if (loaded != (bench != SessionBench::Unloadable)) {
        inUse_.reset();
        return path + (loaded ? " loaded, but must not" : " did not load: " + kvxsim::benchProblem());
    }
    return std::nullopt;
}

std::optional<std::string> Runner::reload(Deliverable deliverable) {
    std::unique_ptr<mexhost::MexFile>& file = files_[static_cast<std::size_t>(deliverable)];
    const std::string path = file->path();
    file.reset();
    try {
        file = std::make_unique<mexhost::MexFile>(path);
    } catch (const std::exception& error) {
        return std::string(error.what());
    }
    return std::nullopt;
}

Observation Runner::run(const Call& call) {
    const kvxsim::Function own = info(call.deliverable).function;
    if (call.injection) {
        kvxsim::injectNext(call.injection->function, call.injection->injection);
        pending_[indexOf(call.injection->function)] = call.injection->injection;
    }
    std::array<int, kDeliverableCount> countsBefore{};
    for (const Deliverable d : allDeliverables()) {
        countsBefore[indexOf(info(d).function)] = kvxsim::callCount(info(d).function);
    }
    const int totalBefore = kvxsim::totalCalls();

    Observation seen;
    if (call.reload) {
        if (auto problem = reload(call.deliverable)) {
            seen.reloadProblem = std::move(*problem);
            return seen;
        }
    }
    mexhost::MexFile& file = *files_[static_cast<std::size_t>(call.deliverable)];
    seen.record =
        call.throughCall ? callAsTheRunnerDoes(file, call) : file.callRaw(call.nargout, call.inputs, call.slots);
    seen.libraryCalls = kvxsim::totalCalls() - totalBefore;

    for (const Deliverable d : allDeliverables()) {
        const kvxsim::Function f = info(d).function;
        if (kvxsim::callCount(f) > countsBefore[indexOf(f)]) {
            if (f == own) {
                seen.applied = pending_[indexOf(f)];
            }
            pending_[indexOf(f)].reset();
        }
    }
    seen.open = kvxsim::lastOpen();
    seen.close = kvxsim::lastClose();
    seen.read = kvxsim::lastRead();
    seen.write = kvxsim::lastWrite();
    seen.errorText = kvxsim::lastErrorText();

    if (call.deliverable == Deliverable::ErrorToString && seen.libraryCalls == 1 && !seen.applied) {
        char text[KVX_ERROR_STRING_SIZE] = {};
        ::KVX_ErrorToString(seen.errorText.errorCode, text);
        seen.libraryText = std::string(text, strnlen(text, sizeof text));
    }
    return seen;
}

}  // namespace kvxfuzz
