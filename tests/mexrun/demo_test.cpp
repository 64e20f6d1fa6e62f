// The demo script, run as a user runs it, against its golden transcript.

#include <gtest/gtest.h>

#include <string>

#include "Program.hpp"

namespace mexrun::testing {
namespace {

TEST(Demo, PrintsItsGoldenTranscript) {
    const std::string examples = MEXRUN_TEST_EXAMPLES_DIR;
    const ProgramRun run = runProgram({examples + "/demo.m"}, "", true);
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.out, readFile(examples + "/demo.transcript"));
}

}  // namespace
}  // namespace mexrun::testing
