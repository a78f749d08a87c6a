/*
 * Measures, places and draws the contents of labels. DrawImageAligned puts the steps together:
 * ImageSize gives the size, AlignRect the place, and DrawStateW draws there, normal or disabled.
 * Text takes a separate path, fetched by WindowText and drawn by DrawLabelText.
 */
#include "platform/controls/StaticPaint.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/Text.h"

namespace platform::controls {

// DT_LEFT and DT_TOP are zero, so they are what remains when no other flag is set. A width of 40
// centred between 10 and 110 starts at 10 + (100 - 40) / 2 = 40; a width of 140 starts at -10 and
// overhangs both sides equally.
RECT AlignRect(const RECT& area, int cx, int cy, UINT align) {
    int x = area.left;
    if ((align & DT_CENTER) != 0) {
        x = area.left + (area.right - area.left - cx) / 2;
    } else if ((align & DT_RIGHT) != 0) {
        x = area.right - cx;
    }
    int y = area.top;
    if ((align & DT_VCENTER) != 0) {
        y = area.top + (area.bottom - area.top - cy) / 2;
    } else if ((align & DT_BOTTOM) != 0) {
        y = area.bottom - cy;
    }
    return RECT{x, y, x + cx, y + cy};
}

SIZE ImageSize(HANDLE image, UINT kind) {
    BITMAP bm{};
    if (kind == DST_ICON) {
        ICONINFO info{};
        if (!GetIconInfo(static_cast<HICON>(image), &info)) {
            return SIZE{0, 0};
        }
        HBITMAP shape = info.hbmColor != nullptr ? info.hbmColor : info.hbmMask;
        GetObjectW(shape, sizeof(bm), &bm);
        // GetIconInfo makes new bitmaps that the caller must delete. After this, hbmColor is just
        // compared with null, not used as a bitmap.
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        // A monochrome icon's mask holds the AND and XOR halves one above the other.
        return SIZE{bm.bmWidth, info.hbmColor != nullptr ? bm.bmHeight : bm.bmHeight / 2};
    }
    if (GetObjectW(image, sizeof(bm), &bm) == 0) {
        return SIZE{0, 0};
    }
    return SIZE{bm.bmWidth, bm.bmHeight};
}

RECT DrawImageAligned(HDC dc, const RECT& area, HANDLE image, UINT kind, UINT align, bool enabled) {
    const SIZE size = ImageSize(image, kind);
    const RECT placed = AlignRect(area, size.cx, size.cy, align);
    DrawStateW(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(image), 0, placed.left, placed.top, size.cx,
               size.cy, kind | (enabled ? DSS_NORMAL : DSS_DISABLED));
    return placed;
}

void DrawLabelText(HDC dc, const std::wstring& text, RECT rect, UINT format, bool enabled) {
    // The mode stays transparent on return; Static::Paint undoes it with RestoreDC.
    SetBkMode(dc, TRANSPARENT);
    if (enabled) {
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, format);
        return;
    }
    // A highlight one pixel down and right under grey text.
    const COLORREF old = SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
    RECT shadow = rect;
    OffsetRect(&shadow, 1, 1);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &shadow, format);
    // The grey text has to come second, so that it lies over the highlight.
    SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, format);
    SetTextColor(dc, old);
}

std::wstring WindowText(HWND hwnd) {
    // One more than the reported length leaves room for the terminator, and that length may be
    // larger than the text, so the string is then cut to the count really copied.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

} // namespace platform::controls
