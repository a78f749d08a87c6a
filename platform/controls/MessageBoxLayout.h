#pragma once
// Where the parts of a message box go, as a plain function of the sizes of what it holds: the
// icon at the top left, the text beside it (centred on the icon when shorter), the buttons in a
// row centred below both.

#include "platform/user/WinUser.h"

#include <vector>

namespace platform::controls {

struct MessageBoxLayout {
    SIZE client{};
    RECT icon{}; // empty without an icon
    RECT text{};
    std::vector<RECT> buttons;
};

constexpr int kMessageBoxIconSide = 32;
constexpr SIZE kMessageBoxButton{75, 23};

// The widest the text may run before it wraps, on a work area of that width.
int MessageBoxTextWidth(int workAreaWidth, bool icon);
// `text` is the wrapped text's size; the box is at least `captionWidth` wide so its title shows,
// and its client area no higher than `maxClientHeight`: a longer text is cut at the bottom.
MessageBoxLayout LayoutMessageBox(SIZE text, bool icon, int buttons, int captionWidth, int maxClientHeight);

} // namespace platform::controls
