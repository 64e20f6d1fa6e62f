#pragma once

// GoogleTest checks of calls that drive built MEX files through the stand-in loader. The makers,
// readers and rules they use are the test kit's (kit/).

#include <functional>
#include <string>
#include <vector>

#include "kit/Arrays.hpp"
#include "mexhost/MatlabError.hpp"
#include "mexhost/MexFile.hpp"

namespace kvxtest {

/// The error a call ends with; fails the test when the call succeeds.
mexhost::MatlabError errorOf(const std::function<void()>& call);

/// One call that a rule or a conversion refuses, with the message it must end with.
struct RejectedCall {
    std::string what;
    Arrays inputs;
    int nargout;
    std::string message;
};

/// Runs each case with max(nargout, 1) slots and checks that it fails with its message, an empty
/// identifier and no output handed back.
void expectRejected(mexhost::MexFile& mex, const std::vector<RejectedCall>& cases);

}  // namespace kvxtest
