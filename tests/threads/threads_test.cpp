// Calls from several threads at once. MATLAB runs MEX calls one at a time on its own thread; the
// loader does the same, so each thread's calls get their own correct results: no thread sees
// another call's state, a rule's message or the library's code. The engine's thread rule still
// refuses an engine call made from another thread during a call (see the adapter tests).

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "KorvexM.h"
#include "KorvexMSim.hpp"
#include "kit/Arrays.hpp"
#include "kit/Deliverables.hpp"
#include "kit/Paths.hpp"
#include "kit/Slots.hpp"
#include "mexhost/MexFile.hpp"

namespace {

using kvxtest::Arrays;
using kvxtest::dbl;
using kvxtest::i32;
using kvxtest::str;

std::chrono::milliseconds runTime() {
    const char* seconds = std::getenv("KVX_THREAD_SECONDS");
    return std::chrono::milliseconds(seconds != nullptr ? static_cast<long>(std::atof(seconds) * 1000) : 2000);
}

/// The five deliverables, loaded once and shared by every thread, as MATLAB holds one per function.
struct Toolbox {
    mexhost::MexFile open{kvxtest::deliverable("KVX_OpenS")};
    mexhost::MexFile close{kvxtest::deliverable("KVX_Close")};
    mexhost::MexFile read{kvxtest::deliverable("KVX_eReadName")};
    mexhost::MexFile write{kvxtest::deliverable("KVX_eWriteNames")};
    mexhost::MexFile text{kvxtest::deliverable("KVX_ErrorToString")};
};

/// What one thread saw go wrong; empty when every result was the expected one.
class Mismatches {
public:
    void add(const std::string& what) {
        if (count_.fetch_add(1) < 5) {
            std::lock_guard<std::mutex> lock(mutex_);
            first_.push_back(what);
        }
    }
    int count() const { return count_.load(); }
    std::string first() {
        std::lock_guard<std::mutex> lock(mutex_);
        std::string all;
        for (const std::string& what : first_) {
            all += what + "\n";
        }
        return all;
    }

private:
    std::atomic<int> count_{0};
    std::mutex mutex_;
    std::vector<std::string> first_;
};

std::string errorOf(mexhost::MexFile& mex, int nargout, const Arrays& inputs) {
    try {
        mex.call(nargout, inputs);
    } catch (const mexhost::MatlabError& e) {
        return e.what();
    }
    return "no error";
}

/// One round of mixed calls, each checked against what it must give.
void round(Toolbox& box, const std::u16string& invalidText, Mismatches& mismatches) {
    const auto expect = [&mismatches](bool ok, const std::string& what) {
        if (!ok) {
            mismatches.add(what);
        }
    };
    using kvxtest::Deliverable;
    using kvxtest::info;
    expect(errorOf(box.close, 1, {dbl(1)}) == info(Deliverable::Close).typeMessages[0], "close of a double");
    expect(errorOf(box.open, 2, {}) == info(Deliverable::OpenS).countMessage, "open without inputs");
    expect(errorOf(box.read, 3, {i32(1), str(u"SERIAL")}) == info(Deliverable::ReadName).outputMessage,
           "read with 3 outputs");

    const Arrays invalid = box.read.call(2, {i32(-1), str(u"SERIAL")});
    expect(kvxtest::int32Of(invalid[1]) == KVX_ERR_INVALID_HANDLE, "read of a handle never issued");
    expect(kvxtest::textOf(box.text.call(1, {i32(KVX_ERR_INVALID_HANDLE)})[0]) == invalidText, "error text");

    const Arrays opened = box.open.call(2, {str(u"ANY"), str(u"ANY"), str(u"ANY")});
    const std::int32_t code = kvxtest::int32Of(opened[1]);
    if (code == KVX_ERR_UNIT_BUSY) {
        return;  // the other threads hold every unit
    }
    expect(code == KVX_NOERROR, "open gave code " + std::to_string(code));
    if (code != KVX_NOERROR) {
        return;
    }
    const Arrays serial = box.read.call(2, {opened[0], str(u"SERIAL")});
    expect(kvxtest::int32Of(serial[1]) == KVX_NOERROR && kvxtest::doubleOf(serial[0]) > 0, "serial of an open unit");
    const Arrays written = box.write.call(2, {opened[0], i32(1), str(u"USER0"), dbl(2.5)});
    expect(kvxtest::int32Of(written[1]) == KVX_NOERROR, "write to an open unit");
    expect(kvxtest::int32Of(box.close.call(1, {opened[0]})[0]) == KVX_NOERROR, "close of an open unit");
}

TEST(ThreadsTest, CallsFromEightThreadsGetTheirOwnResults) {
    kvxsim::reset();
    Toolbox box;
    const std::u16string invalidText = kvxtest::textOf(box.text.call(1, {i32(KVX_ERR_INVALID_HANDLE)})[0]);
    ASSERT_FALSE(invalidText.empty());

    Mismatches mismatches;
    std::atomic<long> rounds{0};
    const auto until = std::chrono::steady_clock::now() + runTime();
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            while (std::chrono::steady_clock::now() < until) {
                try {
                    round(box, invalidText, mismatches);
                } catch (const std::exception& e) {
                    mismatches.add(std::string("a good call failed: ") + e.what());
                }
                ++rounds;
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(mismatches.count(), 0) << mismatches.first();
    EXPECT_GT(rounds.load(), 8);
    EXPECT_TRUE(kvxsim::openHandles().empty()) << "every thread closed what it opened";
    RecordProperty("rounds", static_cast<int>(rounds.load()));
}

}  // namespace
