#include "ResidentMemory.hpp"

#include <unistd.h>

#include <fstream>

namespace kvxsoak {

std::size_t residentKiB() {
    std::ifstream statm("/proc/self/statm");
    std::size_t sizePages = 0;
    std::size_t residentPages = 0;
    if (!(statm >> sizePages >> residentPages)) {
        return 0;
    }
    return residentPages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) / 1024;
}

}  // namespace kvxsoak
