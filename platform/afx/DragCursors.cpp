#include "platform/afx/DragCursors.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/Image.h"
#include "platform/gdi/SystemImages.h"

namespace platform::afx {
namespace {

// The box the arrow carries, below and right of its tip, clear of the arrow's own shape.
constexpr RECT kBox{13, 19, 26, 30};

void FillBox(HDC dc, RECT rect, int stockBrush) {
    FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(stockBrush)));
}

// The system's arrow with the box: a white page edged in black, and a black plus on it for a copy.
HCURSOR ArrowWithBox(bool bPlus) {
    ICONINFO info{};
    if (!GetIconInfo(LoadCursorW(nullptr, IDC_ARROW), &info)) {
        return nullptr;
    }
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, info.hbmColor);
    FillBox(dc, kBox, BLACK_BRUSH);
    FillBox(dc, RECT{kBox.left + 1, kBox.top + 1, kBox.right - 1, kBox.bottom - 1}, WHITE_BRUSH);
    if (bPlus) {
        const int midX = (kBox.left + kBox.right) / 2, midY = (kBox.top + kBox.bottom) / 2;
        FillBox(dc, RECT{midX - 3, midY, midX + 4, midY + 1}, BLACK_BRUSH);
        FillBox(dc, RECT{midX, midY - 3, midX + 1, midY + 4}, BLACK_BRUSH);
    }
    // The box shows wherever it is: clear bits of the mask there.
    SelectObject(dc, info.hbmMask);
    FillBox(dc, kBox, BLACK_BRUSH);
    SelectObject(dc, old);
    DeleteDC(dc);
    info.fIcon = FALSE;
    const HCURSOR cursor = CreateIconIndirect(&info);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return cursor;
}

} // namespace

HCURSOR DefaultDragCursor(DROPEFFECT effect) {
    static const HCURSOR copy = ArrowWithBox(true);
    static const HCURSOR move = ArrowWithBox(false);
    if ((effect & DROPEFFECT_COPY) != 0) {
        return copy;
    }
    if ((effect & DROPEFFECT_MOVE) != 0) {
        return move;
    }
    return LoadCursorW(nullptr, IDC_NO);
}

} // namespace platform::afx
