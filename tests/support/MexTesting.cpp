#include "MexTesting.hpp"
#include "mexhost/Arrays.hpp"

#include <algorithm>
#include <complex>
#include <cstdlib>

namespace kvxtest {
namespace {
matlab::data::ArrayFactory& factory() {
    static matlab::data::ArrayFactory instance;
    return instance;
}

// KVX_MEX_FOLDER in the environment names another folder of deliverables, such as the toolbox
// folder of the real-MATLAB build; otherwise they are the main build's.
std::string deliverableFolder() {
    const char* folder = std::getenv("KVX_MEX_FOLDER");
    return folder != nullptr && *folder != '\0' ? std::string(folder) : std::string(KVX_MEX_DIR);
}
}  // namespace

std::string deliverable(const std::string& name) { return mexhost::mexFilePath(deliverableFolder(), name); }
std::string testMex(const std::string& name) { return mexhost::mexFilePath(KVX_TEST_MEX_DIR, name); }

matlab::data::Array str(const std::u16string& text) { return factory().createScalar(text); }

matlab::data::Array strs(const std::vector<StringElement>& elements) {
    std::vector<matlab::data::MATLABString> values;
    values.reserve(elements.size());
    for (const StringElement& element : elements) {
        values.push_back(element.value);
    }
    return strsOf(values);
}

matlab::data::Array strsOf(const std::vector<matlab::data::MATLABString>& elements) {
    return mexhost::arrayOf<matlab::data::MATLABString>({1, elements.size()}, elements);
}

matlab::data::Array missing() { return strs({matlab::data::MATLABString()}); }

matlab::data::Array chars(const std::string& text) { return factory().createCharArray(text); }

matlab::data::Array i32(std::int32_t value) { return factory().createScalar<std::int32_t>(value); }

matlab::data::Array i32s(const std::vector<std::int32_t>& values) {
    return mexhost::arrayOf<std::int32_t>({1, values.size()}, values.begin(), values.end());
}

matlab::data::Array dbl(double value) { return factory().createScalar<double>(value); }

matlab::data::Array dbls(const std::vector<double>& values) {
    return mexhost::arrayOf<double>({1, values.size()}, values.begin(), values.end());
}

std::u16string textOf(const matlab::data::Array& array) {
    EXPECT_EQ(array.getType(), matlab::data::ArrayType::MATLAB_STRING);
    EXPECT_EQ(array.getDimensions(), (matlab::data::ArrayDimensions{1, 1}));
    const matlab::data::StringArray view(array);
    const matlab::data::MATLABString element = view[0];
    EXPECT_TRUE(element.has_value());
    return element.has_value() ? std::u16string(*element) : std::u16string();
}

std::int32_t int32Of(const matlab::data::Array& array) {
    EXPECT_EQ(array.getType(), matlab::data::ArrayType::INT32);
    EXPECT_EQ(array.getDimensions(), (matlab::data::ArrayDimensions{1, 1}));
    const matlab::data::TypedArray<std::int32_t> view(array);
    return view[0];
}

double doubleOf(const matlab::data::Array& array) {
    EXPECT_EQ(array.getType(), matlab::data::ArrayType::DOUBLE);
    EXPECT_EQ(array.getDimensions(), (matlab::data::ArrayDimensions{1, 1}));
    const matlab::data::TypedArray<double> view(array);
    return view[0];
}

mexhost::MatlabError errorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const mexhost::MatlabError& error) {
        return error;
    }
    ADD_FAILURE() << "the call succeeded; an error was expected";
    return mexhost::MatlabError("<no error>", "");
}

std::vector<std::pair<const char*, matlab::data::Array>> notInt32() {
    return {
        {"double", dbl(1)},
        {"uint32", factory().createScalar<std::uint32_t>(1)},
        {"int64", factory().createScalar<std::int64_t>(1)},
        {"char digit", chars("1")},
        {"string digit", str(u"1")},
        {"complex int32", factory().createScalar<std::complex<std::int32_t>>({1, 0})},
    };
}

void expectRejected(mexhost::MexFile& mex, const std::vector<RejectedCall>& cases) {
    for (const RejectedCall& c : cases) {
        SCOPED_TRACE(c.what);
        const mexhost::CallRecord record =
            mex.callRaw(c.nargout, c.inputs, static_cast<std::size_t>(std::max(c.nargout, 1)));
        EXPECT_TRUE(record.failed);
        EXPECT_EQ(record.message, c.message);
        EXPECT_EQ(record.identifier, "");
        EXPECT_FALSE(record.outputsHanded);
    }
}

}  // namespace kvxtest
