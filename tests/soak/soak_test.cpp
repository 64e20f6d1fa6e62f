// One process, many mixed calls of the five deliverables on the simulated bench: nothing may leak
// and resident memory must stay flat once warmed up. KVX_SOAK_CALLS sets the number of calls
// (default 50000; the long form is 1000000).

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "KorvexMSim.hpp"
#include "ResidentMemory.hpp"
#include "Workload.hpp"
#include "MatlabDataArray/detail/Access.hpp"
#include "mexhost/Hooks.hpp"

#if defined(__SANITIZE_ADDRESS__)
#define KVX_SOAK_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KVX_SOAK_SANITIZED 1
#endif
#endif

namespace {

#ifdef KVX_SOAK_SANITIZED
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

long long soakCalls() {
    const char* text = std::getenv("KVX_SOAK_CALLS");
    const long long calls = text != nullptr ? std::atoll(text) : 0;
    return calls > 0 ? calls : 50000;
}

/// Under valgrind the resident size also holds valgrind's own state, which grows with the code it
/// has translated and the freed blocks it keeps back.
bool underValgrind() {
    const char* preload = std::getenv("LD_PRELOAD");
    return preload != nullptr && std::strstr(preload, "vgpreload") != nullptr;
}

// Growth allowed between warm-up and end: the allocator's own bookkeeping may still settle a little,
// a leak of even 16 bytes per call would not fit.
constexpr std::size_t kFlatKiB = 512;

TEST(SoakTest, MixedCallsLeaveNothingBehindAndMemoryFlat) {
    kvxsim::reset();
    const long long total = soakCalls();
    const long long warmUp = std::max<long long>(total / 10, 2000);
    const std::size_t arraysBefore = matlab::data::detail::Access::liveArrays();
    const int functionsBefore = mexhost::hooks::liveFunctionObjects();

    std::size_t warmKiB = 0;
    std::size_t peakKiB = 0;
    const auto start = std::chrono::steady_clock::now();
    {
        kvxsoak::Workload workload(20261101);
        for (long long i = 0; i < total; ++i) {
            const std::string fault = workload.step();
            ASSERT_EQ(fault, "") << "call " << i;
            if (i + 1 == warmUp) {
                warmKiB = kvxsoak::residentKiB();
            }
            if (i + 1 > warmUp && (i + 1) % 1000 == 0) {
                peakKiB = std::max(peakKiB, kvxsoak::residentKiB());
            }
        }
        ASSERT_EQ(workload.closeAll(), "");
        EXPECT_TRUE(kvxsim::openHandles().empty());
        EXPECT_EQ(workload.calls(), total);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const std::size_t endKiB = kvxsoak::residentKiB();
    peakKiB = std::max(peakKiB, endKiB);
    std::cout << "soak: " << total << " calls in " << seconds << " s; resident " << warmKiB << " KiB after warm-up, "
              << endKiB << " KiB at the end, " << peakKiB << " KiB at most\n";

    EXPECT_EQ(matlab::data::detail::Access::liveArrays(), arraysBefore);
    EXPECT_EQ(mexhost::hooks::liveFunctionObjects(), functionsBefore);
    for (const kvxsim::Function f : {kvxsim::Function::OpenS, kvxsim::Function::Close, kvxsim::Function::ReadName,
                                     kvxsim::Function::WriteNames, kvxsim::Function::ErrorToString}) {
        EXPECT_GT(kvxsim::callCount(f), total / 50) << "the mix must reach every library function";
    }
    // Under AddressSanitizer freed memory sits in quarantine, so resident size grows by design;
    // there LeakSanitizer checks for leaks instead, as valgrind does under valgrind.
    if (!kSanitized && !underValgrind()) {
        ASSERT_GT(warmKiB, 0u);
        EXPECT_LE(peakKiB, warmKiB + kFlatKiB) << "resident memory grew after warm-up";
    }
}

}  // namespace
