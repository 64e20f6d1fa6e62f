#pragma once

// Runs scripts in the test process, against the built MEX files and the toolbox's help texts.

#include <ostream>
#include <string>
#include <vector>

namespace mexrun::testing {

struct Transcript {
    std::string text;  // standard output and standard error, merged in the order written
    bool ok = false;   // no statement failed
};

struct SplitTranscript {
    std::string out;
    std::string err;
    bool ok = false;
};

/// The folders a test run searches: the built MEX files, then the help texts.
std::vector<std::string> testPath();

/// Runs a script in format compact, so that the tables show layouts without blank lines (the
/// loose format has tables of its own).
/// fileName ("t.m") names the script in errors; without one, it runs as statements given on the
/// command line, whose errors show no "Error in" lines.
Transcript runMerged(const std::string& script, bool keepGoing = false, const std::string& fileName = "");
SplitTranscript runSplit(const std::string& script, bool keepGoing = false);

/// Runs a script as runMerged does, with only the folder of the test MEX file mexName on the path.
Transcript runWithTestMex(const std::string& mexName, const std::string& script);

/// One script with the transcript it must give.
struct ScriptCase {
    const char* name;
    const char* script;
    const char* transcript;
};

/// Names a case in test output.
inline void PrintTo(const ScriptCase& c, std::ostream* out) { *out << c.name; }

}  // namespace mexrun::testing
