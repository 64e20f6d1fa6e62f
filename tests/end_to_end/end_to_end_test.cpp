// A session on the simulated bench, through the built MEX files only, as MATLAB code would run it.

#include <gtest/gtest.h>

#include "KorvexMSim.hpp"
#include "kit/Arrays.hpp"
#include "kit/Paths.hpp"
#include "kit/Slots.hpp"
#include "mexhost/MexFile.hpp"

namespace {

using kvxtest::Arrays;
using kvxtest::i32;
using kvxtest::str;

TEST(EndToEndTest, OpenReadExplainCloseOnTheBench) {
    kvxsim::reset();
    mexhost::MexFile open(kvxtest::deliverable("KVX_OpenS"));
    mexhost::MexFile read(kvxtest::deliverable("KVX_eReadName"));
    mexhost::MexFile explain(kvxtest::deliverable("KVX_ErrorToString"));
    mexhost::MexFile close(kvxtest::deliverable("KVX_Close"));

    // [h, err] = KVX_OpenS("KX200", "ANY", "ANY")
    const Arrays opened = open.call(2, {str(u"KX200"), str(u"ANY"), str(u"ANY")});
    ASSERT_EQ(kvxtest::int32Of(opened[1]), 0);
    const matlab::data::Array h = opened[0];

    // [serial, err] = KVX_eReadName(h, "SERIAL"); [vin, err] = KVX_eReadName(h, "VIN2")
    const Arrays serial = read.call(2, {h, str(u"SERIAL")});
    EXPECT_EQ(kvxtest::doubleOf(serial[0]), 32000201.0);
    EXPECT_EQ(kvxtest::int32Of(serial[1]), 0);
    const Arrays vin = read.call(2, {h, str(u"VIN2")});
    EXPECT_EQ(kvxtest::int32Of(vin[1]), 0);
    const Arrays vinAgain = read.call(2, {h, str(u"VIN2")});
    EXPECT_EQ(kvxtest::doubleOf(vinAgain[0]), kvxtest::doubleOf(vin[0])) << "readings are deterministic";

    // An unknown name is the library's failure: a code, no MATLAB error.
    const Arrays unknown = read.call(2, {h, str(u"NO_SUCH_VALUE")});
    const std::int32_t code = kvxtest::int32Of(unknown[1]);
    EXPECT_NE(code, 0);

    // msg = KVX_ErrorToString(err)
    const Arrays message = explain.call(1, {i32(code)});
    EXPECT_FALSE(kvxtest::textOf(message[0]).empty());

    // KVX_Close(h) twice: the second is refused by the library.
    EXPECT_EQ(kvxtest::int32Of(close.call(1, {h})[0]), 0);
    EXPECT_NE(kvxtest::int32Of(close.call(1, {h})[0]), 0);
    EXPECT_TRUE(kvxsim::openHandles().empty());
}

}  // namespace
