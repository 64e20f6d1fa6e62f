// KVX_eWriteNames under allocation failure: every allocation of a call fails in turn and each run must
// end with a clean MATLAB error that releases everything. Also the allocation-fault tool itself, and
// the memory a huge NumFrames costs.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdint>
#include <limits>
#include <new>
#include <string>
#include <vector>

#include "AllocationFaults.hpp"
#include "KorvexM.h"
#include "KorvexMSim.hpp"
#include "MatlabDataArray/detail/Access.hpp"
#include "MexTesting.hpp"

namespace {

namespace allocations = kvxtest::allocations;
using kvxtest::Arrays;
using kvxtest::dbls;
using kvxtest::i32;
using kvxtest::str;
using kvxtest::strs;
using matlab::data::MATLABString;

// Longer than any short-string buffer, so converting it needs a block of its own.
const std::u16string kLongName = u"A_REGISTER_NAME_LONG_ENOUGH_FOR_A_HEAP_BLOCK";

// What an allocation that fails inside the Data API ends a call with.
constexpr const char* kDataApiOutOfMemory = "Not enough memory available to support the request";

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
        EXPECT_THROW(static_cast<void>(::operator new(64, std::align_val_t{64})), std::bad_alloc);
    }
    const std::int64_t before = allocations::live();
    void* aligned = ::operator new(100, std::align_val_t{256});
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(aligned) % 256, 0u);
    EXPECT_EQ(allocations::live(), before + 1);
    ::operator delete(aligned, std::align_val_t{256});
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
    EXPECT_EQ(record.message, "Missing string");
    EXPECT_EQ(kvxsim::callCount(kvxsim::Function::WriteNames), 0);
    EXPECT_GE(allocations::largest(), 4096 * sizeof(double));
}

class WriteNamesAllocationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // One full call first, so that every lazily made object of the host and the bench exists.
        prepareBench();
        mex.call(2, goodCall());
        prepareBench();
    }

    /// Power-on bench with one open unit: the same state, and the same live blocks, every time.
    void prepareBench() {
        kvxsim::reset();
        ASSERT_EQ(::KVX_OpenS("KX200", "USB", "ANY", &handle), KVX_NOERROR);
    }

    /// Three pairs, one name long enough to need a block of its own.
    Arrays goodCall() const {
        return {i32(handle), i32(3), strs({u"USER0", kLongName, u"VOUT1"}), dbls({1.5, -2.5, 3})};
    }

    /// The next write takes every pair: the bench has no value of the long name.
    static void acceptNextWrite() {
        kvxsim::injectNext(kvxsim::Function::WriteNames, {KVX_NOERROR, std::nullopt, std::nullopt, -1, std::nullopt});
    }

    int libraryCalls() const { return kvxsim::callCount(kvxsim::Function::WriteNames); }

    struct Outcome {
        std::string message;  ///< empty when the call succeeded
        int libraryCalls = 0;
    };

    /// Runs `inputs` with `slots` output slots and expects that, once the record is gone and the bench
    /// is back at power-on, the call has left no block and no host array behind.
    Outcome runWithoutLeaks(const Arrays& inputs, std::size_t slots) {
        Outcome outcome;
        outcome.message.reserve(128);  // before the count, so that keeping the message costs no block
        const std::int64_t blocks = allocations::live();
        const std::size_t arrays = matlab::data::detail::Access::liveArrays();
        {
            const mexhost::CallRecord record = mex.callRaw(2, inputs, slots);
            outcome.message = record.message;
        }
        outcome.libraryCalls = libraryCalls();
        prepareBench();
        EXPECT_EQ(allocations::live(), blocks);
        EXPECT_EQ(matlab::data::detail::Access::liveArrays(), arrays);
        return outcome;
    }

    std::int32_t handle = 0;
    mexhost::MexFile mex{kvxtest::deliverable("KVX_eWriteNames")};
};

TEST_F(WriteNamesAllocationTest, EveryWayOutReleasesItsBuffers) {
    const std::int32_t h = handle;
    const struct {
        const char* what;
        Arrays inputs;
        std::size_t slots;
        std::string message;
        int libraryCalls;
    } cases[] = {
        {"good call", goodCall(), 2, "", 1},
        {"negative NumFrames", {i32(h), i32(-3), strs({kLongName}), dbls({1})}, 2, "std::bad_array_new_length", 0},
        {"missing name at pair 2", {i32(h), i32(3), strs({kLongName, kLongName, MATLABString()}), dbls({1, 2, 3})},
         2, "Missing string", 0},
        {"non-ASCII name at pair 1", {i32(h), i32(2), strs({kLongName, u"\u00e9"}), dbls({1, 2})}, 2,
         "Input data can only contain ASCII characters", 0},
        {"value missing at pair 1", {i32(h), i32(2), strs({kLongName, kLongName}), dbls({1})}, 2,
         "Array index is invalid", 0},
        {"store into a missing slot", goodCall(), 1, "ArgumentList index out of range.", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome outcome = runWithoutLeaks(c.inputs, c.slots);
        EXPECT_EQ(outcome.message, c.message);
        EXPECT_EQ(outcome.libraryCalls, c.libraryCalls);
    }
}

TEST_F(WriteNamesAllocationTest, EachAllocationOfAGoodCallFailsInTurnWithACleanError) {
    constexpr std::uint64_t kGiveUp = 10000;
    int beforeLibrary = 0;
    int afterLibrary = 0;
    int insideLibrary = 0;
    int hostRuns = 0;
    std::uint64_t n = 0;
    for (;; ++n) {
        ASSERT_LT(n, kGiveUp) << "the call never completed";
        SCOPED_TRACE("allocation " + std::to_string(n) + " fails");
        const Arrays inputs = goodCall();
        acceptNextWrite();
        const std::int64_t blocks = allocations::live();
        const std::size_t arrays = matlab::data::detail::Access::liveArrays();

        bool failed = false;
        bool hostFailed = false;
        std::string message;
        std::string identifier;
        bool outputsHanded = false;
        Arrays slots;
        {
            allocations::FailureScope scope(n);
            try {
                mexhost::CallRecord record = mex.callRaw(2, inputs, 2);
                failed = record.failed;
                message = std::move(record.message);
                identifier = std::move(record.identifier);
                outputsHanded = record.outputsHanded;
                slots = std::move(record.slots);
            } catch (const std::bad_alloc&) {
                hostFailed = true;  // the loader's own bookkeeping, before the MEX file runs
            }
        }
        const bool injected = allocations::failureHappened();
        const bool libraryCalled = libraryCalls() == 1;

        if (!injected) {
            // Past the last allocation: the call completes as without the tool.
            ASSERT_FALSE(failed) << message;
            ASSERT_EQ(slots.size(), 2u);
            EXPECT_EQ(kvxtest::int32Of(slots[0]), -1);
            EXPECT_EQ(kvxtest::int32Of(slots[1]), KVX_NOERROR);
            EXPECT_EQ(kvxsim::lastWrite().names.size(), 3u);
        } else if (hostFailed) {
            EXPECT_FALSE(libraryCalled);
            ++hostRuns;
        } else if (!libraryCalled) {
            EXPECT_TRUE(failed);
            EXPECT_TRUE(message == "std::bad_alloc" || message == kDataApiOutOfMemory) << message;
            EXPECT_EQ(identifier, "");
            EXPECT_FALSE(outputsHanded);
            ++beforeLibrary;
        } else if (failed) {
            EXPECT_TRUE(message == "std::bad_alloc" || message == kDataApiOutOfMemory) << message;
            EXPECT_EQ(identifier, "");
            ++afterLibrary;
        } else {
            // The bench itself ran out while recording the call and says so as data.
            ASSERT_EQ(slots.size(), 2u);
            EXPECT_EQ(kvxtest::int32Of(slots[1]), KVX_ERR_INTERNAL);
            ++insideLibrary;
        }

        slots = Arrays();
        std::string().swap(message);  // a long message holds a block of its own
        prepareBench();
        EXPECT_EQ(allocations::live(), blocks) << "blocks left behind";
        EXPECT_EQ(matlab::data::detail::Access::liveArrays(), arrays) << "host arrays left behind";
        if (!injected) {
            break;
        }
    }
    EXPECT_GT(beforeLibrary, 0);
    EXPECT_GT(afterLibrary, 0);
    EXPECT_GT(insideLibrary, 0);
    RecordProperty("allocations", static_cast<int>(n));
    RecordProperty("failedInTheLoader", hostRuns);
}

TEST_F(WriteNamesAllocationTest, HugeNumFramesWithShortInputsCostsNoMemory) {
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    allocations::resetLargest();
    const Outcome outcome = runWithoutLeaks(
        {i32(handle), i32(std::numeric_limits<std::int32_t>::max()), str(u"USER0"), kvxtest::dbl(1)}, 2);
    const std::size_t largest = allocations::largest();
    rusage after{};
    getrusage(RUSAGE_SELF, &after);

    EXPECT_EQ(outcome.message, "Array index is invalid");
    EXPECT_EQ(outcome.libraryCalls, 0);
    EXPECT_LT(largest, 4096u) << "no buffer is sized by NumFrames";
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 16L * 1024) << "peak resident set grew, in KiB";
}

}  // namespace
