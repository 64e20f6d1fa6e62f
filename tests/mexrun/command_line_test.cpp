// The program as a user runs it: -e, script files, standard input, exit statuses, the two
// output streams and the function path options.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Program.hpp"

namespace mexrun::testing {
namespace {

TEST(CommandLine, RunsStatementsGivenWithE) {
    const ProgramRun run = runProgram({"-e", "x = int32(5), y = 'a';"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "x =\n\n  int32\n\n   5\n\n");  // format loose, as MATLAB starts
    EXPECT_EQ(run.err, "");
}

TEST(CommandLine, FirstErrorEndsTheRunWithStatusOne) {
    const ProgramRun run = runProgram({"-e", "a = 1\nb = nothing\nc = 3"}, "", true);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "a =\n\n     1\n\nUnrecognized function or variable 'nothing'.\n");
}

TEST(CommandLine, KeepGoingRunsEveryStatementAndKeepsTheOrder) {
    const ProgramRun run = runProgram({"--keep-going", "-e", "a = 1\nKVX_Close(1)\nc = 3\nd = ("}, "", true);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out,
              "a =\n\n     1\n\nError using KVX_Close\nKVX_Close: Input 0 (handle) must be a noncomplex int32\n"
              "c =\n\n     3\n\nError: Line: 4 Column: 6\nExpression or statement is incomplete.\n");
}

TEST(CommandLine, ErrorsGoToStandardError) {
    const ProgramRun run = runProgram({"--keep-going", "-e", "a = 1\nnothing"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "a =\n\n     1\n\n");
    EXPECT_EQ(run.err, "Unrecognized function or variable 'nothing'.\n");
}

TEST(CommandLine, RunsAScriptFileAndNamesItInSyntaxErrors) {
    const std::string folder = makeTempFolder();
    writeFile(folder + "/good.m", "% a script\nx = \"ok\"\n");
    writeFile(folder + "/bad.m", "x = 1\ny = [1 2\n");
    const ProgramRun good = runProgram({folder + "/good.m"});
    EXPECT_EQ(good.status, 0) << good.err;
    EXPECT_EQ(good.out, "x =\n\n    \"ok\"\n\n");
    const ProgramRun bad = runProgram({folder + "/bad.m"}, "", true);
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.out, "Error: File: bad.m Line: 2 Column: 5\nUnbalanced or unexpected parenthesis or bracket.\n");
}

TEST(CommandLine, RunsAScriptAndFindsFunctionsInFoldersNamedWithSpacesAndNonAsciiLetters) {
    const std::string folder = makeTempFolder() + "/scripts \u00c5 \u03a9";
    const std::string functions = folder + "/functions \u00df";
    std::filesystem::create_directories(std::filesystem::u8path(functions));
    writeFile(folder + "/run.m", "help helper\n");
    writeFile(functions + "/helper.m", "%helper  a help text beside it\n");
    const ProgramRun run = runProgram({"--path", functions, folder + "/run.m"}, "", true);
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.out, "helper  a help text beside it\n");
}

TEST(CommandLine, ReadsAScriptFromStandardInput) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{}, std::vector<std::string>{"-"}}) {
        const ProgramRun run = runProgram(args, "x = [1 ...\n 2]\ny = x;\n");
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, "x =\n\n     1     2\n\n");  // no prompt when the input is no terminal
    }
}

TEST(CommandLine, BadCommandLinesExitWithStatusTwo) {
    const std::vector<std::vector<std::string>> cases = {
        {"--frobnicate"}, {"-e"}, {"--path"}, {"-e", "x = 1", "script.m"}, {"a.m", "b.m"}};
    for (const auto& args : cases) {
        const ProgramRun run = runProgram(args);
        EXPECT_EQ(run.status, 2) << args.front();
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("Usage: mexrun"), std::string::npos) << run.err;
    }
    const ProgramRun missing = runProgram({"no-such-script.m"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err, "mexrun: cannot open no-such-script.m\n");
}

TEST(CommandLine, ExitStatusComesFromExitAndErrors) {
    const std::string folder = makeTempFolder();
    writeFile(folder + "/inner.m", "disp(\"in\")\nx = [1 2 3];\ny = x(4);\n");
    writeFile(folder + "/outer.m", "% calls inner\ninner\ndisp(\"not reached\")\n");
    const ProgramRun nested = runProgram({folder + "/outer.m"});
    EXPECT_EQ(nested.status, 1);
    EXPECT_EQ(nested.out, "in\n");
    EXPECT_EQ(nested.err, "Index exceeds the number of array elements. Index must not exceed 3.\n\n"
                          "Error in inner (line 3)\ny = x(4);\n\nError in outer (line 2)\ninner\n");
    writeFile(folder + "/runner.m", "run(\"inner.m\")\n");
    const ProgramRun ran = runProgram({folder + "/runner.m"});
    EXPECT_EQ(ran.status, 1);
    EXPECT_EQ(ran.err.substr(ran.err.rfind("Error in")), "Error in runner (line 1)\nrun(\"inner.m\")\n");
    writeFile(folder + "/itself.m", "itself\n");
    const ProgramRun recursion = runProgram({folder + "/itself.m"});
    EXPECT_EQ(recursion.status, 1);
    EXPECT_EQ(recursion.err.rfind("Maximum recursion limit of 500 reached.", 0), 0u) << recursion.err.substr(0, 200);
    EXPECT_EQ(runProgram({"-e", "disp(1); exit(7); disp(2)"}).status, 7);
    EXPECT_EQ(runProgram({"-e", "quit"}).status, 0);
}

TEST(CommandLine, NameWithoutExtensionRunsTheScriptAndAByteOrderMarkIsSkipped) {
    const std::string folder = makeTempFolder();
    writeFile(folder + "/mine.m", "\xEF\xBB\xBF"
                                  "disp(\"mine\")\n");
    const ProgramRun run = runProgram({folder + "/mine"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "mine\n");
}

TEST(CommandLine, FolderAsScriptIsRefusedWithStatusTwo) {
    const std::string folder = makeTempFolder();
    const ProgramRun run = runProgram({folder});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "mexrun: " + folder + " is a folder\n");
}

#if !defined(_WIN32)
TEST(CommandLine, OutputThatCannotBeWrittenEndsWithStatusTwo) {
    const ProgramRun full = runProgramTo({"-e", "for k = 1:100000, disp(k), end"}, "/dev/full");
    EXPECT_EQ(full.status, 2);
    EXPECT_EQ(full.err, "mexrun: cannot write the output: No space left on device\n");
}
#endif

TEST(CommandLine, VersionComesFromTheProject) {
    const ProgramRun run = runProgram({"--version"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "mexrun " MEXRUN_TEST_VERSION "\n");
}

TEST(CommandLine, BenchOptionSetsTheSimulatedLibrarysFile) {
    const ProgramRun set = runProgram({"--bench", "my-bench.toml", "-e", "disp(getenv(\"KORVEXM_SIM_BENCH\"))"});
    EXPECT_EQ(set.status, 0) << set.err;
    EXPECT_EQ(set.out, "my-bench.toml\n");
    const ProgramRun unset = runProgram({"-e", "disp(getenv(\"KORVEXM_SIM_BENCH\"))"});
    EXPECT_EQ(unset.out, "\n");
    EXPECT_EQ(runProgram({"--bench"}).status, 2);
}

TEST(CommandLine, HelpOptionPrintsUsage) {
    const ProgramRun run = runProgram({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.rfind("Usage: mexrun", 0), 0u);
}

TEST(FunctionPath, BuildTreeFoldersAreSearchedByDefault) {
    const ProgramRun run = runProgram({"-e", "s = KVX_ErrorToString(int32(0)); disp(s); help KVX_Close"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.rfind("No error\nKVX_Close  Close a device connection.\n", 0), 0u) << run.out;
}

TEST(FunctionPath, PathOptionAndAddpathPutFoldersFirst) {
    const std::string first = makeTempFolder();
    const std::string second = makeTempFolder();
    writeFile(first + "/topic.m", "%TOPIC  from the first folder\n");
    writeFile(second + "/topic.m", "%TOPIC  from the second folder\n");
    writeFile(second + "/other.m",
              "function other\n%OTHER  only in the second folder\n%   More text.\nx = 1;\n% not help\n");

    const ProgramRun option = runProgram({"--path", first, "--path", second, "-e", "help topic\nhelp other"});
    EXPECT_EQ(option.status, 0) << option.err;
    EXPECT_EQ(option.out, "TOPIC  from the first folder\nOTHER  only in the second folder\n   More text.\n");

    const ProgramRun added =
        runProgram({"-e", "addpath('" + second + "')\nhelp topic\naddpath " + first + "\nhelp topic"});
    EXPECT_EQ(added.status, 0) << added.err;
    EXPECT_EQ(added.out, "TOPIC  from the second folder\nTOPIC  from the first folder\n");

    const ProgramRun absent = runProgram({"-e", "addpath('" + first + "/none')"});
    EXPECT_EQ(absent.status, 0);
    EXPECT_EQ(absent.err, "Warning: Name is nonexistent or not a directory: " + first + "/none\n");

    const ProgramRun missing = runProgram({"--path", first + "/none", "-e", "disp(1)"});
    EXPECT_EQ(missing.status, 0);
    EXPECT_EQ(missing.out, "     1\n");
    EXPECT_EQ(missing.err, "Warning: Name is nonexistent or not a directory: " + first + "/none\n");
}

}  // namespace
}  // namespace mexrun::testing
