#include <windows.h>
#include <psapi.h>

#include "ResidentMemory.hpp"

namespace kvxsoak {

// The working set is Windows' resident size.
std::size_t residentKiB() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) {
        return 0;
    }
    return counters.WorkingSetSize / 1024;
}

}  // namespace kvxsoak
