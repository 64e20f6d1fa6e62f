#include "Expectation.hpp"

#include "kit/Bits.hpp"

namespace kvxfuzz {
namespace {

using matlab::data::Array;

/// A conversion that ends the call before the library.
struct Refused {
    std::string message;
};

const char* const kEmpty = messages::kEmptyArray;
const char* const kBadIndex = messages::kBadIndex;
const char* const kMissing = messages::kMissingString;
const char* const kNonAscii = messages::kNonAscii;

void checkIndex(const Array& array, std::size_t index) {
    if (array.getNumberOfElements() == 0) {
        throw Refused{kEmpty};
    }
    if (index >= array.getNumberOfElements()) {
        throw Refused{kBadIndex};
    }
}

std::int32_t int32At(const Array& array, std::size_t index) {
    checkIndex(array, index);
    return matlab::data::TypedArray<std::int32_t>(array)[index];
}

std::uint64_t doubleBitsAt(const Array& array, std::size_t index) {
    checkIndex(array, index);
    return kvxtest::bitsOf(matlab::data::TypedArray<double>(array)[index]);
}

/// The text as the library sees it: ASCII only, cut at the first NUL.
std::string textAt(const Array& array, std::size_t index) {
    checkIndex(array, index);
    const matlab::data::MATLABString element = matlab::data::StringArray(array)[index];
    if (!element.has_value()) {
        throw Refused{kMissing};
    }
    std::string bytes;
    for (const char16_t unit : *element) {
        if ((unit & 0xFF80) != 0) {
            throw Refused{kNonAscii};
        }
        bytes.push_back(static_cast<char>(unit));
    }
    return bytes.substr(0, bytes.find('\0'));
}

std::optional<std::string> brokenRule(const Call& call) {
    const DeliverableInfo& d = info(call.deliverable);
    if (call.inputs.size() != d.inputTypes.size()) {
        return d.countMessage;
    }
    for (std::size_t i = 0; i < d.inputTypes.size(); ++i) {
        if (call.inputs[i].getType() != d.inputTypes[i]) {
            return d.typeMessages[i];
        }
    }
    const std::size_t requested = call.nargout > 0 ? static_cast<std::size_t>(call.nargout) : 0;
    if (requested > d.maxOutputs) {
        return d.outputMessage;
    }
    return std::nullopt;
}

LibraryArgs convert(const Call& call) {
    const std::vector<Array>& in = call.inputs;
    LibraryArgs args;
    switch (call.deliverable) {
    case Deliverable::OpenS:
        for (const Array& input : in) {
            args.texts.push_back(textAt(input, 0));
        }
        break;
    case Deliverable::Close:
    case Deliverable::ErrorToString: args.handle = int32At(in[0], 0); break;
    case Deliverable::ReadName:
        args.handle = int32At(in[0], 0);
        args.name = textAt(in[1], 0);
        break;
    case Deliverable::WriteNames:
        args.handle = int32At(in[0], 0);
        args.numFrames = int32At(in[1], 0);
        if (args.numFrames < 0) {
            throw Refused{""};
        }
        for (std::int32_t i = 0; i < args.numFrames; ++i) {
            args.names.push_back(textAt(in[2], static_cast<std::size_t>(i)));
            args.valueBits.push_back(doubleBitsAt(in[3], static_cast<std::size_t>(i)));
        }
        break;
    }
    return args;
}

}  // namespace

Expectation expect(const Call& call) {
    Expectation expectation;
    if (const auto rule = brokenRule(call)) {
        expectation.stage = Stage::Rule;
        expectation.message = *rule;
        return expectation;
    }
    try {
        expectation.args = convert(call);
        expectation.stage = Stage::Library;
    } catch (const Refused& refused) {
        expectation.stage = Stage::Conversion;
        expectation.message = refused.message;
    }
    return expectation;
}

bool isAllocationFailure(const std::string& message) {
    return message == "std::bad_alloc" || message == messages::kNegativeCount ||
           message == "Not enough memory available to support the request" ||
           message == "cannot create std::vector larger than max_size()";
}

}  // namespace kvxfuzz
