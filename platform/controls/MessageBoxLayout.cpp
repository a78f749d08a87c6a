/*
 * Computes a message box's rectangles from plain sizes, touching no window. The caller wraps its
 * text to MessageBoxTextWidth first, then hands the measured size to LayoutMessageBox; both take
 * the text's left edge from TextLeft, so they agree on the room an icon uses.
 */
#include "platform/controls/MessageBoxLayout.h"

#include <algorithm>

namespace platform::controls {

namespace {

constexpr int kMargin = 12;
constexpr int kIconGap = 12;    // between the icon and the text
constexpr int kButtonGap = 6;   // between two buttons
constexpr int kContentGap = 14; // between the text (or icon) and the buttons

int TextLeft(bool icon) {
    return kMargin + (icon ? kMessageBoxIconSide + kIconGap : 0);
}

} // namespace

// With an icon on a work area 1920 wide this is 1200 - 56 - 12 = 1132; a narrow area still gives
// 96.
int MessageBoxTextWidth(int workAreaWidth, bool icon) {
    // A line longer than this is hard to read across.
    return std::max(workAreaWidth * 5 / 8 - TextLeft(icon) - kMargin, 8 * kMargin);
}

MessageBoxLayout LayoutMessageBox(SIZE text, bool icon, int buttons, int captionWidth, int maxClientHeight) {
    MessageBoxLayout layout;
    const int iconSide = icon ? kMessageBoxIconSide : 0;
    const int row = buttons * kMessageBoxButton.cx + std::max(buttons - 1, 0) * kButtonGap;
    const int chrome = 2 * kMargin + kContentGap + kMessageBoxButton.cy;
    // Only the text gives way to the height limit: margins, gap and buttons take 61, so a limit of
    // 200 leaves it 139.
    text.cy = std::clamp<int>(text.cy, 0, std::max(maxClientHeight - chrome, 0));
    const int content = std::max<int>(iconSide, text.cy);
    const int left = TextLeft(icon);
    const int width = std::max({left + static_cast<int>(text.cx) + kMargin, row + 2 * kMargin, captionWidth});
    if (icon) {
        layout.icon = RECT{kMargin, kMargin, kMargin + iconSide, kMargin + iconSide};
    }
    const int textTop = kMargin + (content - text.cy) / 2;
    layout.text = RECT{left, textTop, left + text.cx, textTop + text.cy};
    const int buttonsTop = kMargin + content + kContentGap;
    int x = (width - row) / 2;
    for (int i = 0; i < buttons; ++i) {
        layout.buttons.push_back(
            RECT{x, buttonsTop, x + kMessageBoxButton.cx, buttonsTop + kMessageBoxButton.cy});
        x += kMessageBoxButton.cx + kButtonGap;
    }
    layout.client = SIZE{width, buttonsTop + kMessageBoxButton.cy + kMargin};
    return layout;
}

} // namespace platform::controls
