/*
 * Checks DrawState and DrawFrameControl by the pixels they leave on a Canvas. Each canvas starts
 * in one background colour, and counting that colour afterwards tells what was left untouched,
 * inside or outside a rectangle. DrawState is run on bitmaps, on text and through a callback;
 * DrawFrameControl on a table of parts, at an ordinary and at an extreme size.
 */
#include "platform/gdi/Image.h"
#include "platform/gdi/SysColors.h"
#include "platform/gdi/Text.h"
#include "tests/gdi/Canvas.h"

#include <gtest/gtest.h>

#include <climits>

using namespace platform::gdi;
using gditest::Canvas;
using gditest::Px;

namespace {

constexpr std::uint32_t kBack = Px(RGB(40, 90, 40));

// 8 x 8 white with a black 4 x 4 square at (2, 2).
class Square {
public:
    Square() : canvas(8, 8, Px(RGB(255, 255, 255))) {
        for (int y = 2; y < 6; ++y)
            for (int x = 2; x < 6; ++x)
                canvas.At(x, y) = Px(0);
        // A bitmap lives in one DC at a time; DrawState selects it into its own.
        SelectObject(canvas.dc, canvas.old);
    }
    // Selects the bitmap back in and keeps the handle that this returns, so that the canvas,
    // destroyed right after, finds its DC as it left it and can select the bitmap out and delete
    // it.
    ~Square() { canvas.old = SelectObject(canvas.dc, canvas.bitmap); }
    Canvas canvas;
};

TEST(DrawState, DisabledEmbossesTheSilhouette) {
    Square square;
    Canvas canvas(12, 12, kBack);
    // A size of 0 x 0 means the bitmap's own size. Drawn at (1, 1), the black square lands on
    // pixels 3 to 6 in both directions.
    ASSERT_TRUE(DrawState(canvas.dc, nullptr, nullptr, reinterpret_cast<LPARAM>(square.canvas.bitmap), 0, 1,
                          1, 0, 0, DST_BITMAP | DSS_DISABLED));
    EXPECT_EQ(canvas.At(3, 3), Px(SysColor(COLOR_3DSHADOW)));
    // The highlight, one pixel further down and right, covers this pixel too, so the shadow has to
    // be painted after it.
    EXPECT_EQ(canvas.At(6, 6), Px(SysColor(COLOR_3DSHADOW)));
    EXPECT_EQ(canvas.At(7, 7), Px(SysColor(COLOR_3DHILIGHT))); // the highlight peeks out below right
    EXPECT_EQ(canvas.At(2, 2), kBack);                         // white never paints
    // Shadow and highlight together span pixels 3 to 7, a 5 x 5 area; the other 144 - 25 = 119
    // pixels must be untouched.
    EXPECT_EQ(canvas.CountOutside(3, 3, 8, 8, kBack), 12 * 12 - 25);
}

TEST(DrawState, MonoPaintsTheBrushColourAndUnionDithers) {
    Square square;
    Canvas canvas(10, 10, kBack);
    HBRUSH brush = CreateSolidBrush(RGB(200, 0, 200));
    DrawState(canvas.dc, brush, nullptr, reinterpret_cast<LPARAM>(square.canvas.bitmap), 0, 0, 0, 8, 8,
              DST_BITMAP | DSS_MONO);
    EXPECT_EQ(canvas.CountInside(2, 2, 6, 6, Px(RGB(200, 0, 200))), 16);
    EXPECT_EQ(canvas.At(1, 1), kBack);

    canvas.Fill(kBack);
    DrawState(canvas.dc, brush, nullptr, reinterpret_cast<LPARAM>(square.canvas.bitmap), 0, 0, 0, 8, 8,
              DST_BITMAP | DSS_UNION);
    // Dithering gives every other pixel of the 16 black ones to the brush; the remaining 8 stay
    // black.
    EXPECT_EQ(canvas.CountInside(2, 2, 6, 6, Px(RGB(200, 0, 200))), 8);
    EXPECT_EQ(canvas.CountInside(2, 2, 6, 6, Px(0)), 8);
    EXPECT_EQ(canvas.At(1, 1), Px(RGB(255, 255, 255))); // the bitmap itself, drawn normally
    DeleteObject(brush);
}

TEST(DrawState, DisabledTextShowsNoTextColour) {
    Canvas canvas(80, 30, kBack);
    SetTextColor(canvas.dc, RGB(0, 0, 250));
    const wchar_t* text = L"Grey";
    // A length of 0 means that the string ends at its null.
    ASSERT_TRUE(DrawState(canvas.dc, nullptr, nullptr, reinterpret_cast<LPARAM>(text), 0, 2, 2, 0, 0,
                          DST_TEXT | DSS_DISABLED));
    EXPECT_GT(canvas.Count(Px(SysColor(COLOR_3DSHADOW)), [](int, int) { return true; }), 5);
    EXPECT_EQ(canvas.Count(Px(RGB(0, 0, 250)), [](int, int) { return true; }), 0);
    canvas.Fill(kBack);
    DrawState(canvas.dc, nullptr, nullptr, reinterpret_cast<LPARAM>(text), 0, 2, 2, 0, 0, DST_TEXT);
    // Counts ink and not the exact colour, because smoothed letters may hold few pixels of the
    // pure colour.
    EXPECT_GT(canvas.CountInkInside(0, 0, 80, 30, Px(RGB(0, 0, 250)), kBack), 5);
    // At the ends of the coordinate range the shadow's offset cannot overflow; nothing shows.
    canvas.Fill(kBack);
    EXPECT_TRUE(DrawState(canvas.dc, nullptr, nullptr, reinterpret_cast<LPARAM>(text), 0, INT_MAX, INT_MAX,
                          INT_MAX, 20, DST_TEXT | DSS_DISABLED));
    EXPECT_EQ(canvas.CountInside(0, 0, 80, 30, kBack), 80 * 30);
}

// Output callback for DST_COMPLEX. It stores the size it was given in the SIZE passed through data
// and marks its own (0, 0), so the test can see where DrawState had put the origin.
BOOL PaintCorner(HDC dc, LPARAM data, WPARAM, int cx, int cy) {
    *reinterpret_cast<SIZE*>(data) = SIZE{cx, cy};
    SetPixel(dc, 0, 0, RGB(255, 0, 0));
    return TRUE;
}

TEST(DrawState, ComplexCallsTheOutputAtTheOrigin) {
    Canvas canvas(10, 10, kBack);
    SIZE seen{};
    ASSERT_TRUE(DrawState(canvas.dc, nullptr, PaintCorner, reinterpret_cast<LPARAM>(&seen), 0, 4, 5, 3, 2,
                          DST_COMPLEX));
    EXPECT_EQ(seen.cx, 3);
    EXPECT_EQ(seen.cy, 2);
    // The callback painted at (0, 0), so the origin was moved to (4, 5) for the call; the check
    // below shows that it was moved back.
    EXPECT_EQ(canvas.At(4, 5), Px(RGB(255, 0, 0)));
    POINT origin{};
    GetViewportOrgEx(canvas.dc, &origin);
    EXPECT_EQ(origin.x, 0);
    // A complex drawing has no content without a callback, so the call must fail.
    EXPECT_FALSE(DrawState(canvas.dc, nullptr, nullptr, 0, 0, 0, 0, 3, 2, DST_COMPLEX));
}

TEST(DrawFrameControl, EveryPartStaysInsideItsRectangle) {
    struct Part {
        UINT type, state;
    };
    const Part parts[] = {
        {DFC_CAPTION, DFCS_CAPTIONCLOSE},
        {DFC_CAPTION, DFCS_CAPTIONMIN | DFCS_PUSHED},
        {DFC_CAPTION, DFCS_CAPTIONMAX | DFCS_INACTIVE},
        {DFC_CAPTION, DFCS_CAPTIONRESTORE},
        {DFC_CAPTION, DFCS_CAPTIONHELP},
        {DFC_SCROLL, DFCS_SCROLLUP},
        {DFC_SCROLL, DFCS_SCROLLDOWN | DFCS_PUSHED},
        {DFC_SCROLL, DFCS_SCROLLLEFT | DFCS_FLAT},
        {DFC_SCROLL, DFCS_SCROLLRIGHT | DFCS_INACTIVE},
        {DFC_SCROLL, DFCS_SCROLLSIZEGRIP},
        {DFC_BUTTON, DFCS_BUTTONPUSH},
        {DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED | DFCS_FLAT},
        {DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED},
        {DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_INACTIVE},
        {DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_CHECKED},
        {DFC_MENU, DFCS_MENUCHECK},
        {DFC_MENU, DFCS_MENUBULLET},
        {DFC_MENU, DFCS_MENUARROW},
    };
    for (const Part& part : parts) {
        // Names the part and state in the message of a check that fails inside the loop.
        SCOPED_TRACE(testing::Message() << part.type << " " << std::hex << part.state);
        Canvas canvas(40, 40, kBack);
        RECT r{10, 12, 27, 26};
        ASSERT_TRUE(DrawFrameControl(canvas.dc, &r, part.type, part.state));
        // The rectangle is 17 x 14 = 238 pixels, so 1600 - 238 = 1362 outside it must keep the
        // background.
        EXPECT_EQ(canvas.CountOutside(10, 12, 27, 26, kBack), 40 * 40 - 17 * 14);
        // Fewer than half of the pixels inside, 119, may still show the background, so a part that
        // draws next to nothing fails.
        EXPECT_LT(canvas.CountInside(10, 12, 27, 26, kBack), 17 * 14 / 2);
        // A rectangle far larger than any screen paints the surface and renders no giant symbol.
        Canvas small(16, 16, kBack);
        // The width of this rectangle does not fit an int, so right - left cannot be computed in
        // one.
        RECT huge{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
        ASSERT_TRUE(DrawFrameControl(small.dc, &huge, part.type, part.state));
        // The canvas lies wholly inside the rectangle, so no pixel may keep the background.
        EXPECT_EQ(small.CountInside(0, 0, 16, 16, kBack), 0);
    }
    Canvas canvas(10, 10);
    RECT r{0, 0, 10, 10};
    // An unknown type and an unknown caption state must both be refused.
    EXPECT_FALSE(DrawFrameControl(canvas.dc, &r, 9, 0));
    EXPECT_FALSE(DrawFrameControl(canvas.dc, &r, DFC_CAPTION, 7));
    ASSERT_TRUE(DrawFrameControl(canvas.dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_ADJUSTRECT));
    // DFCS_ADJUSTRECT shrinks the rectangle to the area within the button's edges, two pixels on
    // each side: 0 becomes 2 and 10 becomes 8.
    EXPECT_EQ(r.left, 2);
    EXPECT_EQ(r.bottom, 8);
}

TEST(DrawFrameControl, MenuSymbolsAreBlackOnWhite) {
    Canvas canvas(16, 16, kBack);
    RECT r{0, 0, 16, 16};
    DrawFrameControl(canvas.dc, &r, DFC_MENU, DFCS_MENUCHECK);
    const int black = canvas.Count(Px(0), [](int, int) { return true; });
    const int white = canvas.Count(Px(RGB(255, 255, 255)), [](int, int) { return true; });
    // Lower bounds only, so the shape of the check mark may change while the colours may not.
    EXPECT_GT(black, 10);
    EXPECT_GT(white, 100);
}

} // namespace
