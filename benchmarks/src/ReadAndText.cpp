// Scenarios of KVX_eReadName and KVX_ErrorToString.

#include <cstdint>
#include <cstring>

#include "HostCall.hpp"
#include "Inputs.hpp"
#include "KorvexM.h"
#include "KorvexMSim.hpp"
#include "MexCalls.hpp"
#include "Scenarios.hpp"
#include "kit/Deliverables.hpp"

namespace kvxbench {
namespace {

constexpr const char* kReadName = "TEMP_C";
constexpr double kReadValue = 26.25;  // TEMP_C of kWorkUnit
constexpr std::int32_t kTextCode = KVX_ERR_INVALID_HANDLE;
constexpr const char* kText = "Invalid handle: never opened or already closed";

std::u16string widen(const char* text) { return std::u16string(text, text + std::strlen(text)); }

class LibraryRead : public Scenario {
public:
    LibraryRead() {
        kvxsim::reset();
        handle_ = openDirectly(kWorkUnit);
    }

    void call() override { code_ = ::KVX_eReadName(handle_, kReadName, &value_); }

    std::string check() override {
        call();
        return code_ == KVX_NOERROR && value_ == kReadValue ? std::string() : "the library read another value";
    }

private:
    std::int32_t handle_ = 0;
    std::int32_t code_ = 0;
    double value_ = 0.0;
};

class MexRead : public Scenario {
public:
    MexRead(const std::string& path, Arguments arguments) : mex_(loaded(path)), good_(arguments == Arguments::Good) {
        kvxsim::reset();
        const std::int32_t handle = openDirectly(kWorkUnit);
        inputs_ = {i32(handle), good_ ? str(kReadName) : chars(kReadName)};
    }

    void call() override { record_ = invoke(mex_, 2, inputs_); }

    std::string check() override {
        call();
        if (!good_) {
            return refusedBeforeLibrary(record_, kvxtest::info(kvxtest::Deliverable::ReadName).typeMessages[1],
                                        kvxsim::Function::ReadName);
        }
        if (std::string problem = succeeded(record_); !problem.empty()) {
            return problem;
        }
        return doubleSlot(record_, 0) == kReadValue && int32Slot(record_, 1) == KVX_NOERROR
                   ? std::string()
                   : "the read did not return the value and code 0";
    }

private:
    mexhost::MexFile& mex_;
    bool good_;
    Arrays inputs_;
    mexhost::CallRecord record_;
};

class LibraryErrorText : public Scenario {
public:
    void call() override { ::KVX_ErrorToString(kTextCode, buffer_); }

    std::string check() override {
        call();
        return std::strcmp(buffer_, kText) == 0 ? std::string() : "the library wrote another text";
    }

private:
    char buffer_[KVX_ERROR_STRING_SIZE] = {};
};

class MexErrorText : public Scenario {
public:
    MexErrorText(const std::string& path, Arguments arguments)
        : mex_(loaded(path)), good_(arguments == Arguments::Good), inputs_{good_ ? i32(kTextCode) : dbl(kTextCode)} {
        kvxsim::reset();
    }

    void call() override { record_ = invoke(mex_, 1, inputs_); }

    std::string check() override {
        call();
        if (!good_) {
            return refusedBeforeLibrary(record_, kvxtest::info(kvxtest::Deliverable::ErrorToString).typeMessages[0],
                                        kvxsim::Function::ErrorToString);
        }
        if (std::string problem = succeeded(record_); !problem.empty()) {
            return problem;
        }
        return textSlot(record_, 0) == widen(kText) ? std::string() : "the call returned another text";
    }

private:
    mexhost::MexFile& mex_;
    bool good_;
    Arrays inputs_;
    mexhost::CallRecord record_;
};

}  // namespace

std::unique_ptr<Scenario> libraryRead() { return std::make_unique<LibraryRead>(); }
std::unique_ptr<Scenario> hostRead() { return hostCall(2, {i32(1), str(kReadName)}); }
std::unique_ptr<Scenario> mexRead(const std::string& path, Arguments arguments) {
    return std::make_unique<MexRead>(path, arguments);
}

std::unique_ptr<Scenario> libraryErrorText() { return std::make_unique<LibraryErrorText>(); }
std::unique_ptr<Scenario> hostErrorText() { return hostCall(1, {i32(kTextCode)}); }
std::unique_ptr<Scenario> mexErrorText(const std::string& path, Arguments arguments) {
    return std::make_unique<MexErrorText>(path, arguments);
}

}  // namespace kvxbench
