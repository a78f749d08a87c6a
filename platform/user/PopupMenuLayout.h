#pragma once
// How a popup menu looks: its items measured into rows, and the rows drawn in the classic look
// (check marks, radio bullets, separators, grayed and default items, submenu arrows, and the
// accelerator text that follows a tab in an item's text lined up in a column of its own).

#include "platform/user/MenuTypes.h"

#include <string>
#include <vector>

namespace platform::user {

// The popup's raised edge and the space inside it.
constexpr int kPopupBorder = 3;

struct PopupItemLook {
    UINT type = 0;
    UINT state = 0;
    std::wstring label; // the text before the tab
    std::wstring accel; // the text after it
    bool submenu = false;

    bool Separator() const { return (type & MFT_SEPARATOR) != 0; }
};

struct PopupItemSize {
    bool separator = false;
    int labelWidth = 0;
    int accelWidth = 0;
};

struct PopupLayout {
    std::vector<RECT> items; // in the popup window's coordinates
    SIZE size{};
    int labelLeft = 0;
    int accelLeft = 0;
};

// Rows of itemHeight (separatorHeight for separators) inside the border; a check column of
// `column` on the left and an arrow column as wide on the right; accelerators start one gap after
// the widest label.
PopupLayout LayoutPopupRows(const std::vector<PopupItemSize>& items, int itemHeight, int separatorHeight,
                            int column);

// Where a popup of that size goes for TrackPopupMenu's point and TPM_* alignment flags: flipped
// to the other side of the point when it would leave the work area there, then kept inside it.
RECT PlacePopup(POINT at, SIZE size, UINT flags, const RECT& work);
// A submenu beside its item (`item`, in screen coordinates), on the left of its parent popup
// (`parent`) when the right has no room.
RECT PlaceSubmenu(const RECT& item, const RECT& parent, SIZE size, const RECT& work);

std::vector<PopupItemLook> ReadPopupItems(HMENU menu);
PopupLayout MeasurePopup(const std::vector<PopupItemLook>& items);
void DrawPopup(HDC dc, const std::vector<PopupItemLook>& items, const PopupLayout& layout, int selected);

} // namespace platform::user
