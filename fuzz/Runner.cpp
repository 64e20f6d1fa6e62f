#include "Runner.hpp"

#include <cstring>

#include "KorvexM.h"

namespace kvxfuzz {
namespace {

std::size_t indexOf(kvxsim::Function function) { return static_cast<std::size_t>(function); }

}  // namespace

Runner::Runner(const std::string& mexFolder) {
    for (const Deliverable d : allDeliverables()) {
        files_[static_cast<std::size_t>(d)] =
            std::make_unique<mexhost::MexFile>(mexhost::mexFilePath(mexFolder, info(d).name));
    }
}

void Runner::reset() {
    kvxsim::reset();
    pending_.fill(std::nullopt);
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
    seen.record = files_[static_cast<std::size_t>(call.deliverable)]->callRaw(call.nargout, call.inputs, call.slots);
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
