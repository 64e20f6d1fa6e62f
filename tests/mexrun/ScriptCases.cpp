#include "ScriptCases.hpp"

#include "mexrun/regex/Regex.hpp"

namespace mexrun::testing {

void expectAnswer(const ScriptCase& c) {
    const Transcript result = runMerged(c.script);
    EXPECT_TRUE(result.ok) << result.text;
    EXPECT_EQ(result.text, c.transcript) << c.script;
}

void expectRefusal(const ScriptCase& c) {
    const Transcript result = runMerged(c.script);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.text, c.transcript) << c.script;
}

void RegexCase::SetUp() {
    if (!regexSupported()) {
        GTEST_SKIP() << "this build has no regular expressions";
    }
}

}  // namespace mexrun::testing
