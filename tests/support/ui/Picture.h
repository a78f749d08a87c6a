#pragma once
// A test's picture of the screen, for people to look at: written into the build folder under the
// name the test gives, where CI and the notes find it by that name. The headless screen, or the
// screen of an X server the test reaches through its own connection; the whole screen when no area
// is given.

#include "platform/base/Rect.h"

#include <gtest/gtest-assertion-result.h>

#include <optional>
#include <string>

struct _XDisplay;

namespace uitest {

::testing::AssertionResult SavePicture(const std::string& fileName, std::optional<RECT> area = std::nullopt);
::testing::AssertionResult SavePicture(_XDisplay* server, const std::string& fileName,
                                       std::optional<RECT> area = std::nullopt);

} // namespace uitest
