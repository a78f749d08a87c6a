// A picture that cannot be written fails the test that asked for it, naming the file in the build
// folder and what went wrong.

#include "tests/support/ui/Picture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using ::testing::HasSubstr;

// A picture that must fail to be written, with a part of the reason expected in the message.
struct UnwrittenPicture {
    const char* fileName;
    RECT area;
    const char* reason;
};

class PictureTest : public ::testing::TestWithParam<UnwrittenPicture> {};

TEST_P(PictureTest, FailsNamingTheFileAndWhatFailed) {
    const UnwrittenPicture& picture = GetParam();
    // The result is kept rather than asserted on, so that the expected failure does not fail this
    // test.
    const ::testing::AssertionResult saved = uitest::SavePicture(picture.fileName, picture.area);
    EXPECT_FALSE(saved);
    const std::string message = saved.message();
    // The build folder differs between machines, so the message is matched only from the slash
    // before the file name.
    const std::string written = std::string("/") + picture.fileName + " was not written: ";
    const auto at = message.find(written);
    ASSERT_NE(at, std::string::npos) << message;
    EXPECT_THAT(message.substr(at + written.size()), HasSubstr(picture.reason)) << message;
}

// The first file lies in a folder that does not exist. The second has a writable place, but its
// area ends at -360 across and -270 down, wholly outside the screen.
INSTANTIATE_TEST_SUITE_P(Pictures, PictureTest,
                         ::testing::Values(UnwrittenPicture{"no-such-folder/picture.png", RECT{0, 0, 40, 30},
                                                            "cannot create"},
                                           UnwrittenPicture{"picture-off-the-screen.png",
                                                            RECT{-400, -300, -360, -270}, "no image"}));

} // namespace
