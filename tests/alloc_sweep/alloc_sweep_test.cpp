// Every allocation of a call, failed in turn, first to last, for each of the five deliverables:
// each failure ends the call with a clean MATLAB error and no output, leaks nothing, and reaches
// the library only if the failing allocation comes after the library call. The library itself
// absorbs a failure of its own (it answers KVX_ERR_INTERNAL and writes no text).

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <functional>
#include <iostream>
#include <limits>
#include <string>

#include "AllocationFaults.hpp"
#include "KorvexM.h"
#include "KorvexMSim.hpp"
#include "MatlabDataArray/detail/Access.hpp"
#include "kit/Arrays.hpp"
#include "kit/Deliverables.hpp"
#include "kit/Messages.hpp"
#include "kit/Paths.hpp"
#include "kit/Slots.hpp"
#include "mexhost/MexFile.hpp"

namespace {

namespace allocations = kvxtest::allocations;
namespace messages = kvxtest::messages;
using kvxtest::Arrays;
using kvxtest::dbls;
using kvxtest::i32;
using kvxtest::str;
using kvxtest::strs;
using matlab::data::ArrayType;
using matlab::data::MATLABString;

// What an allocation that fails inside the Data API ends a call with; our own allocations end it
// with "std::bad_alloc".
constexpr const char* kDataApiOutOfMemory = "Not enough memory available to support the request";

struct SweptCall {
    const char* what;
    const char* deliverable;
    bool needsHandle;
    std::function<Arrays(std::int32_t handle)> inputs;
    int nargout;
    std::size_t codeSlot;           ///< the slot of the library's code; npos for the error text
    std::string refusal;            ///< empty for a good call; else the rule message the call ends with
    bool libraryAllocates = false;  ///< the simulated library allocates while recording this call
};

constexpr std::size_t kTextResult = static_cast<std::size_t>(-1);

void PrintTo(const SweptCall& c, std::ostream* out) { *out << c.what; }

std::int32_t openUnit() {
    std::int32_t handle = 0;
    EXPECT_EQ(::KVX_OpenS("KX200", "USB", "ANY", &handle), KVX_NOERROR);
    return handle;
}

/// One call on a power-on bench, with the given allocation failed (none when `fail` is negative).
/// The call is prepared first, so every allocation counted is one of the call itself.
struct Attempt {
    mexhost::CallRecord outcome;
    bool libraryCalled = false;
    bool failureHappened = false;
};

mexhost::PreparedCall prepared(mexhost::MexFile& mex, const SweptCall& c) {
    const std::int32_t handle = c.needsHandle ? openUnit() : 0;
    return mex.prepare(c.nargout, c.inputs(handle), static_cast<std::size_t>(std::max(c.nargout, 1)));
}

void attempt(mexhost::MexFile& mex, const SweptCall& c, long long fail, Attempt& result) {
    mexhost::PreparedCall call = prepared(mex, c);
    const int before = kvxsim::totalCalls();
    if (fail >= 0) {
        allocations::FailureScope scope(static_cast<std::uint64_t>(fail));
        mex.run(call);
        result.failureHappened = allocations::failureHappened();
    } else {
        mex.run(call);
    }
    result.libraryCalled = kvxsim::totalCalls() > before;
    result.outcome = std::move(call.record);
}

std::uint64_t allocationsOf(mexhost::MexFile& mex, const SweptCall& c) {
    kvxsim::reset();
    mexhost::PreparedCall call = prepared(mex, c);
    const std::uint64_t before = allocations::count();
    mex.run(call);
    const std::uint64_t made = allocations::count() - before;
    EXPECT_EQ(call.record.failed, !c.refusal.empty()) << call.record.message;
    return made;
}

/// A call that went on although an allocation failed: only the library may have absorbed it.
void expectAbsorbedByLibrary(const SweptCall& c, const Attempt& a) {
    EXPECT_TRUE(a.libraryCalled) << "a failed allocation was swallowed before the library call";
    ASSERT_TRUE(a.outcome.outputsHanded);
    const matlab::data::Array& result = a.outcome.slots[c.codeSlot == kTextResult ? 0 : c.codeSlot];
    if (c.codeSlot == kTextResult) {
        EXPECT_EQ(kvxtest::textOf(result), u"") << "the library wrote a text although it failed";
    } else {
        EXPECT_EQ(kvxtest::int32Of(result), KVX_ERR_INTERNAL)
            << "a failed allocation was swallowed: the call went on, and not on the library's word";
    }
}

class AllocationSweep : public ::testing::TestWithParam<SweptCall> {};

TEST_P(AllocationSweep, EachAllocationFailedInTurnEndsCleanly) {
    const SweptCall& c = GetParam();
    mexhost::MexFile mex(kvxtest::deliverable(c.deliverable));
    {
        Attempt warmUp;  // first-use initialisation is not a leak of the first failed call
        kvxsim::reset();
        attempt(mex, c, -1, warmUp);
    }
    const std::uint64_t total = allocationsOf(mex, c);
    ASSERT_GT(total, 0u);

    long long firstReachingLibrary = -1;
    int failedBeforeLibrary = 0;
    int failedAfterLibrary = 0;
    int absorbedByLibrary = 0;
    for (std::uint64_t k = 0; k < total; ++k) {
        SCOPED_TRACE("allocation " + std::to_string(k) + " of " + std::to_string(total) + " failed");
        kvxsim::reset();
        const std::int64_t blocksBefore = allocations::live();
        const std::size_t arraysBefore = matlab::data::detail::Access::liveArrays();
        {
            Attempt a;
            attempt(mex, c, static_cast<long long>(k), a);
            EXPECT_TRUE(a.failureHappened);
            if (a.libraryCalled && firstReachingLibrary < 0) {
                firstReachingLibrary = static_cast<long long>(k);
            }
            EXPECT_EQ(a.libraryCalled, firstReachingLibrary >= 0)
                << "the library call must come after a fixed number of allocations";
            if (!c.refusal.empty()) {
                EXPECT_FALSE(a.libraryCalled) << "a refused call reached the library";
            }
            if (a.outcome.failed) {
                const std::string message = a.outcome.message;
                EXPECT_TRUE(message == "std::bad_alloc" || message == kDataApiOutOfMemory || message == c.refusal)
                    << message;
                EXPECT_EQ(a.outcome.identifier, "");
                EXPECT_FALSE(a.outcome.outputsHanded);
                ++(a.libraryCalled ? failedAfterLibrary : failedBeforeLibrary);
            } else {
                EXPECT_TRUE(c.refusal.empty()) << "a refused call succeeded";
                expectAbsorbedByLibrary(c, a);
                ++absorbedByLibrary;
            }
        }
        kvxsim::reset();
        EXPECT_EQ(allocations::live(), blocksBefore) << "blocks leaked";
        EXPECT_EQ(matlab::data::detail::Access::liveArrays(), arraysBefore) << "arrays leaked";
    }
    if (c.refusal.empty()) {
        EXPECT_GT(firstReachingLibrary, 0) << "no allocation failure came before the library call";
        EXPECT_GT(failedBeforeLibrary, 0);
        EXPECT_GT(failedAfterLibrary, 0) << "storing the results allocates, and a failure there ends the call";
    }
    if (c.libraryAllocates) {
        EXPECT_GT(absorbedByLibrary, 0) << "the library's own allocations fail too, and it answers as data";
    }

    // The function object is unharmed: the same call still works.
    kvxsim::reset();
    Attempt after;
    attempt(mex, c, -1, after);
    EXPECT_EQ(after.outcome.failed, !c.refusal.empty()) << after.outcome.message;
    std::cout << c.what << ": " << total << " allocations swept; "
              << (firstReachingLibrary < 0
                      ? std::string("the library never reached")
                      : "the library reached from allocation " + std::to_string(firstReachingLibrary) + " on")
              << "; " << failedBeforeLibrary << " failed the call before it, " << failedAfterLibrary << " after it, "
              << absorbedByLibrary << " were absorbed by the library\n";
}

Arrays writeInputs(std::int32_t h) {
    // A name longer than the short-string buffer, so its copy is an allocation of its own.
    return {i32(h), i32(3), kvxtest::strs({u"USER1", u"VOUT1", u"A_NAME_THE_UNIT_DOES_NOT_CARRY"}),
            kvxtest::dbls({1.5, 2.5, 3.5})};
}

const SweptCall kCalls[] = {
    {"open", "KVX_OpenS", false,
     [](std::int32_t) {
         return Arrays{kvxtest::str(u"KX100"), kvxtest::str(u"ANY"), kvxtest::str(u"31000101")};
     },
     2, 1, "", true},
    {"close", "KVX_Close", true, [](std::int32_t h) { return Arrays{kvxtest::i32(h)}; }, 1, 0, ""},
    {"read", "KVX_eReadName", true,
     [](std::int32_t h) {
         return Arrays{kvxtest::i32(h), kvxtest::str(u"FIRMWARE")};
     },
     2, 1, ""},
    {"write", "KVX_eWriteNames", true, writeInputs, 2, 1, "", true},
    {"error_text", "KVX_ErrorToString", false, [](std::int32_t) { return Arrays{kvxtest::i32(KVX_ERR_UNKNOWN_NAME)}; },
     1, kTextResult, ""},
    // The argument-error path through the host's error function allocates as well.
    {"open_refused", "KVX_OpenS", false,
     [](std::int32_t) {
         return Arrays{kvxtest::str(u"ANY"), kvxtest::chars("ANY"), kvxtest::str(u"ANY")};
     },
     2, 1, kvxtest::info(kvxtest::Deliverable::OpenS).typeMessages[1]},
    {"write_refused", "KVX_eWriteNames", true,
     [](std::int32_t h) {
         return Arrays{kvxtest::i32(h), kvxtest::i32(1), kvxtest::strs({u"USER1"}), kvxtest::dbls({1})};
     },
     3, 1, kvxtest::info(kvxtest::Deliverable::WriteNames).outputMessage},
    {"error_text_refused", "KVX_ErrorToString", false, [](std::int32_t) { return Arrays{kvxtest::dbl(1)}; }, 1,
     kTextResult, kvxtest::info(kvxtest::Deliverable::ErrorToString).typeMessages[0]},
};

INSTANTIATE_TEST_SUITE_P(Deliverables, AllocationSweep, ::testing::ValuesIn(kCalls),
                         [](const ::testing::TestParamInfo<SweptCall>& info) { return std::string(info.param.what); });

// KVX_eWriteNames without an injected failure: every way out of a call, good or not, gives back
// every block and every host array, and a huge NumFrames with short inputs costs no memory.

// Longer than any short-string buffer, so converting it needs a block of its own.
const std::u16string kLongName = u"A_REGISTER_NAME_LONG_ENOUGH_FOR_A_HEAP_BLOCK";

class WriteNamesWaysOut : public ::testing::Test {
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

TEST_F(WriteNamesWaysOut, EveryWayOutReleasesItsBuffers) {
    const std::int32_t h = handle;
    const struct {
        const char* what;
        Arrays inputs;
        std::size_t slots;
        std::string message;
        int libraryCalls;
    } cases[] = {
        {"good call", goodCall(), 2, "", 1},
        {"negative NumFrames", {i32(h), i32(-3), strs({kLongName}), dbls({1})}, 2, messages::kNegativeCount, 0},
        {"missing name at pair 2",
         {i32(h), i32(3), strs({kLongName, kLongName, MATLABString()}), dbls({1, 2, 3})},
         2,
         messages::kMissingString,
         0},
        {"non-ASCII name at pair 1",
         {i32(h), i32(2), strs({kLongName, u"\u00e9"}), dbls({1, 2})},
         2,
         messages::kNonAscii,
         0},
        {"value missing at pair 1",
         {i32(h), i32(2), strs({kLongName, kLongName}), dbls({1})},
         2,
         messages::kBadIndex,
         0},
        {"store into a missing slot", goodCall(), 1, messages::kNoSlot, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome outcome = runWithoutLeaks(c.inputs, c.slots);
        EXPECT_EQ(outcome.message, c.message);
        EXPECT_EQ(outcome.libraryCalls, c.libraryCalls);
    }
}

TEST_F(WriteNamesWaysOut, HugeNumFramesWithShortInputsCostsNoMemory) {
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    allocations::resetLargest();
    const Outcome outcome = runWithoutLeaks(
        {i32(handle), i32(std::numeric_limits<std::int32_t>::max()), str(u"USER0"), kvxtest::dbl(1)}, 2);
    const std::size_t largest = allocations::largest();
    rusage after{};
    getrusage(RUSAGE_SELF, &after);

    EXPECT_EQ(outcome.message, messages::kBadIndex);
    EXPECT_EQ(outcome.libraryCalls, 0);
    EXPECT_LT(largest, 4096u) << "no buffer is sized by NumFrames";
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 16L * 1024) << "peak resident set grew, in KiB";
}

}  // namespace
