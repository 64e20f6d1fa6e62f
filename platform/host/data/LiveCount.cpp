#include "LiveCount.hpp"

#include <atomic>
#include <cstddef>
#include <mutex>
#include <type_traits>

namespace matlab::data::impl {
namespace {

enum class Listing : unsigned char { NotYet, Listed, Ended };

// One thread's part of the count: arrays made on the thread less arrays ended on it (below zero
// where it ends arrays made elsewhere). Only its own thread writes it, with a plain load and
// store; liveObjects() reads it from any thread.
struct ThreadPart {
    std::atomic<std::ptrdiff_t> live{0};
    Listing listing = Listing::NotYet;
    ThreadPart* next = nullptr;
    ThreadPart* previous = nullptr;
};

// The parts of the running threads, and what the threads that ended left over. Constant
// initialised and trivially destroyed, so arrays may be made and ended at any time of the
// process, static destruction included.
struct Parts {
    std::mutex mutex;
    ThreadPart* first = nullptr;
    std::ptrdiff_t ended = 0;
};
Parts parts;
static_assert(std::is_trivially_destructible_v<Parts> && std::is_trivially_destructible_v<ThreadPart>);

thread_local ThreadPart part;

// Ends the listing of this thread's part when the thread ends. Arrays ended after that on the
// thread (by thread-local objects destroyed later) count in Parts::ended directly.
struct Unlisting {
    Unlisting() = default;
    Unlisting(const Unlisting&) = delete;
    Unlisting& operator=(const Unlisting&) = delete;
    ~Unlisting() {
        ThreadPart& p = part;
        const std::lock_guard<std::mutex> lock(parts.mutex);
        (p.previous != nullptr ? p.previous->next : parts.first) = p.next;
        if (p.next != nullptr) {
            p.next->previous = p.previous;
        }
        parts.ended += p.live.load(std::memory_order_relaxed);
        p.listing = Listing::Ended;
    }
};

// The first change on a thread lists its part; changes after its end go to Parts::ended.
void changeUnlisted(ThreadPart& p, std::ptrdiff_t change) noexcept {
    if (p.listing == Listing::NotYet) {
        {
            const std::lock_guard<std::mutex> lock(parts.mutex);
            p.next = parts.first;
            if (p.next != nullptr) {
                p.next->previous = &p;
            }
            parts.first = &p;
            p.listing = Listing::Listed;
        }
        thread_local const Unlisting unlisting;  // made once per thread, here
        p.live.store(change, std::memory_order_relaxed);
        return;
    }
    const std::lock_guard<std::mutex> lock(parts.mutex);
    parts.ended += change;
}

void change(std::ptrdiff_t by) noexcept {
    ThreadPart& p = part;
    if (p.listing == Listing::Listed) {
        p.live.store(p.live.load(std::memory_order_relaxed) + by, std::memory_order_relaxed);
        return;
    }
    changeUnlisted(p, by);
}

}  // namespace

void countMade() noexcept { change(1); }

void countEnded() noexcept { change(-1); }

std::size_t liveObjects() noexcept {
    const std::lock_guard<std::mutex> lock(parts.mutex);
    std::ptrdiff_t live = parts.ended;
    for (const ThreadPart* p = parts.first; p != nullptr; p = p->next) {
        live += p->live.load(std::memory_order_relaxed);
    }
    return static_cast<std::size_t>(live);
}

}  // namespace matlab::data::impl
