#include "ScriptRunner.hpp"

#include <filesystem>
#include <sstream>

#include "kit/Paths.hpp"
#include "mexrun/interp/Interpreter.hpp"
#include "mexrun/session/Session.hpp"

namespace mexrun::testing {

namespace {

Transcript runMergedOn(const std::vector<std::string>& path, const std::string& script, bool keepGoing,
                       const std::string& fileName) {
    std::ostringstream merged;
    Transcript result;
    {
        Interpreter interpreter(FunctionPath(path), merged, merged);
        interpreter.setFormat(DisplayFormat{true, false});
        result.ok = runScript(interpreter, script, fileName, keepGoing);
    }
    result.text = merged.str();
    return result;
}

}  // namespace

std::vector<std::string> testPath() { return {MEXRUN_TEST_MEX_DIR, MEXRUN_TEST_HELP_DIR}; }

Transcript runMerged(const std::string& script, bool keepGoing, const std::string& fileName) {
    return runMergedOn(testPath(), script, keepGoing, fileName);
}

Transcript runWithTestMex(const std::string& mexName, const std::string& script) {
    const std::string folder = std::filesystem::path(kvxtest::testMex(mexName)).parent_path().string();
    return runMergedOn({folder}, script, false, "");
}

SplitTranscript runSplit(const std::string& script, bool keepGoing) {
    std::ostringstream out;
    std::ostringstream err;
    SplitTranscript result;
    {
        Interpreter interpreter(FunctionPath(testPath()), out, err);
        interpreter.setFormat(DisplayFormat{true, false});
        result.ok = runScript(interpreter, script, "", keepGoing);
    }
    result.out = out.str();
    result.err = err.str();
    return result;
}

}  // namespace mexrun::testing
