// Scenarios of KVX_eWriteNames, and the floor of converting the names alone.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "HandWritten.hpp"
#include "HostCall.hpp"
#include "Inputs.hpp"
#include "KorvexM.h"
#include "KorvexMSim.hpp"
#include "MexCalls.hpp"
#include "Scenarios.hpp"
#include "gateway/Conversions.hpp"
#include "kit/Bits.hpp"
#include "kit/Deliverables.hpp"

namespace kvxbench {
namespace {

using kvxtest::bitsOf;

/// Empty when the library's record of the last write holds every pair as sent.
std::string expectWritten(std::size_t pairs) {
    const kvxsim::WriteCall& write = kvxsim::lastWrite();
    // The sizes are compared first because the loop below indexes both vectors up to pairs.
    if (write.numFrames != static_cast<std::int32_t>(pairs) || write.names.size() != pairs ||
        write.valueBits.size() != pairs) {
        return "the library received another number of pairs";
    }
    for (std::size_t i = 0; i < pairs; ++i) {
        // Values are compared by their bits, which tells 0.0 from -0.0 and lets a NaN match
        // itself.
        if (write.names[i] != writeName(i) || write.valueBits[i] != bitsOf(writeValue(i))) {
            return "the library received another pair " + std::to_string(i);
        }
    }
    return {};
}

// The floor for a write: calls the library function straight from C++ with every argument prepared
// in the constructor, so call() times nothing but the library.
class LibraryWrite : public Scenario {
public:
    explicit LibraryWrite(std::size_t pairs) {
        kvxsim::reset();
        handle_ = openDirectly(kWorkUnit);
        for (std::size_t i = 0; i < pairs; ++i) {
            names_.push_back(writeName(i));
            values_.push_back(writeValue(i));
        }
        // A separate loop, run once names_ is complete: growing that vector can move its strings
        // and leave earlier c_str() pointers dangling. For the same reason names_ must not change
        // while table_ is in use.
        for (const std::string& name : names_) {
            table_.push_back(name.c_str());
        }
    }

    void call() override {
        code_ = ::KVX_eWriteNames(handle_, static_cast<std::int32_t>(table_.size()), table_.data(), values_.data(),
                                  &reported_);
    }

    std::string check() override {
        call();
        // A successful write leaves -1 in the last argument, so both values are checked before the
        // recorded pairs.
        if (code_ != KVX_NOERROR || reported_ != -1) {
            return "the library refused the write";
        }
        return expectWritten(table_.size());
    }

private:
    std::int32_t handle_ = 0;
    std::vector<std::string> names_;
    std::vector<const char*> table_;
    std::vector<double> values_;
    std::int32_t code_ = 0;
    std::int32_t reported_ = 0;
};

// Runs the same write through a MEX file. The constructor builds all inputs once, and each call
// replaces record_, which check() then reads.
class MexWrite : public Scenario {
public:
    MexWrite(const std::string& path, std::size_t pairs, Arguments arguments)
        : mex_(loaded(path)), pairs_(pairs), good_(arguments == Arguments::Good) {
        kvxsim::reset();
        const std::int32_t handle = openDirectly(kWorkUnit);
        const auto count = static_cast<std::int32_t>(pairs);
        // The error case sends the pair count as a double instead of an int32 and leaves the other
        // inputs good, so exactly one type rule fails, that of input 1.
        inputs_ = {i32(handle), good_ ? i32(count) : dbl(count), writeNames(pairs), writeValues(pairs)};
    }

    // Asks for two outputs, which check() reads as slot 0, expected to be -1, and slot 1, the
    // library's code.
    void call() override { record_ = invoke(mex_, 2, inputs_); }

    std::string check() override {
        call();
        // Here success means a refusal: the expected message is the one for input 1, and the
        // library's write function must not have been reached.
        if (!good_) {
            return refusedBeforeLibrary(record_, kvxtest::info(kvxtest::Deliverable::WriteNames).typeMessages[1],
                                        kvxsim::Function::WriteNames);
        }
        if (std::string problem = succeeded(record_); !problem.empty()) {
            return problem;
        }
        if (int32Slot(record_, 0) != -1 || int32Slot(record_, 1) != KVX_NOERROR) {
            return "the write did not return -1 and code 0";
        }
        return expectWritten(pairs_);
    }

private:
    mexhost::MexFile& mex_;
    std::size_t pairs_;
    bool good_;
    Arrays inputs_;
    mexhost::CallRecord record_;
};

// Times the name conversion with no MEX call and no library around it, as a floor for the
// write-names figures.
class ConvertNames : public Scenario {
public:
    ConvertNames(std::size_t pairs, Conversion conversion)
        : names_(writeNames(pairs)), pairs_(pairs), conversion_(conversion) {}

    void call() override {
        std::vector<std::string> texts;
        // Reserving up front keeps regrowth of the vector out of both the timing and the
        // allocation count.
        texts.reserve(pairs_);
        if (conversion_ == Conversion::Frame) {
            for (std::size_t i = 0; i < pairs_; ++i) {
                texts.push_back(kvx::stringElement(names_, i));
            }
        } else {
            // The typed view is made once per call and not per element, so the loop only pays for
            // reading and converting each name.
            const matlab::data::StringArray view(names_);
            for (std::size_t i = 0; i < pairs_; ++i) {
                texts.push_back(handwritten::ascii(view[i]));
            }
        }
        // Kept until the next call, so that no conversion can be left out.
        texts_ = std::move(texts);
    }

    std::string check() override {
        call();
        for (std::size_t i = 0; i < pairs_; ++i) {
            // The size test stands before the index on purpose: a short result is reported as a
            // mismatch instead of being read past its end.
            if (texts_.size() != pairs_ || texts_[i] != writeName(i)) {
                return "name " + std::to_string(i) + " converted to another text";
            }
        }
        return {};
    }

private:
    matlab::data::Array names_;
    std::size_t pairs_;
    Conversion conversion_;
    std::vector<std::string> texts_;
};

}  // namespace

std::unique_ptr<Scenario> libraryWrite(std::size_t pairs) { return std::make_unique<LibraryWrite>(pairs); }

std::unique_ptr<Scenario> hostWrite(std::size_t pairs) {
    const auto count = static_cast<std::int32_t>(pairs);
    // The handle is a plain 1 and no unit is opened, since the host floor makes no library call.
    return hostCall(2, {i32(1), i32(count), writeNames(pairs), writeValues(pairs)});
}

std::unique_ptr<Scenario> mexWrite(const std::string& path, std::size_t pairs, Arguments arguments) {
    return std::make_unique<MexWrite>(path, pairs, arguments);
}

std::unique_ptr<Scenario> convertNames(std::size_t pairs, Conversion conversion) {
    return std::make_unique<ConvertNames>(pairs, conversion);
}

}  // namespace kvxbench
