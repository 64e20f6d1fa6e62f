// What the frame makes the same for all five deliverables, checked against the table of their
// rules: each rule and its message over the shared lists of refused values, the first failing rule
// winning, conversions in input order, results only into slots the caller receives, the library's
// code as data, and no library call after a failure.

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "Expect.hpp"
#include "KorvexM.h"
#include "KorvexMSim.hpp"
#include "kit/Arrays.hpp"
#include "kit/Deliverables.hpp"
#include "kit/Messages.hpp"
#include "kit/Paths.hpp"
#include "kit/Refused.hpp"
#include "kit/Slots.hpp"
#include "mexhost/Hooks.hpp"

namespace {

using kvxtest::Arrays;
using kvxtest::Deliverable;
using kvxtest::DeliverableInfo;
using kvxtest::RejectedCall;
using kvxtest::str;
using matlab::data::Array;
using matlab::data::ArrayType;
using matlab::data::MATLABString;
namespace messages = kvxtest::messages;

/// A value that passes an input's type rule but fails its conversion.
struct ConversionFault {
    std::string what;
    Array value;
    std::string message;
};

/// The conversion faults of input `k`, each given with the other inputs good. A string input's
/// element 0 is read as ASCII text; an int32 input's element 0 as a number; the names and values
/// of write-names pair by pair up to NumFrames, which is 1 in its good call.
std::vector<ConversionFault> conversionFaults(Deliverable d, std::size_t k) {
    const ArrayType type = kvxtest::info(d).inputTypes[k];
    std::vector<ConversionFault> faults;
    if (type == ArrayType::MATLAB_STRING) {
        faults.push_back({"empty string array", kvxtest::empty<MATLABString>(), messages::kEmptyArray});
        faults.push_back({"missing string", kvxtest::missing(), messages::kMissingString});
        faults.push_back({"code unit 0x80", str(u"AB\u0080"), messages::kNonAscii});
    } else if (type == ArrayType::INT32) {
        faults.push_back({"empty int32", kvxtest::empty<std::int32_t>(), messages::kEmptyArray});
        if (d == Deliverable::WriteNames && k == 1) {
            faults.push_back({"NumFrames -1", kvxtest::i32(-1), messages::kNegativeCount});
        }
    } else {
        faults.push_back({"empty double", kvxtest::empty<double>(), messages::kEmptyArray});
    }
    return faults;
}

}  // namespace

namespace kvxtest {
// Test names and failure reports name the deliverable.
void PrintTo(Deliverable d, std::ostream* out) { *out << info(d).name; }
}  // namespace kvxtest

namespace {

class FrameRules : public ::testing::TestWithParam<Deliverable> {
protected:
    void SetUp() override {
        kvxsim::reset();
        ASSERT_EQ(::KVX_OpenS("KX200", "USB", "ANY", &handle_), KVX_NOERROR);
        callsBefore_ = kvxsim::totalCalls();
    }
    void TearDown() override { mexhost::hooks::setErrorReturnsNormally(false); }

    const DeliverableInfo& rules() const { return kvxtest::info(GetParam()); }
    std::size_t inputCount() const { return rules().inputTypes.size(); }
    int maxOutputs() const { return static_cast<int>(rules().maxOutputs); }
    int libraryCalls() const { return kvxsim::totalCalls() - callsBefore_; }

    /// A call that every rule and conversion accepts and the library answers without failing.
    Arrays goodInputs() const {
        using namespace kvxtest;
        switch (GetParam()) {
        case Deliverable::OpenS: return {str(u"KX100"), str(u"USB"), str(u"ANY")};
        case Deliverable::Close: return {i32(handle_)};
        case Deliverable::ReadName: return {i32(handle_), str(u"SERIAL")};
        case Deliverable::WriteNames: return {i32(handle_), i32(1), str(u"USER0"), dbl(1.5)};
        case Deliverable::ErrorToString: return {i32(KVX_ERR_UNKNOWN_NAME)};
        }
        return {};
    }

    Arrays goodWith(std::size_t k, const Array& value) const {
        Arrays inputs = goodInputs();
        inputs[k] = value;
        return inputs;
    }

    /// Each case fails with its message, no identifier and no output, before the library.
    void expectRefusedBeforeTheLibrary(const std::vector<RejectedCall>& cases) {
        ASSERT_FALSE(cases.empty());
        kvxtest::expectRejected(mex, cases);
        EXPECT_EQ(libraryCalls(), 0) << "a refused call reached the library";
    }

    /// Every result of a call that succeeded, checked against the result classes.
    void expectResults(const Arrays& outputs, std::size_t count) const {
        ASSERT_EQ(outputs.size(), count);
        for (std::size_t k = 0; k < count; ++k) {
            EXPECT_EQ(outputs[k].getType(), rules().resultTypes[k]) << "result " << k;
            EXPECT_EQ(outputs[k].getDimensions(), (matlab::data::ArrayDimensions{1, 1})) << "result " << k;
        }
    }

    mexhost::MexFile mex{kvxtest::deliverable(rules().name)};

private:
    std::int32_t handle_ = 0;
    int callsBefore_ = 0;
};

TEST_P(FrameRules, InputCountIsCheckedBeforeTypesAndOutputs) {
    const Array refused = kvxtest::refusedBy(rules().inputTypes[0]).front().second;
    std::vector<RejectedCall> cases = {{"no input", {}, maxOutputs(), rules().countMessage}};
    Arrays fewer = goodInputs();
    fewer.pop_back();
    cases.push_back({"one input too few", fewer, maxOutputs(), rules().countMessage});
    Arrays more = goodInputs();
    more.push_back(more.back());
    cases.push_back({"one input too many", more, maxOutputs(), rules().countMessage});
    for (const std::size_t n : {inputCount() - 1, inputCount() + 1}) {
        cases.push_back({std::to_string(n) + " inputs of a refused type, an output too many", Arrays(n, refused),
                         maxOutputs() + 1, rules().countMessage});
    }
    expectRefusedBeforeTheLibrary(cases);
}

TEST_P(FrameRules, EachTypeRuleRefusesItsSharedListAndTheLowerInputWins) {
    std::vector<RejectedCall> cases;
    for (std::size_t k = 0; k < inputCount(); ++k) {
        for (const auto& [what, value] : kvxtest::refusedBy(rules().inputTypes[k])) {
            const std::string name = "input " + std::to_string(k) + " " + what;
            cases.push_back({name, goodWith(k, value), maxOutputs(), rules().typeMessages[k]});
            cases.push_back(
                {name + ", an output too many", goodWith(k, value), maxOutputs() + 1, rules().typeMessages[k]});
        }
        for (std::size_t high = k + 1; high < inputCount(); ++high) {
            Arrays inputs = goodWith(k, kvxtest::refusedBy(rules().inputTypes[k]).front().second);
            inputs[high] = kvxtest::refusedBy(rules().inputTypes[high]).back().second;
            cases.push_back({"inputs " + std::to_string(k) + " and " + std::to_string(high) + " refused", inputs,
                             maxOutputs(), rules().typeMessages[k]});
        }
    }
    expectRefusedBeforeTheLibrary(cases);
}

TEST_P(FrameRules, OutputCountIsCheckedAfterTheTypes) {
    const std::vector<RejectedCall> cases = {
        {"an output too many", goodInputs(), maxOutputs() + 1, rules().outputMessage},
        {"nine outputs", goodInputs(), 9, rules().outputMessage},
    };
    expectRefusedBeforeTheLibrary(cases);
}

TEST_P(FrameRules, EveryRuleIsCheckedBeforeAnyConversion) {
    std::vector<RejectedCall> cases;
    for (std::size_t k = 0; k < inputCount(); ++k) {
        for (const ConversionFault& fault : conversionFaults(GetParam(), k)) {
            const std::string name = "input " + std::to_string(k) + " " + fault.what;
            cases.push_back(
                {name + ", an output too many", goodWith(k, fault.value), maxOutputs() + 1, rules().outputMessage});
            for (std::size_t other = 0; other < inputCount(); ++other) {
                if (other != k) {
                    Arrays inputs = goodWith(k, fault.value);
                    inputs[other] = kvxtest::refusedBy(rules().inputTypes[other]).front().second;
                    cases.push_back({name + ", input " + std::to_string(other) + " refused", inputs, maxOutputs(),
                                     rules().typeMessages[other]});
                }
            }
        }
    }
    expectRefusedBeforeTheLibrary(cases);
}

TEST_P(FrameRules, ConversionsRunInInputOrderAndTheFirstFailureWins) {
    std::vector<RejectedCall> cases;
    for (std::size_t low = 0; low < inputCount(); ++low) {
        for (const ConversionFault& first : conversionFaults(GetParam(), low)) {
            const std::string name = "input " + std::to_string(low) + " " + first.what;
            cases.push_back({name, goodWith(low, first.value), maxOutputs(), first.message});
            for (std::size_t high = low + 1; high < inputCount(); ++high) {
                for (const ConversionFault& second : conversionFaults(GetParam(), high)) {
                    if (second.message == first.message) {
                        continue;  // the message could not tell which conversion ran first
                    }
                    Arrays inputs = goodWith(low, first.value);
                    inputs[high] = second.value;
                    cases.push_back({name + ", input " + std::to_string(high) + " " + second.what, inputs, maxOutputs(),
                                     first.message});
                }
            }
        }
    }
    expectRefusedBeforeTheLibrary(cases);
}

TEST_P(FrameRules, ArgumentErrorEndsTheCallEvenIfTheHostErrorReturns) {
    mexhost::hooks::setErrorReturnsNormally(true);
    const std::size_t last = inputCount() - 1;
    const Arrays inputs = goodWith(last, kvxtest::refusedBy(rules().inputTypes[last]).front().second);
    const mexhost::MatlabError error = kvxtest::errorOf([&] { mex.call(maxOutputs(), inputs); });
    EXPECT_EQ(error.what(), rules().typeMessages[last]);
    EXPECT_EQ(libraryCalls(), 0);
}

TEST_P(FrameRules, EveryRequestedResultComesBackInItsClass) {
    const Arrays outputs = mex.call(maxOutputs(), goodInputs());
    expectResults(outputs, rules().maxOutputs);
    EXPECT_EQ(libraryCalls(), 1);
    if (rules().codeSlot) {
        EXPECT_EQ(kvxtest::int32Of(outputs[*rules().codeSlot]), KVX_NOERROR)
            << "the good call is one the library takes";
    }
}

TEST_P(FrameRules, OneOrNoOutputGetsTheFirstResultOnly) {
    // r = f(...) and f(...) (ans): one result, and nothing fails after the library call.
    for (const int nargout : {1, 0}) {
        SCOPED_TRACE("nargout " + std::to_string(nargout));
        const int before = libraryCalls();
        const mexhost::CallRecord record = mex.callRaw(nargout, goodInputs(), 1);
        EXPECT_FALSE(record.failed) << record.message;
        ASSERT_TRUE(record.outputsHanded);
        expectResults(record.slots, 1);
        EXPECT_EQ(libraryCalls(), before + 1);
    }
}

TEST_P(FrameRules, TooFewSlotsFailTheStoreAfterTheLibraryCall) {
    // A host that provides fewer slots than there are results meant for the caller.
    struct Shortfall {
        int nargout;
        std::size_t slots;
    };
    std::vector<Shortfall> shortfalls;
    for (std::size_t slots = 0; slots < rules().maxOutputs; ++slots) {
        shortfalls.push_back({maxOutputs(), slots});
    }
    shortfalls.push_back({0, 0});  // ans, with no slot for it
    for (const Shortfall& s : shortfalls) {
        SCOPED_TRACE("nargout " + std::to_string(s.nargout) + ", " + std::to_string(s.slots) + " slots");
        const int before = libraryCalls();
        const mexhost::CallRecord record = mex.callRaw(s.nargout, goodInputs(), s.slots);
        EXPECT_TRUE(record.failed);
        EXPECT_EQ(record.message, messages::kNoSlot);
        EXPECT_EQ(record.identifier, "");
        EXPECT_FALSE(record.outputsHanded);
        EXPECT_EQ(libraryCalls(), before + 1) << "the library runs before the store";
    }
}

TEST_P(FrameRules, TheLibrarysAnswerComesBackAsData) {
    kvxsim::Injection injection;
    injection.returnCode = -4321;
    injection.errorText = std::vector<char>{'f', 'r', 'o', 'm', ' ', 'l', 'i', 'b', '\0'};
    kvxsim::injectNext(rules().function, injection);
    const Arrays outputs = mex.call(maxOutputs(), goodInputs());
    EXPECT_EQ(libraryCalls(), 1);
    expectResults(outputs, rules().maxOutputs);
    if (rules().codeSlot) {
        EXPECT_EQ(kvxtest::int32Of(outputs[*rules().codeSlot]), -4321) << "the library's code, unchanged";
    } else {
        EXPECT_EQ(kvxtest::textOf(outputs[0]), u"from lib") << "the library's text, unchanged";
    }
}

INSTANTIATE_TEST_SUITE_P(Deliverables, FrameRules, ::testing::ValuesIn(kvxtest::allDeliverables()),
                         [](const ::testing::TestParamInfo<Deliverable>& param) {
                             return std::string(kvxtest::info(param.param).name);
                         });

}  // namespace
