#include "Workload.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "KorvexM.h"
#include "KorvexMSim.hpp"
#include "kit/Arrays.hpp"
#include "kit/Bits.hpp"
#include "kit/Deliverables.hpp"
#include "kit/Messages.hpp"
#include "kit/Paths.hpp"
#include "mexhost/MexFile.hpp"

namespace kvxsoak {
namespace {

using kvxtest::Arrays;
using kvxtest::bitsOf;
using matlab::data::Array;
using matlab::data::ArrayType;

std::int32_t int32At(const Array& array) { return matlab::data::TypedArray<std::int32_t>(array)[0]; }
double doubleAt(const Array& array) { return matlab::data::TypedArray<double>(array)[0]; }

bool isScalar(const Array& array, ArrayType type) {
    return array.getType() == type && array.getNumberOfElements() == 1 &&
           array.getDimensions() == matlab::data::ArrayDimensions({1, 1});
}

/// Runs a call that must succeed with `results` outputs of the given types.
std::string succeeds(mexhost::MexFile& mex, const Arrays& inputs, const std::vector<ArrayType>& types,
                     mexhost::CallRecord& record) {
    record = mex.callRaw(static_cast<int>(types.size()), inputs, types.size());
    if (record.failed) {
        return mex.name() + " failed: " + record.message;
    }
    if (!record.outputsHanded || record.slots.size() != types.size()) {
        return mex.name() + " handed back no outputs";
    }
    for (std::size_t k = 0; k < types.size(); ++k) {
        if (!isScalar(record.slots[k], types[k])) {
            return mex.name() + " output " + std::to_string(k) + " is not a 1x1 of its class";
        }
    }
    return "";
}

struct OpenRequest {
    const char16_t* deviceType;
    const char16_t* connectionType;
    const char16_t* identifier;
};

constexpr std::array<OpenRequest, 4> kOpens = {{
    {u"ANY", u"ANY", u"ANY"},
    {u"KX100", u"USB", u"31000101"},
    {u"KX200", u"ANY", u"ANY"},
    {u"KX100", u"ETH", u"ANY"},
}};

constexpr std::array<const char16_t*, 6> kReadable = {u"SERIAL", u"PRODUCT_ID", u"FIRMWARE",
                                                      u"TEMP_C", u"VIN0",       u"VOUT0"};

}  // namespace

Workload::Workload(std::uint32_t seed)
    : open_(kvxtest::deliverable("KVX_OpenS")),
      close_(kvxtest::deliverable("KVX_Close")),
      read_(kvxtest::deliverable("KVX_eReadName")),
      write_(kvxtest::deliverable("KVX_eWriteNames")),
      text_(kvxtest::deliverable("KVX_ErrorToString")),
      random_(seed) {}

std::string Workload::step() {
    ++calls_;
    // Out of 100 calls: 10 opens, 25 reads, 20 writes, 10 error texts, 8 closes, 27 malformed calls.
    const unsigned pick = random_() % 100;
    if (pick < 10) {
        return open();
    }
    if (pick < 35) {
        return read();
    }
    if (pick < 55) {
        return write();
    }
    if (pick < 65) {
        return errorText();
    }
    if (pick < 73) {
        return close();
    }
    return malformed();
}

std::int32_t Workload::anyHandle() {
    if (handles_.empty()) {
        return 1 + static_cast<std::int32_t>(random_() % 1000) + std::numeric_limits<std::int32_t>::max() / 2;
    }
    return handles_[random_() % handles_.size()];
}

std::string Workload::open() {
    const OpenRequest& r = kOpens[random_() % kOpens.size()];
    mexhost::CallRecord record;
    const std::string fault =
        succeeds(open_, {kvxtest::str(r.deviceType), kvxtest::str(r.connectionType), kvxtest::str(r.identifier)},
                 {ArrayType::INT32, ArrayType::INT32}, record);
    if (!fault.empty()) {
        return fault;
    }
    const std::int32_t handle = int32At(record.slots[0]);
    const std::int32_t code = int32At(record.slots[1]);
    if (code == KVX_ERR_UNIT_BUSY || code == KVX_ERR_NO_MATCHING_UNIT) {
        return "";
    }
    if (code != KVX_NOERROR || handle <= 0 || std::count(handles_.begin(), handles_.end(), handle) != 0) {
        return "open gave code " + std::to_string(code) + " and handle " + std::to_string(handle);
    }
    handles_.push_back(handle);
    return "";
}

std::string Workload::read() {
    const std::int32_t handle = anyHandle();
    const bool user = random_() % 3 == 0;
    const char16_t* name = user ? u"USER0" : kReadable[random_() % kReadable.size()];
    mexhost::CallRecord record;
    const std::string fault =
        succeeds(read_, {kvxtest::i32(handle), kvxtest::str(name)}, {ArrayType::DOUBLE, ArrayType::INT32}, record);
    if (!fault.empty()) {
        return fault;
    }
    const std::int32_t code = int32At(record.slots[1]);
    const bool open = std::count(handles_.begin(), handles_.end(), handle) != 0;
    if (code != (open ? KVX_NOERROR : KVX_ERR_INVALID_HANDLE)) {
        return "read gave code " + std::to_string(code);
    }
    if (!open && !std::isnan(doubleAt(record.slots[0]))) {
        return "a read of a closed handle gave a value other than NaN";
    }
    const auto written = user0Bits_.find(handle);
    if (user && written != user0Bits_.end() && bitsOf(doubleAt(record.slots[0])) != written->second) {
        return "USER0 did not read back bit for bit what was written";
    }
    return "";
}

std::string Workload::write() {
    const std::int32_t handle = anyHandle();
    const std::size_t frames = random_() % 5;
    std::vector<matlab::data::MATLABString> names;
    std::vector<double> values;
    std::int32_t firstBad = -1;
    for (std::size_t i = 0; i < frames; ++i) {
        switch (random_() % 3) {
        case 0:
            names.emplace_back(u"USER0");
            values.push_back(std::uniform_real_distribution<double>(-1e9, 1e9)(random_));
            break;
        case 1: {
            names.emplace_back(u"VOUT0");
            const double volts = std::uniform_real_distribution<double>(-0.5, 5.5)(random_);
            values.push_back(volts);
            if (firstBad < 0 && (volts < 0.0 || volts > 5.0)) {
                firstBad = static_cast<std::int32_t>(i);
            }
            break;
        }
        default:
            names.emplace_back(u"DOUT0");
            values.push_back(static_cast<double>(random_() % 2));
            break;
        }
    }
    // A longer names array than NumFrames: the extra element is never read.
    names.emplace_back();
    values.push_back(std::numeric_limits<double>::quiet_NaN());

    mexhost::CallRecord record;
    const std::string fault = succeeds(write_,
                                       {kvxtest::i32(handle), kvxtest::i32(static_cast<std::int32_t>(frames)),
                                        kvxtest::strsOf(names), kvxtest::dbls(values)},
                                       {ArrayType::INT32, ArrayType::INT32}, record);
    if (!fault.empty()) {
        return fault;
    }
    const std::int32_t reported = int32At(record.slots[0]);
    const std::int32_t code = int32At(record.slots[1]);
    const bool open = std::count(handles_.begin(), handles_.end(), handle) != 0;
    const std::int32_t expectedCode = !open           ? KVX_ERR_INVALID_HANDLE
                                      : firstBad >= 0 ? KVX_ERR_OUT_OF_RANGE
                                                      : KVX_NOERROR;
    const std::int32_t expectedReported = open ? firstBad : 0;
    if (code != expectedCode || reported != expectedReported) {
        return "write gave code " + std::to_string(code) + " and index " + std::to_string(reported);
    }
    const std::size_t written = firstBad >= 0 ? static_cast<std::size_t>(firstBad) : frames;
    for (std::size_t i = 0; open && i < written; ++i) {
        if (*names[i] == u"USER0") {
            user0Bits_[handle] = bitsOf(values[i]);
        }
    }
    return "";
}

std::string Workload::errorText() {
    const std::int32_t code =
        random_() % 4 == 0 ? static_cast<std::int32_t>(random_()) : static_cast<std::int32_t>(1000 + random_() % 15);
    mexhost::CallRecord record;
    const std::string fault = succeeds(text_, {kvxtest::i32(code)}, {ArrayType::MATLAB_STRING}, record);
    if (!fault.empty()) {
        return fault;
    }
    char expected[KVX_ERROR_STRING_SIZE] = {};
    ::KVX_ErrorToString(code, expected);
    const matlab::data::MATLABString text = matlab::data::StringArray(record.slots[0])[0];
    const std::string expectedText(expected);
    if (!text.has_value() || *text != matlab::data::String(expectedText.begin(), expectedText.end())) {
        return "the error text of " + std::to_string(code) + " is not the library's";
    }
    return "";
}

std::string Workload::close() {
    const std::int32_t handle = anyHandle();
    mexhost::CallRecord record;
    const std::string fault = succeeds(close_, {kvxtest::i32(handle)}, {ArrayType::INT32}, record);
    if (!fault.empty()) {
        return fault;
    }
    const auto held = std::find(handles_.begin(), handles_.end(), handle);
    const std::int32_t code = int32At(record.slots[0]);
    if (code != (held != handles_.end() ? KVX_NOERROR : KVX_ERR_INVALID_HANDLE)) {
        return "close gave code " + std::to_string(code);
    }
    if (held != handles_.end()) {
        handles_.erase(held);
        user0Bits_.erase(handle);
    }
    return "";
}

std::string Workload::malformed() {
    struct Case {
        mexhost::MexFile& mex;
        Arrays inputs;
        int nargout;
        std::size_t slots;
        std::string message;
    };
    const std::int32_t h = anyHandle();
    using namespace kvxtest;
    const DeliverableInfo& openRules = info(Deliverable::OpenS);
    const DeliverableInfo& closeRules = info(Deliverable::Close);
    const DeliverableInfo& writeRules = info(Deliverable::WriteNames);
    const DeliverableInfo& textRules = info(Deliverable::ErrorToString);
    const std::size_t which = random_() % 12;
    const Case c = [&]() -> Case {
        switch (which) {
        case 0: return {open_, {str(u"ANY"), str(u"ANY")}, 2, 2, openRules.countMessage};
        case 1: return {open_, {chars("ANY"), str(u"ANY"), str(u"ANY")}, 2, 2, openRules.typeMessages[0]};
        case 2: return {open_, {str(u"ANY"), missing(), str(u"ANY")}, 2, 2, messages::kMissingString};
        case 3: return {close_, {dbl(h)}, 1, 1, closeRules.typeMessages[0]};
        case 4: return {close_, {i32(h)}, 2, 2, closeRules.outputMessage};
        case 5: return {read_, {i32(h), str(u"TEMP_\u00b0C")}, 2, 2, messages::kNonAscii};
        case 6: return {read_, {empty<std::int32_t>(), str(u"SERIAL")}, 2, 2, messages::kEmptyArray};
        case 7:
            return {write_, {i32(h), i32(3), strs({u"USER0", u"VOUT0"}), dbls({1, 2, 3})}, 2, 2, messages::kBadIndex};
        case 8:
            return {write_,
                    {i32(h), i32(2), strs({u"USER0", matlab::data::MATLABString()}), dbls({1, 2})},
                    2,
                    2,
                    messages::kMissingString};
        case 9: return {write_, {i32(h), i32(1), chars("USER0"), dbls({1})}, 2, 2, writeRules.typeMessages[2]};
        case 10: return {text_, {i32(1), i32(2)}, 1, 1, textRules.countMessage};
        default: return {text_, {i32(0)}, 1, 0, messages::kNoSlot};
        }
    }();
    const int before = kvxsim::totalCalls();
    const mexhost::CallRecord record = c.mex.callRaw(c.nargout, c.inputs, c.slots);
    const int libraryCalls = kvxsim::totalCalls() - before;
    if (!record.failed || record.message != c.message || record.outputsHanded) {
        return c.mex.name() + " malformed call " + std::to_string(which) + " ended with " +
               (record.failed ? record.message : "success");
    }
    const bool afterLibrary = which == 11;
    if (libraryCalls != (afterLibrary ? 1 : 0)) {
        return c.mex.name() + " malformed call " + std::to_string(which) + " made " + std::to_string(libraryCalls) +
               " library calls";
    }
    return "";
}

std::string Workload::closeAll() {
    while (!handles_.empty()) {
        const std::int32_t handle = handles_.back();
        mexhost::CallRecord record;
        const std::string fault = succeeds(close_, {kvxtest::i32(handle)}, {ArrayType::INT32}, record);
        if (!fault.empty()) {
            return fault;
        }
        if (int32At(record.slots[0]) != KVX_NOERROR) {
            return "closing handle " + std::to_string(handle) + " gave code " +
                   std::to_string(int32At(record.slots[0]));
        }
        handles_.pop_back();
    }
    return "";
}

}  // namespace kvxsoak
