#include "MexCalls.hpp"

#include <map>
#include <memory>
#include <stdexcept>

namespace kvxbench {

std::string deliverable(const std::string& name) { return mexhost::mexFilePath(KVX_MEX_DIR, name); }

std::string benchMex(const std::string& name) { return mexhost::mexFilePath(KVX_BENCH_MEX_DIR, name); }

mexhost::MexFile& loaded(const std::string& path) {
    static std::map<std::string, std::unique_ptr<mexhost::MexFile>> files;
    std::unique_ptr<mexhost::MexFile>& file = files[path];
    if (!file) {
        file = std::make_unique<mexhost::MexFile>(path);
    }
    return *file;
}

namespace {
const matlab::data::Array& slot(const mexhost::CallRecord& record, std::size_t k) {
    if (k >= record.slots.size() || record.slots[k].isEmpty()) {
        throw std::runtime_error("output slot " + std::to_string(k) + " holds no value");
    }
    return record.slots[k];
}
}  // namespace

std::int32_t int32Slot(const mexhost::CallRecord& record, std::size_t k) {
    return matlab::data::TypedArray<std::int32_t>(slot(record, k))[0];
}

double doubleSlot(const mexhost::CallRecord& record, std::size_t k) {
    return matlab::data::TypedArray<double>(slot(record, k))[0];
}

std::u16string textSlot(const mexhost::CallRecord& record, std::size_t k) {
    const matlab::data::MATLABString text = matlab::data::StringArray(slot(record, k))[0];
    return text.has_value() ? std::u16string(*text) : std::u16string();
}

std::string succeeded(const mexhost::CallRecord& record) {
    if (record.failed) {
        return "the call failed: " + record.message;
    }
    if (!record.outputsHanded) {
        return "the call handed back no outputs";
    }
    return {};
}

std::string failedWith(const mexhost::CallRecord& record, const std::string& message) {
    if (!record.failed) {
        return "the call succeeded; expected the error \"" + message + "\"";
    }
    if (record.message != message) {
        return "the call failed with \"" + record.message + "\"; expected \"" + message + "\"";
    }
    return {};
}

std::string refusedBeforeLibrary(const mexhost::CallRecord& record, const std::string& message,
                                 kvxsim::Function function) {
    const std::string problem = failedWith(record, message);
    return problem.empty() && kvxsim::callCount(function) != 0 ? "the library was called" : problem;
}

}  // namespace kvxbench
