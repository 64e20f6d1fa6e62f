#pragma once

// A mixed bench workload through the five deliverables: opens, reads, writes, error texts, closes
// and malformed calls, chosen by a seeded generator. Each call's result is checked against what the
// bench must answer.

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "mexhost/MexFile.hpp"

namespace kvxsoak {

class Workload {
public:
    explicit Workload(std::uint32_t seed);

    /// Makes one call. Returns an empty text when the call behaved, else what went wrong.
    std::string step();

    /// Closes every handle the workload still holds; returns what went wrong, if anything.
    std::string closeAll();

    long long calls() const noexcept { return calls_; }

private:
    std::string open();
    std::string read();
    std::string write();
    std::string errorText();
    std::string close();
    std::string malformed();

    std::int32_t anyHandle();

    mexhost::MexFile open_;
    mexhost::MexFile close_;
    mexhost::MexFile read_;
    mexhost::MexFile write_;
    mexhost::MexFile text_;
    std::mt19937 random_;
    std::vector<std::int32_t> handles_;
    std::map<std::int32_t, std::uint64_t> user0Bits_;  ///< last USER0 written through a handle
    long long calls_ = 0;
};

}  // namespace kvxsoak
