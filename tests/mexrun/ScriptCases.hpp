#pragma once

// The checks of a table of script cases: the name a case shows in test output, a script that
// must give its transcript and one that must fail with it, and the fixture of tables that need
// regular expressions.

#include <gtest/gtest.h>

#include <string>

#include "ScriptRunner.hpp"

namespace mexrun::testing {

/// Names a case's test after the case.
inline std::string caseName(const ::testing::TestParamInfo<ScriptCase>& info) { return info.param.name; }

/// The script runs without an error and gives the case's transcript.
void expectAnswer(const ScriptCase& c);

/// The script fails, and its transcript (the error) is the case's.
void expectRefusal(const ScriptCase& c);

/// Cases that need regular expressions: skipped in a build without them.
class RegexCase : public ::testing::TestWithParam<ScriptCase> {
protected:
    void SetUp() override;
};

}  // namespace mexrun::testing
