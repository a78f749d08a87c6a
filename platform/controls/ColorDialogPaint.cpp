// Where the colour dialog's painted parts lie, and how they look: sunken cells with a black
// frame round the chosen one, the spectrum with a cross at the colour, the luminance bar with
// an arrow at the colour's luminance, and the sample.

#include "platform/controls/ColorDialog.h"

#include "platform/gdi/Gdi.h"

#include <vector>

namespace platform::controls {
namespace {

// In dialog units, in ColorArea order.
constexpr RECT kAreaUnits[] = {
    {4, 14, 144, 100}, {4, 116, 144, 146}, {152, 4, 270, 118}, {276, 4, 284, 118}, {152, 124, 192, 150},
};

// The colours stand in cell order, eight to a row, so index 8, RGB(255, 0, 0), begins the second
// row.
constexpr COLORREF kBasic[kBasicColours] = {
    RGB(255, 128, 128), RGB(255, 255, 128), RGB(128, 255, 128), RGB(0, 255, 128),   RGB(128, 255, 255),
    RGB(0, 128, 255),   RGB(255, 128, 192), RGB(255, 128, 255), RGB(255, 0, 0),     RGB(255, 255, 0),
    RGB(128, 255, 0),   RGB(0, 255, 64),    RGB(0, 255, 255),   RGB(0, 128, 192),   RGB(128, 128, 192),
    RGB(255, 0, 255),   RGB(128, 64, 64),   RGB(255, 128, 64),  RGB(0, 255, 0),     RGB(0, 128, 128),
    RGB(0, 64, 128),    RGB(128, 128, 255), RGB(128, 0, 64),    RGB(255, 0, 128),   RGB(128, 0, 0),
    RGB(255, 128, 0),   RGB(0, 128, 0),     RGB(0, 128, 64),    RGB(0, 0, 255),     RGB(0, 0, 160),
    RGB(128, 0, 128),   RGB(128, 0, 255),   RGB(64, 0, 0),      RGB(128, 64, 0),    RGB(0, 64, 0),
    RGB(0, 64, 64),     RGB(0, 0, 128),     RGB(0, 0, 64),      RGB(64, 0, 64),     RGB(64, 0, 128),
    RGB(0, 0, 0),       RGB(128, 128, 0),   RGB(128, 128, 64),  RGB(128, 128, 128), RGB(64, 128, 128),
    RGB(192, 192, 192), RGB(64, 0, 64),     RGB(255, 255, 255),
};

// The brush lives only for this call, so callers can fill any number of rectangles without owning
// a GDI object.
void Fill(HDC dc, const RECT& r, COLORREF colour) {
    const HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

// A sunken frame round the rectangle; the inside is left to the caller.
RECT SunkenWell(HDC dc, RECT r) {
    // BF_ADJUST shrinks the rectangle to what lies inside the edge. It is a copy, so the caller's
    // outer rectangle stays whole.
    DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    return r;
}

// Turns a value into the pixel that shows it, the opposite direction to Along in the dialog's
// mouse code. With start 10, end 111 and max 240, the value 60 gives offset 25: pixel 35, or 85
// when reversed. The value 240 lands on 110, the last pixel inside.
int Position(int value, int max, int start, int end, bool reversed) {
    const int offset = value * (end - start - 1) / max;
    return reversed ? end - 1 - offset : start + offset;
}

} // namespace

RECT ColorAreaRect(HWND hDlg, ColorArea area) {
    // The enumerator is the index, so a new area needs its entry at the same place in the table.
    RECT r = kAreaUnits[static_cast<int>(area)];
    MapDialogRect(hDlg, &r);
    return r;
}

RECT ColorCellRect(HWND hDlg, ColorArea grid, int index) {
    const int rows = grid == ColorArea::Basic ? kBasicColours / 8 : kCustomColours / 8;
    // An empty rectangle contains no point, so a hit test against it fails.
    if (index < 0 || index >= rows * 8 || (grid != ColorArea::Basic && grid != ColorArea::Custom)) {
        return RECT{};
    }
    const RECT area = ColorAreaRect(hDlg, grid);
    // Whole pixels are used, so what the division leaves over stays as a thin strip at the right
    // and bottom that belongs to no cell.
    const int width = (area.right - area.left) / 8;
    const int height = (area.bottom - area.top) / rows;
    // Index 10 is column 2 of row 1.
    const int left = area.left + index % 8 * width;
    const int top = area.top + index / 8 * height;
    return RECT{left, top, left + width, top + height};
}

COLORREF BasicColour(int index) {
    return index >= 0 && index < kBasicColours ? kBasic[index] : RGB(0, 0, 0);
}

void ColorDialog::Paint(HDC dc) {
    PaintGrid(dc, ColorArea::Basic);
    PaintGrid(dc, ColorArea::Custom);
    // In the narrow dialog these areas lie beyond the client width, so the spectrum bitmap is not
    // built until it can be seen.
    if (m_full) {
        PaintSpectrum(dc);
        PaintLuminance(dc);
        Fill(dc, SunkenWell(dc, ColorAreaRect(m_hwnd, ColorArea::Preview)), m_colour);
    }
}

void ColorDialog::PaintGrid(HDC dc, ColorArea grid) const {
    const int cells = grid == ColorArea::Basic ? kBasicColours : kCustomColours;
    for (int i = 0; i < cells; ++i) {
        RECT cell = ColorCellRect(m_hwnd, grid, i);
        // The whole cell is cleared first, because SetColour invalidates without erasing and an
        // old selection frame would otherwise stay.
        Fill(dc, cell, GetSysColor(COLOR_3DFACE));
        if (grid == m_selectedGrid && i == m_selected) {
            const HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
            FrameRect(dc, &cell, black);
            // Two frames, one inside the other, make a line two pixels thick. The rectangle is
            // then put back, so the colour well below has the same size in marked and unmarked
            // cells.
            InflateRect(&cell, -1, -1);
            FrameRect(dc, &cell, black);
            InflateRect(&cell, 1, 1);
        }
        InflateRect(&cell, -3, -3);
        Fill(dc, SunkenWell(dc, cell),
             grid == ColorArea::Basic ? kBasic[i] : m_custom[static_cast<size_t>(i)]);
    }
}

void ColorDialog::PaintSpectrum(HDC dc) {
    const RECT inside = SunkenWell(dc, ColorAreaRect(m_hwnd, ColorArea::Spectrum));
    const int width = inside.right - inside.left;
    const int height = inside.bottom - inside.top;
    // The picture does not depend on the current colour, so it is built once and kept for later
    // paints. If creating it fails, the handle stays null and the next paint tries again.
    if (m_spectrum == nullptr && width > 0 && height > 0) {
        // Top-down rows of B, G, R, A: hue across, saturation down, at middle luminance.
        std::vector<DWORD> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // The first column has hue 0 and the last 239; the top row has saturation 240 and
                // the bottom row 0. The max calls avoid a division by zero when a side is one
                // pixel long.
                const HlsColour hls{x * (kHlsMax - 1) / std::max(1, width - 1), kHlsMax / 2,
                                    kHlsMax - y * kHlsMax / std::max(1, height - 1)};
                const COLORREF c = HlsToRgb(hls);
                // A COLORREF keeps red in its lowest byte, while the bitmap wants blue there, so
                // the channels are repacked: pure red goes from 0x000000FF to 0xFFFF0000.
                pixels[static_cast<size_t>(y * width + x)] =
                    0xFF000000u | (DWORD{GetRValue(c)} << 16) | (DWORD{GetGValue(c)} << 8) | GetBValue(c);
            }
        }
        m_spectrum = CreateBitmap(width, height, 1, 32, pixels.data());
    }
    const HDC memory = CreateCompatibleDC(dc);
    const HGDIOBJ old = SelectObject(memory, m_spectrum);
    BitBlt(dc, inside.left, inside.top, width, height, memory, 0, 0, SRCCOPY);
    // The bitmap has to be out of the DC, or the destructor's DeleteObject could not delete it.
    SelectObject(memory, old);
    DeleteDC(memory);

    // A cross with an open middle at the colour's hue and saturation.
    const int x = Position(m_hls.hue, kHlsMax - 1, inside.left, inside.right, false);
    const int y = Position(m_hls.sat, kHlsMax, inside.top, inside.bottom, true);
    // The arms reach 8 pixels from the centre, so near a border they would run over the sunken
    // edge without the clip.
    const HRGN clip = CreateRectRgnIndirect(&inside);
    SelectClipRgn(dc, clip);
    // Each arm is 6 pixels long and 3 thick, and the gap in the middle is 5 pixels wide, so the
    // chosen colour shows through.
    for (const RECT& arm : {RECT{x - 8, y - 1, x - 2, y + 2}, RECT{x + 3, y - 1, x + 9, y + 2},
                            RECT{x - 1, y - 8, x + 2, y - 2}, RECT{x - 1, y + 3, x + 2, y + 9}}) {
        Fill(dc, arm, RGB(0, 0, 0));
    }
    // SelectClipRgn works with a copy of the region, so ours can be deleted. Clipping is lifted
    // here because the luminance bar is painted next with the same DC.
    SelectClipRgn(dc, nullptr);
    DeleteObject(clip);
}

void ColorDialog::PaintLuminance(HDC dc) const {
    const RECT bar = ColorAreaRect(m_hwnd, ColorArea::Luminance);
    const RECT inside = SunkenWell(dc, bar);
    for (int y = inside.top; y < inside.bottom; ++y) {
        // The top row is 240 and the bottom row 0. The bar uses the current hue and saturation, so
        // unlike the spectrum it is drawn afresh at each paint.
        const int lum = kHlsMax - (y - inside.top) * kHlsMax / std::max(1, inside.bottom - inside.top - 1);
        Fill(dc, RECT{inside.left, y, inside.right, y + 1}, HlsToRgb(HlsColour{m_hls.hue, lum, m_hls.sat}));
    }
    // The arrow beside the bar points at the luminance.
    const int width = bar.right - bar.left;
    // Wipes out the previous arrow. The strip reaches past both ends of the bar, because at the
    // highest or lowest luminance half of the arrow sticks out there.
    Fill(dc, RECT{bar.right, bar.top - width, bar.right + width + 1, bar.bottom + width},
         GetSysColor(COLOR_3DFACE));
    const int y = Position(m_hls.lum, kHlsMax, inside.top, inside.bottom, true);
    const POINT arrow[] = {
        {bar.right + 1, y}, {bar.right + width, y - width / 2}, {bar.right + width, y + width / 2}};
    const HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(BLACK_BRUSH));
    const HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    Polygon(dc, arrow, 3);
    // The DC gets its own pen and brush back; the black ones are stock objects and need no
    // deleting.
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
}

} // namespace platform::controls
