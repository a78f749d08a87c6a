#pragma once
// Icons of the desktop's icon theme as icon handles.

#include "platform/base/WinTypes.h"

#include <string>
#include <vector>

namespace platform::shell {

// The sizes of the shell's small and large icons.
constexpr int kSmallIconSize = 16;
constexpr int kLargeIconSize = 32;

// A new size x size icon of the first name the desktop's theme has a picture for, the caller's to
// destroy; null when it has none.
HICON ThemeIcon(const std::vector<std::string>& names, int size);

} // namespace platform::shell
