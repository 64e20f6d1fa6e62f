#pragma once

// The rules of the five deliverables, as every test checks them: their inputs and the types those
// accept, the messages of the count, type and output rules, the output limit and the classes of
// the results. The frame checks the input count first, then each input's type from input 0 up,
// then the output count; the first failing rule ends the call with its message.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "KorvexMSim.hpp"
#include "MatlabDataArray.hpp"

namespace kvxtest {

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
    std::optional<std::size_t> codeSlot;               ///< the slot of the library's code, if any
};

const DeliverableInfo& info(Deliverable deliverable);
const std::array<Deliverable, kDeliverableCount>& allDeliverables();

}  // namespace kvxtest
