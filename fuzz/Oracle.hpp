#pragma once

// The harness judges every call by the test kit's table of the deliverables' rules.

#include "kit/Deliverables.hpp"
#include "kit/Messages.hpp"

namespace kvxfuzz {

using kvxtest::allDeliverables;
using kvxtest::Deliverable;
using kvxtest::DeliverableInfo;
using kvxtest::info;
using kvxtest::kDeliverableCount;
namespace messages = kvxtest::messages;

}  // namespace kvxfuzz
