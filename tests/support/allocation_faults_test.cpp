// The allocation-fault tool itself: it fails exactly the allocation chosen, in every form of
// operator new, and it sees the allocations of the host library and of a loaded MEX file.

#include <gtest/gtest.h>

#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include "AllocationFaults.hpp"
#include "KorvexMSim.hpp"
#include "MatlabDataArray.hpp"
#include "kit/Arrays.hpp"
#include "kit/Messages.hpp"
#include "kit/Paths.hpp"
#include "mexhost/MexFile.hpp"

namespace {

namespace allocations = kvxtest::allocations;
using kvxtest::Arrays;
using kvxtest::dbls;
using kvxtest::i32;
using matlab::data::MATLABString;

TEST(AllocationFaultsTest, FailsExactlyTheChosenAllocationOfEveryForm) {
    {
        allocations::FailureScope scope(1);
        void* first = ::operator new(16);
        EXPECT_FALSE(allocations::failureHappened());
        EXPECT_THROW(static_cast<void>(::operator new[](16)), std::bad_alloc);
        EXPECT_TRUE(allocations::failureHappened());
        void* third = ::operator new(16);  // one failure only
        ::operator delete(first);
        ::operator delete(third);
    }
    {
        allocations::FailureScope scope(0);
        EXPECT_EQ(::operator new(16, std::nothrow), nullptr);
    }
    {
        allocations::FailureScope scope(0);
        EXPECT_THROW(static_cast<void>(::operator new (64, std::align_val_t{64})), std::bad_alloc);
    }
    const std::int64_t before = allocations::live();
    void* aligned = ::operator new (100, std::align_val_t{256});
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(aligned) % 256, 0u);
    EXPECT_EQ(allocations::live(), before + 1);
    ::operator delete (aligned, std::align_val_t{256});
    EXPECT_EQ(allocations::live(), before);
}

TEST(AllocationFaultsTest, InterceptsTheHostLibraryAndTheMexFile) {
    // createCharArray runs inside libMatlabDataArray.
    const std::string text = "abc";
    matlab::data::ArrayFactory factory;
    {
        allocations::FailureScope scope(0);
        // The Data API reports its own failed allocations as its out-of-memory exception.
        EXPECT_THROW(static_cast<void>(factory.createCharArray(text)), matlab::OutOfMemoryException);
        EXPECT_TRUE(allocations::failureHappened());
    }

    // A call that stops at a missing name before the library: only the MEX file and the host run.
    // Its value array of 4096 doubles is the MEX file's own request.
    kvxsim::reset();
    mexhost::MexFile mex(kvxtest::deliverable("KVX_eWriteNames"));
    std::vector<MATLABString> names(4096, MATLABString(u"USER0"));
    names.back() = MATLABString();
    const Arrays inputs = {i32(1), i32(4096), kvxtest::strsOf(names), dbls(std::vector<double>(4096, 1.0))};
    allocations::resetLargest();
    const mexhost::CallRecord record = mex.callRaw(2, inputs, 2);
    EXPECT_EQ(record.message, kvxtest::messages::kMissingString);
    EXPECT_EQ(kvxsim::callCount(kvxsim::Function::WriteNames), 0);
    EXPECT_GE(allocations::largest(), 4096 * sizeof(double));
}

}  // namespace
