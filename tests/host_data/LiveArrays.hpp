#pragma once

// A fixture whose every test must give back every array it made: the count of live arrays at its
// end is the one at its start.

#include <cstddef>

#include <gtest/gtest.h>

#include "MatlabDataArray.hpp"
#include "MatlabDataArray/detail/Access.hpp"

namespace kvxtest {

class LiveArraysTest : public ::testing::Test {
protected:
    void SetUp() override { before_ = matlab::data::detail::Access::liveArrays(); }
    void TearDown() override { EXPECT_EQ(matlab::data::detail::Access::liveArrays(), before_); }

    /// Arrays made since the test began and still live.
    std::size_t created() const { return matlab::data::detail::Access::liveArrays() - before_; }

    matlab::data::ArrayFactory factory_;

private:
    std::size_t before_ = 0;
};

}  // namespace kvxtest
