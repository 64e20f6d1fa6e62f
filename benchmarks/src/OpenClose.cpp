// Scenarios of KVX_OpenS and KVX_Close. An open needs a free unit and a close an open one, so each
// repetition pairs the measured call with the opposite library call, made directly.

#include <cstdint>

#include "HostCall.hpp"
#include "Inputs.hpp"
#include "KorvexM.h"
#include "KorvexMSim.hpp"
#include "MexCalls.hpp"
#include "Scenarios.hpp"
#include "kit/Deliverables.hpp"

namespace kvxbench {
namespace {

Arrays openInputs() {
    return {str(kOpenedUnit.deviceType), str(kOpenedUnit.connectionType), str(kOpenedUnit.identifier)};
}

std::string expectNoUnitOpen() { return kvxsim::openHandles().empty() ? std::string() : "a unit stayed open"; }

class LibraryOpen : public Scenario {
public:
    LibraryOpen() { kvxsim::reset(); }

    void call() override {
        code_ = ::KVX_OpenS(kOpenedUnit.deviceType, kOpenedUnit.connectionType, kOpenedUnit.identifier, &handle_);
    }
    void after() override { ::KVX_Close(handle_); }

    std::string check() override {
        call();
        after();
        return code_ == KVX_NOERROR ? expectNoUnitOpen() : "the library refused the open";
    }

private:
    std::int32_t handle_ = 0;
    std::int32_t code_ = 0;
};

class MexOpen : public Scenario {
public:
    MexOpen(const std::string& path, Arguments arguments) : mex_(loaded(path)), good_(arguments == Arguments::Good) {
        kvxsim::reset();
        inputs_ = openInputs();
        if (!good_) {
            inputs_[1] = chars(kOpenedUnit.connectionType);
        }
    }

    void call() override { record_ = invoke(mex_, 2, inputs_); }
    void after() override {
        if (good_) {
            ::KVX_Close(int32Slot(record_, 0));
        }
    }

    std::string check() override {
        call();
        if (!good_) {
            return refusedBeforeLibrary(record_, kvxtest::info(kvxtest::Deliverable::OpenS).typeMessages[1],
                                        kvxsim::Function::OpenS);
        }
        if (std::string problem = succeeded(record_); !problem.empty()) {
            return problem;
        }
        if (int32Slot(record_, 1) != KVX_NOERROR || int32Slot(record_, 0) <= 0) {
            return "the open did not return a handle and code 0";
        }
        if (kvxsim::lastOpen().identifier != kOpenedUnit.identifier) {
            return "the library received another identifier";
        }
        after();
        return expectNoUnitOpen();
    }

private:
    mexhost::MexFile& mex_;
    bool good_;
    Arrays inputs_;
    mexhost::CallRecord record_;
};

class LibraryClose : public Scenario {
public:
    LibraryClose() { kvxsim::reset(); }

    // The MEX close also needs the handle as an array; making it here keeps both figures alike.
    void before() override {
        handle_ = openDirectly(kClosedUnit);
        handleArray_ = i32(handle_);
    }
    void call() override { code_ = ::KVX_Close(handle_); }

    std::string check() override {
        before();
        call();
        return code_ == KVX_NOERROR ? expectNoUnitOpen() : "the library refused the close";
    }

private:
    std::int32_t handle_ = 0;
    matlab::data::Array handleArray_;
    std::int32_t code_ = 0;
};

class MexClose : public Scenario {
public:
    MexClose(const std::string& path, Arguments arguments) : mex_(loaded(path)), good_(arguments == Arguments::Good) {
        kvxsim::reset();
        inputs_ = {good_ ? i32(1) : dbl(1)};
    }

    void before() override {
        if (good_) {
            inputs_[0] = i32(openDirectly(kClosedUnit));
        }
    }
    void call() override { record_ = invoke(mex_, 1, inputs_); }

    std::string check() override {
        before();
        call();
        if (!good_) {
            return refusedBeforeLibrary(record_, kvxtest::info(kvxtest::Deliverable::Close).typeMessages[0],
                                        kvxsim::Function::Close);
        }
        if (std::string problem = succeeded(record_); !problem.empty()) {
            return problem;
        }
        return int32Slot(record_, 0) == KVX_NOERROR ? expectNoUnitOpen() : "the close did not return code 0";
    }

private:
    mexhost::MexFile& mex_;
    bool good_;
    Arrays inputs_;
    mexhost::CallRecord record_;
};

}  // namespace

std::unique_ptr<Scenario> libraryOpen() { return std::make_unique<LibraryOpen>(); }
std::unique_ptr<Scenario> hostOpen() { return hostCall(2, openInputs()); }
std::unique_ptr<Scenario> mexOpen(const std::string& path, Arguments arguments) {
    return std::make_unique<MexOpen>(path, arguments);
}

std::unique_ptr<Scenario> libraryClose() { return std::make_unique<LibraryClose>(); }
std::unique_ptr<Scenario> hostClose() { return hostCall(1, {i32(1)}); }
std::unique_ptr<Scenario> mexClose(const std::string& path, Arguments arguments) {
    return std::make_unique<MexClose>(path, arguments);
}

}  // namespace kvxbench
