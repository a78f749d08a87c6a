/*
 * Gives the look tests a canvas whose pixels are read straight from memory, and system colours
 * that are the same on every machine. LookCanvas selects a 32-bit DIB section into its DC, so what
 * is drawn through the DC shows up in the bits that the reading methods scan. PinnedColors saves
 * the colours and screen depth, sets its own, and restores the old ones when it goes. Each change
 * is followed by UpdateSysColors, without which the global data would keep values from the
 * previous colours.
 */
#include "tests/uifoundation/LookPixels.h"

#include "platform/gdi/Gdi.h"
#include "platform/user/PaintApi.h"
#include "platform/user/SystemApi.h"
#include "tests/support/Ink.h"
#include "ui/foundation/GlobalData.h"

#include <cstdlib>

namespace looktest {

namespace {

// Indexes 0 to 30 are saved and restored, which takes in colours that the scheme below does not
// pin.
constexpr int kSysColorCount = 31;

int ScreenBits() {
    HDC screen = GetDC(nullptr);
    const int bits = GetDeviceCaps(screen, BITSPIXEL);
    ReleaseDC(nullptr, screen);
    return bits;
}

} // namespace

LookCanvas::LookCanvas(int width, int height, COLORREF fill) : width(width), height(height) {
    BITMAPINFO info{};
    // The negative height makes the rows run top-down, and 32-bit rows need no padding. Pixel (x,
    // y) is therefore simply bits[y * width + x].
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* memory = nullptr;
    bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &memory, nullptr, 0);
    bits = static_cast<DWORD*>(memory);
    dc.Attach(CreateCompatibleDC(nullptr));
    oldBitmap = SelectObject(dc.GetSafeHdc(), bitmap);
    Fill(fill);
}

// The order matters: a bitmap cannot be deleted while it is selected into a DC. Detach takes the
// handle from the CDC so that it is not deleted a second time.
LookCanvas::~LookCanvas() {
    SelectObject(dc.GetSafeHdc(), oldBitmap);
    DeleteDC(dc.Detach());
    DeleteObject(bitmap);
}

// Swaps red and blue, as a DIB pixel is 0xRRGGBB and a COLORREF is 0xBBGGRR: a stored 0xFF0000
// comes back as RGB(255, 0, 0). The point must lie on the canvas.
COLORREF LookCanvas::At(int x, int y) const {
    const DWORD pixel = bits[y * width + x];
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

// Right and bottom are exclusive, so an empty rectangle counts 0.
int LookCanvas::Count(const CRect& rect, COLORREF color) const {
    int n = 0;
    for (int y = rect.top; y < rect.bottom; y++) {
        for (int x = rect.left; x < rect.right; x++) {
            n += At(x, y) == color;
        }
    }
    return n;
}

int LookCanvas::CountInk(const CRect& rect, COLORREF ink, COLORREF paper) const {
    int n = 0;
    for (int y = rect.top; y < rect.bottom; y++)
        for (int x = rect.left; x < rect.right; x++)
            n += testsupport::IsInk(At(x, y), ink, paper);
    return n;
}

int LookCanvas::CountNear(const CRect& rect, COLORREF color, int tolerance) const {
    // The tolerance is inclusive and holds for each channel by itself: with 10, a channel of 100
    // accepts 90 to 110.
    auto near = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
    int n = 0;
    for (int y = rect.top; y < rect.bottom; y++) {
        for (int x = rect.left; x < rect.right; x++) {
            const COLORREF c = At(x, y);
            n += near(GetRValue(c), GetRValue(color)) && near(GetGValue(c), GetGValue(color)) &&
                 near(GetBValue(c), GetBValue(color));
        }
    }
    return n;
}

// Writes memory directly, so a clip or a moved origin in the DC has no effect on it.
void LookCanvas::Fill(COLORREF color) {
    const DWORD pixel = (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
    for (int i = 0; i < width * height; i++) {
        bits[i] = pixel;
    }
}

// The depth and all colours are read before the first Set, or the destructor would restore pinned
// values.
PinnedColors::PinnedColors() : savedBits(ScreenBits()) {
    for (int i = 0; i < kSysColorCount; i++) {
        saved.push_back(GetSysColor(i));
    }
    const std::vector<std::pair<int, COLORREF>> classic = {
        {COLOR_BTNFACE, RGB(192, 192, 192)},         {COLOR_BTNSHADOW, RGB(128, 128, 128)},
        {COLOR_BTNHIGHLIGHT, RGB(255, 255, 255)},    {COLOR_3DDKSHADOW, RGB(64, 64, 64)},
        {COLOR_3DLIGHT, RGB(223, 223, 223)},         {COLOR_BTNTEXT, RGB(0, 0, 0)},
        {COLOR_WINDOW, RGB(255, 255, 255)},          {COLOR_WINDOWTEXT, RGB(0, 0, 0)},
        {COLOR_HIGHLIGHT, RGB(10, 36, 106)},         {COLOR_HIGHLIGHTTEXT, RGB(255, 255, 255)},
        {COLOR_GRAYTEXT, RGB(128, 128, 128)},        {COLOR_ACTIVECAPTION, RGB(10, 36, 106)},
        {COLOR_INACTIVECAPTION, RGB(128, 128, 128)}, {COLOR_CAPTIONTEXT, RGB(255, 255, 255)},
    };
    for (const auto& [index, color] : classic) {
        Set(index, color);
    }
    SetBitsPerPixel(32);
}

PinnedColors::~PinnedColors() {
    std::vector<INT> indexes;
    for (int i = 0; i < kSysColorCount; i++) {
        indexes.push_back(i);
    }
    // Colours and depth both go back before the single refresh, so the global data is rebuilt from
    // the complete old state.
    SetSysColors(kSysColorCount, indexes.data(), saved.data());
    platform::gdi::SetScreenBitsPerPixel(savedBits);
    GlobalDataInstance().UpdateSysColors();
}

void PinnedColors::Set(int nIndex, COLORREF color) {
    const INT index = nIndex;
    SetSysColors(1, &index, &color);
    GlobalDataInstance().UpdateSysColors();
}

void PinnedColors::SetBitsPerPixel(int bits) {
    platform::gdi::SetScreenBitsPerPixel(bits);
    GlobalDataInstance().UpdateSysColors();
}

} // namespace looktest
