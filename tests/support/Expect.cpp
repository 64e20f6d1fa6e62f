#include "Expect.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace kvxtest {

mexhost::MatlabError errorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const mexhost::MatlabError& error) {
        return error;
    }
    ADD_FAILURE() << "the call succeeded; an error was expected";
    return mexhost::MatlabError("<no error>", "");
}

void expectRejected(mexhost::MexFile& mex, const std::vector<RejectedCall>& cases) {
    for (const RejectedCall& c : cases) {
        SCOPED_TRACE(c.what);
        const mexhost::CallRecord record =
            mex.callRaw(c.nargout, c.inputs, static_cast<std::size_t>(std::max(c.nargout, 1)));
        EXPECT_TRUE(record.failed);
        EXPECT_EQ(record.message, c.message);
        EXPECT_EQ(record.identifier, "");
        EXPECT_FALSE(record.outputsHanded);
    }
}

}  // namespace kvxtest
