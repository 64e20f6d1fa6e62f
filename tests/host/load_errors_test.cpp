// A MEX file that cannot be loaded ends in the MATLAB error for an invalid MEX file, with the
// system's own reason; a MEX file in a folder whose name has spaces and non-ASCII letters loads.

#include <gtest/gtest.h>

#if defined(_WIN32)
#include <windows.h>
#endif

#include <filesystem>
#include <fstream>
#include <string>

#include "Expect.hpp"
#include "fixtures/AdapterProbeBehaviour.hpp"
#include "kit/Arrays.hpp"
#include "kit/Paths.hpp"
#include "kit/Slots.hpp"
#include "mexhost/MexExtension.hpp"

namespace {

namespace fs = std::filesystem;

const char* const kInvalid = "MATLAB:mex:ErrInvalidMEXFile";

/// The reason after "Invalid MEX-file '<path>': ", or the whole message when it does not start so.
std::string reasonOf(const mexhost::MatlabError& error, const std::string& path) {
    const std::string message = error.what();
    const std::string prefix = "Invalid MEX-file '" + path + "': ";
    return message.compare(0, prefix.size(), prefix) == 0 ? message.substr(prefix.size()) : message;
}

#if defined(_WIN32)
/// Windows' own text for an error code, as the system formats it.
std::string systemText(DWORD code) {
    char buffer[512] = {};
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
                                        MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), buffer, sizeof buffer, nullptr);
    std::string text(buffer, length);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) {
        text.pop_back();
    }
    return text;
}
#endif

/// A fresh folder under the test's temporary folder, named in UTF-8.
fs::path freshFolder(const std::string& name) {
    const fs::path folder = fs::u8path(::testing::TempDir()) / fs::u8path(name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

TEST(LoadErrorTest, AMissingDependencyIsAnInvalidMexFileWithTheSystemsReason) {
    const std::string path = kvxtest::testMex("NeedsAbsentDependency");
    const mexhost::MatlabError error = kvxtest::errorOf([&] { mexhost::MexFile file(path); });
    EXPECT_EQ(error.identifier(), kInvalid);
    const std::string reason = reasonOf(error, path);
    ASSERT_NE(reason, error.what()) << "no 'Invalid MEX-file' prefix";
#if defined(_WIN32)
    EXPECT_EQ(reason, systemText(ERROR_MOD_NOT_FOUND));
#else
    EXPECT_NE(reason.find("AbsentDependency"), std::string::npos) << reason;
    EXPECT_NE(reason.find("cannot open shared object file"), std::string::npos) << reason;
#endif
}

TEST(LoadErrorTest, AFileThatIsNoLibraryIsAnInvalidMexFileWithTheSystemsReason) {
    const fs::path file = freshFolder("not_a_library") / fs::u8path(std::string("Text") + mexhost::kMexExtension);
    {
        std::ofstream text(file, std::ios::binary);
        for (int k = 0; k < 64; ++k) {
            text << "This file holds text, not code.\n";
        }
    }
    const std::string path = file.u8string();
    const mexhost::MatlabError error = kvxtest::errorOf([&] { mexhost::MexFile mex(path); });
    EXPECT_EQ(error.identifier(), kInvalid);
    const std::string reason = reasonOf(error, path);
    ASSERT_NE(reason, error.what()) << "no 'Invalid MEX-file' prefix";
#if defined(_WIN32)
    EXPECT_EQ(reason, systemText(ERROR_BAD_EXE_FORMAT));
#else
    EXPECT_NE(reason.find("invalid ELF header"), std::string::npos) << reason;
#endif
}

TEST(LoadErrorTest, AFolderWithSpacesAndNonAsciiLettersLoadsAndCalls) {
    // Beside the copy go the libraries that the build places beside each MEX file (on Windows).
    const fs::path source = fs::u8path(kvxtest::testMex("AdapterProbe"));
    const fs::path folder = freshFolder("MEX files \u00c5ngstr\u00f6m \u03a9");
    for (const fs::directory_entry& entry : fs::directory_iterator(source.parent_path())) {
        if (entry.path().extension() == ".dll" || entry.path() == source) {
            fs::copy_file(entry.path(), folder / entry.path().filename());
        }
    }
    const std::string path = (folder / source.filename()).u8string();
    mexhost::MexFile probe(path);
    EXPECT_EQ(probe.name(), "AdapterProbe");
    const kvxtest::Arrays outputs = probe.call(1, {kvxtest::i32(StoreCounts)});
    ASSERT_EQ(outputs.size(), 1u);
    EXPECT_EQ(outputs[0].getNumberOfElements(), 2u);
}

}  // namespace
