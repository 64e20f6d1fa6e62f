#pragma once

// What the harness knows of each deliverable: its argument rules with their messages and the
// classes of its results.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "KorvexMSim.hpp"
#include "MatlabDataArray.hpp"

namespace kvxfuzz {

enum class Deliverable { OpenS, Close, ReadName, WriteNames, ErrorToString };
constexpr std::size_t kDeliverableCount = 5;

struct DeliverableInfo {
    const char* name;
    kvxsim::Function function;
    std::vector<matlab::data::ArrayType> inputTypes;  ///< one per input, in order
    std::size_t maxOutputs;
    std::string countMessage;
    std::vector<std::string> typeMessages;  ///< one per input
    std::string outputMessage;
    std::vector<matlab::data::ArrayType> resultTypes;  ///< one per result, in slot order
};

const DeliverableInfo& info(Deliverable deliverable);
const std::array<Deliverable, kDeliverableCount>& allDeliverables();

}  // namespace kvxfuzz
