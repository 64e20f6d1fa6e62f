#pragma once

// Shared helpers of the tests that drive built MEX files through the stand-in loader.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "MatlabDataArray.hpp"
#include "mexhost/Arrays.hpp"
#include "mexhost/MexFile.hpp"

namespace kvxtest {

using Arrays = std::vector<matlab::data::Array>;

/// The built deliverable NAME.mexa64, from the folder KVX_MEX_FOLDER names if it is set.
std::string deliverable(const std::string& name);
/// A MEX file built only for tests.
std::string testMex(const std::string& name);

/// One element of a string array in a case table: a text, or a missing string.
struct StringElement {
    StringElement(const char16_t* text) : value(matlab::data::String(text)) {}
    StringElement(const std::u16string& text) : value(matlab::data::String(text)) {}
    StringElement(matlab::data::MATLABString element) : value(std::move(element)) {}
    matlab::data::MATLABString value;
};

/// Array makers, so a case table reads like the MATLAB call it stands for.
matlab::data::Array str(const std::u16string& text);
matlab::data::Array strs(const std::vector<StringElement>& elements);  // 1xN
matlab::data::Array strsOf(const std::vector<matlab::data::MATLABString>& elements);  // 1xN
matlab::data::Array missing();
matlab::data::Array chars(const std::string& text);
matlab::data::Array i32(std::int32_t value);
matlab::data::Array i32s(const std::vector<std::int32_t>& values);  // 1xN
matlab::data::Array dbl(double value);
matlab::data::Array dbls(const std::vector<double>& values);  // 1xN

/// The text of a 1x1 string array.
std::u16string textOf(const matlab::data::Array& array);
std::int32_t int32Of(const matlab::data::Array& array);
double doubleOf(const matlab::data::Array& array);

/// The error a call ends with; fails the test when the call succeeds.
mexhost::MatlabError errorOf(const std::function<void()>& call);

/// One call that a rule or a conversion refuses, with the message it must end with.
struct RejectedCall {
    const char* what;
    Arrays inputs;
    int nargout;
    std::string message;
};

/// Runs each case with max(nargout, 1) slots and checks that it fails with its message, an empty
/// identifier and no output handed back.
void expectRejected(mexhost::MexFile& mex, const std::vector<RejectedCall>& cases);

/// Values that the noncomplex-int32 rule refuses, each with a name: a double, uint32, int64, a char
/// digit, a string digit and a complex int32.
std::vector<std::pair<const char*, matlab::data::Array>> notInt32();

/// An empty array of the given element type (0x0).
template <typename T>
matlab::data::Array empty() {
    return matlab::data::ArrayFactory().createArray<T>({0, 0});
}

}  // namespace kvxtest
