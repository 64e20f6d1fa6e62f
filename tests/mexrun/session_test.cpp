// Statements typed one after another, and the lifetime of loaded MEX files.

#include <gtest/gtest.h>
#if defined(_WIN32)
#include <windows.h>
#else
#include <link.h>
#endif

#include <sstream>
#include <string>

#include "Interpreter.hpp"
#include "KorvexMSim.hpp"
#include "mexhost/MexExtension.hpp"
#include "ScriptRunner.hpp"
#include "Session.hpp"

namespace mexrun::testing {
namespace {

TEST(Interactive, PromptsRunsEachStatementAndJoinsOpenLines) {
    std::ostringstream merged;
    std::istringstream input("x = [1 2\n3 4];\nnothing\ny = zeros(1, ...\n2)\nz = {1\n2}\nif\n");
    bool ok = true;
    {
        Interpreter interpreter(FunctionPath(testPath()), merged, merged);
        ok = runInteractive(interpreter, input, ">> ");
    }
    EXPECT_FALSE(ok);
    EXPECT_EQ(merged.str(),
              ">> >> Unrecognized function or variable 'nothing'.\n"
              ">> y =\n     0     0\n"
              ">> z =\n  2×1 cell array\n    {[1]}\n    {[2]}\n"
              ">> Error: Line: 1 Column: 1\nThe 'if' keyword is not supported by mexrun.\n"
              ">> \n");
}

TEST(Interactive, VariablesOfEarlierLinesAreNoCommands) {
    std::ostringstream merged;
    std::istringstream input("x = 3;\nx -1\n");
    {
        Interpreter interpreter(FunctionPath(testPath()), merged, merged);
        runInteractive(interpreter, input, "");
    }
    EXPECT_EQ(merged.str(), "Error: Line: 1 Column: 3\nThe '-' operator is not supported by mexrun.\n");
}

/// Whether the MEX file of function `name` is loaded in this process.
#if defined(_WIN32)
bool isMapped(const std::string& name) {
    return GetModuleHandleA((name + mexhost::kMexExtension).c_str()) != nullptr;
}
#else
bool isMapped(const std::string& name) {
    const std::string fileName = "/" + name + mexhost::kMexExtension;
    struct Search {
        std::string name;
        bool found = false;
    } search{fileName};
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            auto* s = static_cast<Search*>(data);
            const std::string path = info->dlpi_name == nullptr ? "" : info->dlpi_name;
            if (path.size() >= s->name.size() && path.compare(path.size() - s->name.size(), s->name.size(), s->name) == 0) {
                s->found = true;
            }
            return 0;
        },
        &search);
    return search.found;
}
#endif

TEST(MexFiles, StayLoadedForTheRunAndAreUnloadedAtItsEnd) {
    kvxsim::reset();
    std::ostringstream merged;
    ASSERT_FALSE(isMapped("KVX_ErrorToString"));
    {
        Interpreter interpreter(FunctionPath(testPath()), merged, merged);
        EXPECT_TRUE(runScript(interpreter, "a = KVX_ErrorToString(int32(0));", "t.m", false)) << merged.str();
        EXPECT_TRUE(isMapped("KVX_ErrorToString"));
        EXPECT_FALSE(isMapped("KVX_Close"));
        EXPECT_TRUE(runScript(interpreter, "b = KVX_ErrorToString(int32(1));", "t.m", false)) << merged.str();
        EXPECT_EQ(kvxsim::callCount(kvxsim::Function::ErrorToString), 2);
    }
    EXPECT_FALSE(isMapped("KVX_ErrorToString"));
}

}  // namespace
}  // namespace mexrun::testing
