// The deliverables as MATLAB code sees them: per function, a good call, each error it raises,
// and calls with no and with one requested output, each script against its transcript. Every
// script starts from the simulated bench at power-on, so the first handle it opens is 1.

#include <gtest/gtest.h>

#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "KorvexMSim.hpp"
#include "ScriptRunner.hpp"
#include "kit/Deliverables.hpp"
#include "kit/Messages.hpp"

namespace mexrun::testing {
namespace {

/// A script and its transcript; the transcript of a refused call is made from the table of the
/// deliverables' rules.
struct TranscriptCase {
    const char* name;
    const char* script;
    std::string transcript;
};

void PrintTo(const TranscriptCase& c, std::ostream* out) { *out << c.name; }

namespace messages = kvxtest::messages;
const kvxtest::DeliverableInfo& kOpen = kvxtest::info(kvxtest::Deliverable::OpenS);
const kvxtest::DeliverableInfo& kClose = kvxtest::info(kvxtest::Deliverable::Close);
const kvxtest::DeliverableInfo& kRead = kvxtest::info(kvxtest::Deliverable::ReadName);
const kvxtest::DeliverableInfo& kWrite = kvxtest::info(kvxtest::Deliverable::WriteNames);
const kvxtest::DeliverableInfo& kErrorText = kvxtest::info(kvxtest::Deliverable::ErrorToString);

/// What the runner shows for a call of `d` that ends with `message`.
std::string raised(const kvxtest::DeliverableInfo& d, const std::string& message) {
    return "Error using " + std::string(d.name) + "\n" + message + "\n";
}

class DeliverableTest : public ::testing::TestWithParam<TranscriptCase> {
protected:
    void SetUp() override { kvxsim::reset(); }
};

TEST_P(DeliverableTest, GivesTheTranscript) {
    const TranscriptCase& c = GetParam();
    const Transcript result = runMerged(c.script);
    const bool raises = c.transcript.find("Error using ") != std::string::npos;
    EXPECT_EQ(result.ok, !raises) << result.text;
    EXPECT_EQ(result.text, c.transcript) << c.script;
}

const TranscriptCase kOpenCases[] = {
    {"good_call", "[h, err] = KVX_OpenS(\"ANY\", \"ANY\", \"ANY\")", "h =\n  int32\n   1\nerr =\n  int32\n   0\n"},
    {"library_failure_is_data", "[h, err] = KVX_OpenS(\"KX999\", \"ANY\", \"ANY\")",
     "h =\n  int32\n   0\nerr =\n  int32\n   1002\n"},
    {"unit_busy",
     "[h, err] = KVX_OpenS(\"ANY\", \"ANY\", \"31000101\");\n[h2, err] = KVX_OpenS(\"ANY\", \"ANY\", \"31000101\")",
     "h2 =\n  int32\n   0\nerr =\n  int32\n   1006\n"},
    {"first_element_only",
     "[h, err] = KVX_OpenS([\"KX200\" \"KX100\"], \"ANY\", \"ANY\");\n"
     "[serial, err] = KVX_eReadName(h, \"SERIAL\")",
     "serial =\n    32000201\nerr =\n  int32\n   0\n"},
    {"one_output", "h = KVX_OpenS(\"ANY\", \"ANY\", \"ANY\")", "h =\n  int32\n   1\n"},
    {"no_output", "KVX_OpenS(\"ANY\", \"ANY\", \"ANY\")", "ans =\n  int32\n   1\n"},
    {"three_outputs", "[a, b, c] = KVX_OpenS(\"ANY\", \"ANY\", \"ANY\")", raised(kOpen, kOpen.outputMessage)},
    {"two_inputs", "[h, err] = KVX_OpenS(\"ANY\", \"ANY\")", raised(kOpen, kOpen.countMessage)},
    {"no_inputs", "KVX_OpenS", raised(kOpen, kOpen.countMessage)},
    {"char_device_type", "[h, err] = KVX_OpenS('ANY', 'ANY', 'ANY')", raised(kOpen, kOpen.typeMessages[0])},
    {"char_connection_type", "[h, err] = KVX_OpenS(\"ANY\", 'ANY', \"ANY\")", raised(kOpen, kOpen.typeMessages[1])},
    {"number_identifier", "[h, err] = KVX_OpenS(\"ANY\", \"ANY\", 31000101)", raised(kOpen, kOpen.typeMessages[2])},
    {"input_error_before_output_count", "[a, b, c] = KVX_OpenS(\"ANY\", \"ANY\", 1)",
     raised(kOpen, kOpen.typeMessages[2])},
    {"missing_string", "[h, err] = KVX_OpenS(\"ANY\", \"ANY\", missing)", raised(kOpen, messages::kMissingString)},
    {"non_ascii", "[h, err] = KVX_OpenS(\"ÄNY\", \"ANY\", \"ANY\")", raised(kOpen, messages::kNonAscii)},
    {"empty_string_array", "[h, err] = KVX_OpenS(strings(1, 0), \"ANY\", \"ANY\")",
     raised(kOpen, messages::kEmptyArray)},
};

const TranscriptCase kCloseCases[] = {
    {"good_call", "[h, err] = KVX_OpenS(\"ANY\", \"ANY\", \"ANY\");\nerr = KVX_Close(h)", "err =\n  int32\n   0\n"},
    {"no_output", "[h, err] = KVX_OpenS(\"ANY\", \"ANY\", \"ANY\");\nKVX_Close(h)", "ans =\n  int32\n   0\n"},
    {"closed_twice_is_data", "[h, err] = KVX_OpenS(\"ANY\", \"ANY\", \"ANY\");\nKVX_Close(h);\nerr = KVX_Close(h)",
     "err =\n  int32\n   1008\n"},
    {"first_element_only", "[h, err] = KVX_OpenS(\"ANY\", \"ANY\", \"ANY\");\nerr = KVX_Close([h 7])",
     "err =\n  int32\n   0\n"},
    {"no_inputs", "KVX_Close()", raised(kClose, kClose.countMessage)},
    {"two_inputs", "KVX_Close(1, 2)", raised(kClose, kClose.countMessage)},
    {"double_handle", "KVX_Close(1)", raised(kClose, kClose.typeMessages[0])},
    {"complex_handle", "KVX_Close(complex(int32(1), int32(0)))", raised(kClose, kClose.typeMessages[0])},
    {"char_handle", "KVX_Close('1')", raised(kClose, kClose.typeMessages[0])},
    {"two_outputs", "[a, b] = KVX_Close(int32(1))", raised(kClose, kClose.outputMessage)},
    {"empty_handle", "KVX_Close(int32([]))", raised(kClose, messages::kEmptyArray)},
};

const TranscriptCase kReadCases[] = {
    {"good_call", "[h, err] = KVX_OpenS(\"ANY\", \"ANY\", \"ANY\");\n[v, err] = KVX_eReadName(h, \"VIN1\")",
     "v =\n   -0.5000\nerr =\n  int32\n   0\n"},
    {"unknown_name_is_data", "[h, err] = KVX_OpenS(\"ANY\", \"ANY\", \"ANY\");\n[v, err] = KVX_eReadName(h, \"NOPE\")",
     "v =\n   NaN\nerr =\n  int32\n   1009\n"},
    {"closed_handle_is_data", "[v, err] = KVX_eReadName(int32(7), \"SERIAL\")",
     "v =\n   NaN\nerr =\n  int32\n   1008\n"},
    {"one_output", "[h, err] = KVX_OpenS(\"ANY\", \"ANY\", \"ANY\");\nv = KVX_eReadName(h, \"SERIAL\")",
     "v =\n    31000101\n"},
    {"no_output", "[h, err] = KVX_OpenS(\"ANY\", \"ANY\", \"ANY\");\nKVX_eReadName(h, \"FIRMWARE\")",
     "ans =\n    1.2500\n"},
    {"tilde_keeps_the_code", "[h, err] = KVX_OpenS(\"ANY\", \"ANY\", \"ANY\");\n[~, err] = KVX_eReadName(h, \"VOUT9\")",
     "err =\n  int32\n   1009\n"},
    {"three_outputs", "[a, b, c] = KVX_eReadName(int32(1), \"SERIAL\")", raised(kRead, kRead.outputMessage)},
    {"one_input", "[v, err] = KVX_eReadName(int32(1))", raised(kRead, kRead.countMessage)},
    {"three_inputs", "[v, err] = KVX_eReadName(int32(1), \"A\", \"B\")", raised(kRead, kRead.countMessage)},
    {"double_handle", "[v, err] = KVX_eReadName(1, \"SERIAL\")", raised(kRead, kRead.typeMessages[0])},
    {"char_name", "[v, err] = KVX_eReadName(int32(1), 'SERIAL')", raised(kRead, kRead.typeMessages[1])},
    {"missing_name", "[v, err] = KVX_eReadName(int32(1), missing)", raised(kRead, messages::kMissingString)},
    {"non_ascii_name", "[v, err] = KVX_eReadName(int32(1), \"SÉRIAL\")", raised(kRead, messages::kNonAscii)},
    {"empty_handle", "[v, err] = KVX_eReadName(int32([]), \"SERIAL\")", raised(kRead, messages::kEmptyArray)},
};

const TranscriptCase kWriteCases[] = {
    {"good_call",
     "[h, err] = KVX_OpenS(\"ANY\", \"ANY\", \"ANY\");\n"
     "[reported, err] = KVX_eWriteNames(h, int32(2), [\"VOUT0\" \"USER0\"], [2.5 -7])\n"
     "[v, err] = KVX_eReadName(h, \"USER0\")",
     "reported =\n  int32\n  -1\nerr =\n  int32\n   0\nv =\n    -7\nerr =\n  int32\n   0\n"},
    {"refused_pair_is_data",
     "[h, err] = KVX_OpenS(\"ANY\", \"ANY\", \"ANY\");\n"
     "[reported, err] = KVX_eWriteNames(h, int32(2), [\"USER0\" \"SERIAL\"], [1 2])",
     "reported =\n  int32\n   1\nerr =\n  int32\n   1010\n"},
    {"out_of_range_is_data",
     "[h, err] = KVX_OpenS(\"ANY\", \"ANY\", \"ANY\");\n"
     "[reported, err] = KVX_eWriteNames(h, int32(1), \"VOUT0\", NaN)",
     "reported =\n  int32\n   0\nerr =\n  int32\n   1011\n"},
    {"no_frames",
     "[h, err] = KVX_OpenS(\"ANY\", \"ANY\", \"ANY\");\n"
     "[reported, err] = KVX_eWriteNames(h, int32(0), strings(1, 0), [])",
     "reported =\n  int32\n  -1\nerr =\n  int32\n   0\n"},
    {"pairs_past_num_frames_are_not_read",
     "[h, err] = KVX_OpenS(\"ANY\", \"ANY\", \"ANY\");\n"
     "[reported, err] = KVX_eWriteNames(h, int32(1), [\"USER0\" missing], [4 5])\n"
     "[v, err] = KVX_eReadName(h, \"USER0\")",
     "reported =\n  int32\n  -1\nerr =\n  int32\n   0\nv =\n     4\nerr =\n  int32\n   0\n"},
    {"one_output",
     "[h, err] = KVX_OpenS(\"ANY\", \"ANY\", \"ANY\");\nreported = KVX_eWriteNames(h, int32(1), \"USER0\", 3)",
     "reported =\n  int32\n  -1\n"},
    {"no_output", "[h, err] = KVX_OpenS(\"ANY\", \"ANY\", \"ANY\");\nKVX_eWriteNames(h, int32(1), \"USER0\", 3)",
     "ans =\n  int32\n  -1\n"},
    {"three_outputs", "[a, b, c] = KVX_eWriteNames(int32(1), int32(1), \"USER0\", 1)",
     raised(kWrite, kWrite.outputMessage)},
    {"three_inputs", "[r, e] = KVX_eWriteNames(int32(1), int32(1), \"USER0\")", raised(kWrite, kWrite.countMessage)},
    {"double_handle", "[r, e] = KVX_eWriteNames(1, int32(1), \"USER0\", 1)", raised(kWrite, kWrite.typeMessages[0])},
    {"double_num_frames", "[r, e] = KVX_eWriteNames(int32(1), 1, \"USER0\", 1)",
     raised(kWrite, kWrite.typeMessages[1])},
    {"char_names", "[r, e] = KVX_eWriteNames(int32(1), int32(1), 'USER0', 1)", raised(kWrite, kWrite.typeMessages[2])},
    {"cell_names", "[r, e] = KVX_eWriteNames(int32(1), int32(1), {'USER0'}, 1)",
     raised(kWrite, kWrite.typeMessages[2])},
    {"integer_values", "[r, e] = KVX_eWriteNames(int32(1), int32(1), \"USER0\", int32(1))",
     raised(kWrite, kWrite.typeMessages[3])},
    {"complex_values", "[r, e] = KVX_eWriteNames(int32(1), int32(1), \"USER0\", complex(1, 0))",
     raised(kWrite, kWrite.typeMessages[3])},
    {"sparse_values", "[r, e] = KVX_eWriteNames(int32(1), int32(1), \"USER0\", sparse(1))",
     raised(kWrite, kWrite.typeMessages[3])},
    {"missing_name", "[r, e] = KVX_eWriteNames(int32(1), int32(2), [\"USER0\" missing], [4 5])",
     raised(kWrite, messages::kMissingString)},
    {"non_ascii_name", "[r, e] = KVX_eWriteNames(int32(1), int32(1), \"USÉR0\", 1)",
     raised(kWrite, messages::kNonAscii)},
    {"more_frames_than_pairs", "[r, e] = KVX_eWriteNames(int32(1), int32(3), [\"USER0\" \"VOUT0\"], [1 2 3])",
     raised(kWrite, messages::kBadIndex)},
    {"negative_frames", "[r, e] = KVX_eWriteNames(int32(1), int32(-1), \"USER0\", 1)",
     raised(kWrite, messages::kNegativeCount)},
};

const TranscriptCase kErrorTextCases[] = {
    {"good_call", "s = KVX_ErrorToString(int32(1009))", "s =\n    \"The unit has no value of that name\"\n"},
    {"no_output", "KVX_ErrorToString(int32(0))", "ans =\n    \"No error\"\n"},
    {"code_from_a_call", "[h, err] = KVX_OpenS(\"KX999\", \"ANY\", \"ANY\");\nKVX_ErrorToString(err)",
     "ans =\n    \"Unknown device type (use KX100, KX200 or ANY)\"\n"},
    {"unknown_code", "KVX_ErrorToString(int32(77))", "ans =\n    \"Unknown error code 77\"\n"},
    {"first_element_only", "class(KVX_ErrorToString(int32([1008 0])))", "ans =\n    'string'\n"},
    {"no_inputs", "KVX_ErrorToString()", raised(kErrorText, kErrorText.countMessage)},
    {"two_inputs", "KVX_ErrorToString(int32(1), int32(2))", raised(kErrorText, kErrorText.countMessage)},
    {"double_code", "KVX_ErrorToString(0)", raised(kErrorText, kErrorText.typeMessages[0])},
    {"string_code", "KVX_ErrorToString(\"0\")", raised(kErrorText, kErrorText.typeMessages[0])},
    {"two_outputs", "[a, b] = KVX_ErrorToString(int32(0))", raised(kErrorText, kErrorText.outputMessage)},
    {"empty_code", "KVX_ErrorToString(int32(zeros(1, 0)))", raised(kErrorText, messages::kEmptyArray)},
};

struct Deliverable {
    const char* name;
    const TranscriptCase* begin;
    const TranscriptCase* end;
};

const Deliverable kDeliverables[] = {
    {"KVX_OpenS", std::begin(kOpenCases), std::end(kOpenCases)},
    {"KVX_Close", std::begin(kCloseCases), std::end(kCloseCases)},
    {"KVX_eReadName", std::begin(kReadCases), std::end(kReadCases)},
    {"KVX_eWriteNames", std::begin(kWriteCases), std::end(kWriteCases)},
    {"KVX_ErrorToString", std::begin(kErrorTextCases), std::end(kErrorTextCases)},
};

TEST(DeliverableHelp, StartsWithTheH1LineAndListsEveryErrorRaised) {
    for (const Deliverable& deliverable : kDeliverables) {
        const std::string name = deliverable.name;
        const Transcript help = runMerged("help " + name);
        ASSERT_TRUE(help.ok) << help.text;
        EXPECT_EQ(help.text.rfind(name + "  ", 0), 0u) << help.text;
        // What a newcomer misses otherwise: messages count inputs from 0, and the example checks the code.
        EXPECT_NE(help.text.find("inputs are numbered from 0"), std::string::npos) << name;
        EXPECT_NE(help.text.find("if err ~= 0"), std::string::npos) << name;
        const std::string prefix = "Error using " + name + "\n";
        for (const TranscriptCase* c = deliverable.begin; c != deliverable.end; ++c) {
            const std::string transcript = c->transcript;
            const auto at = transcript.find(prefix);
            if (at == std::string::npos) {
                continue;
            }
            std::string message = transcript.substr(at + prefix.size());
            message = message.substr(0, message.find('\n'));
            // Errors of the host and the standard library are described, not quoted.
            if (message == "Can't index into an empty array" || message == "Array index is invalid") {
                EXPECT_NE(help.text.find("host's index error"), std::string::npos) << name;
            } else if (message == "std::bad_array_new_length") {
                EXPECT_NE(help.text.find("allocation error"), std::string::npos) << name;
            } else {
                EXPECT_NE(help.text.find(message), std::string::npos) << name << ": " << message;
            }
        }
    }
}

TEST(DeliverableHelp, ListsEveryRuleMessageOfTheTable) {
    for (const kvxtest::Deliverable d : kvxtest::allDeliverables()) {
        const kvxtest::DeliverableInfo& rules = kvxtest::info(d);
        const Transcript help = runMerged(std::string("help ") + rules.name);
        ASSERT_TRUE(help.ok) << help.text;
        std::vector<std::string> ruleMessages = rules.typeMessages;
        ruleMessages.push_back(rules.countMessage);
        ruleMessages.push_back(rules.outputMessage);
        for (const std::string& message : ruleMessages) {
            EXPECT_NE(help.text.find(message), std::string::npos) << rules.name << ": " << message;
        }
    }
}

TEST(DeliverableHelp, ContentsListsEveryDeliverableAndTheVersion) {
    const Transcript contents = runMerged("help");
    ASSERT_TRUE(contents.ok) << contents.text;
    EXPECT_NE(contents.text.find(std::string("\n Version ") + MEXRUN_TEST_VERSION + "\n"), std::string::npos)
        << contents.text;
    for (const char* name : {"KVX_OpenS", "KVX_Close", "KVX_eReadName", "KVX_eWriteNames", "KVX_ErrorToString"}) {
        EXPECT_NE(contents.text.find(std::string("   ") + name + " "), std::string::npos) << name;
    }
}

std::string caseName(const ::testing::TestParamInfo<TranscriptCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(KVX_OpenS, DeliverableTest, ::testing::ValuesIn(kOpenCases), caseName);
INSTANTIATE_TEST_SUITE_P(KVX_Close, DeliverableTest, ::testing::ValuesIn(kCloseCases), caseName);
INSTANTIATE_TEST_SUITE_P(KVX_eReadName, DeliverableTest, ::testing::ValuesIn(kReadCases), caseName);
INSTANTIATE_TEST_SUITE_P(KVX_eWriteNames, DeliverableTest, ::testing::ValuesIn(kWriteCases), caseName);
INSTANTIATE_TEST_SUITE_P(KVX_ErrorToString, DeliverableTest, ::testing::ValuesIn(kErrorTextCases), caseName);

}  // namespace
}  // namespace mexrun::testing
