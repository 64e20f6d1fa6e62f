#include "kit/Deliverables.hpp"

namespace kvxtest {
namespace {

using matlab::data::ArrayType;

const std::array<DeliverableInfo, kDeliverableCount>& table() {
    static const std::array<DeliverableInfo, kDeliverableCount> deliverables = {{
        {"KVX_OpenS",
         kvxsim::Function::OpenS,
         {ArrayType::MATLAB_STRING, ArrayType::MATLAB_STRING, ArrayType::MATLAB_STRING},
         2,
         "KVX_OpenS expects three input arguments",
         {"Input 0 (DeviceType) must be a string", "Input 1 (ConnectionType) must be a string",
          "Input 2 (Identifier) must be a string"},
         "Only two outputs (handle, error) are returned",
         {ArrayType::INT32, ArrayType::INT32},
         1},
        {"KVX_Close",
         kvxsim::Function::Close,
         {ArrayType::INT32},
         1,
         "KVX_Close expects one input argument",
         {"KVX_Close: Input 0 (handle) must be a noncomplex int32"},
         "KVX_Close: Only one output (error) is returned",
         {ArrayType::INT32},
         0},
        {"KVX_eReadName",
         kvxsim::Function::ReadName,
         {ArrayType::INT32, ArrayType::MATLAB_STRING},
         2,
         "KVX_eReadName expects two input arguments",
         {"Input 0 must be a noncomplex int32", "Input 1 must be a string"},
         "Only two outputs are returned",
         {ArrayType::DOUBLE, ArrayType::INT32},
         1},
        {"KVX_eWriteNames",
         kvxsim::Function::WriteNames,
         {ArrayType::INT32, ArrayType::INT32, ArrayType::MATLAB_STRING, ArrayType::DOUBLE},
         2,
         "KVX_eWriteNames expects four input arguments",
         {"Input 0 (Handle) must be a noncomplex int32", "Input 1 (NumFrames) must be a noncomplex int32",
          "Input 2 must be an array of strings",
          "Input 3 must be an array of noncomplex double precision floating point numbers"},
         "Only two outputs are returned",
         {ArrayType::INT32, ArrayType::INT32},
         1},
        {"KVX_ErrorToString",
         kvxsim::Function::ErrorToString,
         {ArrayType::INT32},
         1,
         "KVX_ErrorToString expects one input argument",
         {"KVX_ErrorToString: Input 0 (ErrorCode) must be a noncomplex int32"},
         "KVX_ErrorToString: Only one output (ErrorString) is returned",
         {ArrayType::MATLAB_STRING},
         std::nullopt},
    }};
    return deliverables;
}

}  // namespace

const DeliverableInfo& info(Deliverable deliverable) { return table()[static_cast<std::size_t>(deliverable)]; }

const std::array<Deliverable, kDeliverableCount>& allDeliverables() {
    static const std::array<Deliverable, kDeliverableCount> all = {Deliverable::OpenS, Deliverable::Close,
                                                                   Deliverable::ReadName, Deliverable::WriteNames,
                                                                   Deliverable::ErrorToString};
    return all;
}

}  // namespace kvxtest
