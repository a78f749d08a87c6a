/*
 * Both overloads join the file name to the build folder, hand the path to the save call for their
 * kind of screen, and turn its bool and error text into a gtest result that names the path on
 * failure.
 */
#include "tests/support/ui/Picture.h"

#include "platform/display/HeadlessDisplay.h"
#include "tests/support/ui/BuildDir.h"
#include "tests/support/xvfb/X11Screen.h"

namespace uitest {
namespace {

std::string PathOf(const std::string& fileName) {
    return (BuildDir() / fileName).string();
}

// The pointer leads into the caller's optional, so it is good only while that optional lives.
const RECT* AreaOf(const std::optional<RECT>& area) {
    return area ? &*area : nullptr;
}

::testing::AssertionResult Written(const std::string& path, bool bSaved, const std::string& error) {
    if (bSaved)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "the picture " << path << " was not written: " << (error.empty() ? "no reason given" : error);
}

} // namespace

::testing::AssertionResult SavePicture(const std::string& fileName, std::optional<RECT> area) {
    const std::string path = PathOf(fileName);
    std::string error;
    // Written takes error by reference, so it reads what the save left there, whatever order the
    // arguments are evaluated in.
    return Written(path, platform::display::SaveScreenPng(path, &error, AreaOf(area)), error);
}

::testing::AssertionResult SavePicture(_XDisplay* server, const std::string& fileName,
                                       std::optional<RECT> area) {
    const std::string path = PathOf(fileName);
    std::string error;
    return Written(path, displaytest::SaveScreenPng(server, path, &error, AreaOf(area)), error);
}

} // namespace uitest
