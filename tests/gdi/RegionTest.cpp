/*
 * Tests regions on their own and as the clip of a DC. The first group combines, moves and probes
 * regions and checks the kind each call reports along with the points covered. The second selects
 * regions into a Canvas's DC, then reads back the clip box or counts the pixels drawing has
 * changed. Regions are mostly held in a small owner that deletes them when the scope ends.
 */
#include "tests/gdi/Canvas.h"

#include <gtest/gtest.h>

#include <climits>

using gditest::Canvas;
using gditest::Px;

namespace {

// Deletes the regions a test makes.
struct Rgn {
    explicit Rgn(HRGN h) : h(h) {}
    ~Rgn() { DeleteObject(h); }
    // A copy would delete the same handle twice.
    Rgn(const Rgn&) = delete;
    Rgn& operator=(const Rgn&) = delete;
    // Lets the owner be passed straight to the region calls.
    operator HRGN() const { return h; }
    HRGN h;
};

} // namespace

TEST(GdiRegion, CombineGivesTheAreaAndItsKind) {
    struct Case {
        int mode;
        int kind;
        RECT box;
        int area;
    };
    // a = [0,10)x[0,10), b = [5,15)x[5,15)
    for (const Case& c :
         {Case{RGN_AND, SIMPLEREGION, {5, 5, 10, 10}, 25}, Case{RGN_OR, COMPLEXREGION, {0, 0, 15, 15}, 175},
          Case{RGN_XOR, COMPLEXREGION, {0, 0, 15, 15}, 150},
          Case{RGN_DIFF, COMPLEXREGION, {0, 0, 10, 10}, 75},
          Case{RGN_COPY, SIMPLEREGION, {0, 0, 10, 10}, 100}}) {
        // CombineRgn writes into an existing region, so `out` starts as an empty one.
        Rgn a(CreateRectRgn(0, 0, 10, 10)), b(CreateRectRgn(5, 5, 15, 15)), out(CreateRectRgn(0, 0, 0, 0));
        ASSERT_EQ(CombineRgn(out, a, b, c.mode), c.kind) << c.mode;
        RECT box{};
        EXPECT_EQ(GetRgnBox(out, &box), c.kind);
        EXPECT_TRUE(EqualRect(&box, &c.box)) << c.mode;
        int area = 0;
        // Probes one pixel beyond the largest box on each side, so coverage that spills over is
        // counted too. The areas follow from an overlap of 25: 100 + 100 - 25 = 175 for OR, 150
        // for XOR, 75 for DIFF.
        for (int y = -1; y < 16; ++y)
            for (int x = -1; x < 16; ++x)
                area += PtInRegion(out, x, y);
        EXPECT_EQ(area, c.area) << c.mode;
    }
    Rgn a(CreateRectRgn(0, 0, 4, 4)), b(CreateRectRgn(0, 0, 4, 4)), out(CreateRectRgn(0, 0, 0, 0));
    EXPECT_EQ(CombineRgn(out, a, b, RGN_DIFF), NULLREGION);
    EXPECT_EQ(CombineRgn(out, a, b, 9), ERROR);
    EXPECT_EQ(CombineRgn(out, a, nullptr, RGN_OR), ERROR);
    // Two halves make the whole: the band form is canonical.
    Rgn left(CreateRectRgn(0, 0, 2, 4)), right(CreateRectRgn(2, 0, 4, 4));
    EXPECT_EQ(CombineRgn(out, left, right, RGN_OR), SIMPLEREGION);
    EXPECT_TRUE(EqualRgn(out, a));
}

TEST(GdiRegion, EdgesIncludeLeftAndTopOnly) {
    Rgn r(CreateRectRgn(2, 3, 6, 8));
    EXPECT_TRUE(PtInRegion(r, 2, 3));
    EXPECT_TRUE(PtInRegion(r, 5, 7));
    EXPECT_FALSE(PtInRegion(r, 6, 5));
    EXPECT_FALSE(PtInRegion(r, 4, 8));
    EXPECT_FALSE(PtInRegion(r, 1, 5));
    // The first begins at x = 6, just past the last column covered; the second shares only the
    // pixel (5, 7).
    const RECT touching{6, 3, 9, 8}, overlapping{5, 7, 9, 9};
    EXPECT_FALSE(RectInRegion(r, &touching));
    EXPECT_TRUE(RectInRegion(r, &overlapping));
    EXPECT_EQ(OffsetRgn(r, -2, -3), SIMPLEREGION);
    EXPECT_TRUE(PtInRegion(r, 0, 0));
    EXPECT_EQ(OffsetRgn(r, INT_MAX, INT_MAX), NULLREGION) << "pushed past the coordinate limit";

    const POINT triangle[] = {{0, 0}, {8, 0}, {0, 8}};
    Rgn t(CreatePolygonRgn(triangle, 3, ALTERNATE));
    EXPECT_TRUE(PtInRegion(t, 0, 0));
    EXPECT_TRUE(PtInRegion(t, 6, 0));
    EXPECT_FALSE(PtInRegion(t, 7, 7));
    Rgn e(CreateEllipticRgn(0, 0, 10, 10));
    EXPECT_TRUE(PtInRegion(e, 5, 5));
    EXPECT_FALSE(PtInRegion(e, 0, 0));
    // The ellipse reaches the left edge of its box halfway down but leaves the corner out.
    EXPECT_TRUE(PtInRegion(e, 0, 5));
}

// A curved or slanted figure keeps a band a row: one taller than any screen is refused, where it
// would have cost minutes and gigabytes. Rectangles stay one band whatever their size.
TEST(GdiRegion, FiguresTallerThanAnyScreenAreRefused) {
    const POINT sliver[] = {{0, -100000000}, {1, 100000000}, {-1, 100000000}};
    EXPECT_EQ(CreatePolygonRgn(sliver, 3, ALTERNATE), nullptr);
    EXPECT_EQ(CreateEllipticRgn(INT_MIN, INT_MIN, INT_MAX, INT_MAX), nullptr);
    EXPECT_EQ(CreateRoundRectRgn(0, -100000000, 10, 100000000, 4, 4), nullptr);
    Rgn everything(CreateRectRgn(INT_MIN, INT_MIN, INT_MAX, INT_MAX));
    EXPECT_TRUE(PtInRegion(everything, 123456, -654321));
    Rgn screen(CreateEllipticRgn(0, 0, 4000, 3000));
    EXPECT_TRUE(PtInRegion(screen, 2000, 1500));
}

TEST(GdiRegion, WindingFillsWhatAlternateLeavesOpen) {
    // A square drawn twice in the same direction: the winding number inside is 2.
    const POINT twice[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}, {4, 0}, {4, 4}, {0, 4}};
    Rgn alternate(CreatePolygonRgn(twice, 8, ALTERNATE));
    Rgn winding(CreatePolygonRgn(twice, 8, WINDING));
    // Two crossings are even, which ALTERNATE treats as outside; WINDING asks only that the number
    // is not zero.
    EXPECT_FALSE(PtInRegion(alternate, 2, 2));
    EXPECT_TRUE(PtInRegion(winding, 2, 2));
}

TEST(GdiRegion, ClipBoxKindsFollowTheClipRegion) {
    Canvas c(20, 20);
    RECT box{};
    EXPECT_EQ(GetClipBox(c.dc, &box), SIMPLEREGION);
    EXPECT_EQ(box.right, 20);
    // GetClipRgn has three answers: -1 for an error, 0 when no clip is set and 1 when it has
    // filled in the region.
    EXPECT_EQ(GetClipRgn(c.dc, nullptr), -1);
    Rgn probe(CreateRectRgn(0, 0, 0, 0));
    EXPECT_EQ(GetClipRgn(c.dc, probe), 0);

    EXPECT_EQ(ExcludeClipRect(c.dc, 5, 5, 10, 10), COMPLEXREGION);
    EXPECT_EQ(GetClipBox(c.dc, &box), COMPLEXREGION);
    EXPECT_EQ(GetClipRgn(c.dc, probe), 1);
    EXPECT_FALSE(PtInRegion(probe, 7, 7));
    // Only the square just excluded is asked for, so nothing remains.
    EXPECT_EQ(IntersectClipRect(c.dc, 5, 5, 10, 10), NULLREGION);
    EXPECT_EQ(GetClipBox(c.dc, &box), NULLREGION);
    // Removing the clip opens the full 20 x 20 surface again.
    EXPECT_EQ(SelectClipRgn(c.dc, nullptr), SIMPLEREGION);
    Rgn outside(CreateRectRgn(100, 100, 200, 200));
    EXPECT_EQ(SelectClipRgn(c.dc, outside), NULLREGION);
    SetViewportOrgEx(c.dc, 3, 4, nullptr);
    Rgn part(CreateRectRgn(2, 2, 8, 6));
    // A clip region is taken in device units, so the viewport origin does not move it. Read back,
    // (2, 2)-(8, 6) less (3, 4) gives the box expected below.
    SelectClipRgn(c.dc, part);
    EXPECT_EQ(GetClipBox(c.dc, &box), SIMPLEREGION);
    const RECT expected{-1, -2, 5, 2}; // the clip box comes back in logical units
    EXPECT_TRUE(EqualRect(&box, &expected));
}

TEST(GdiRegion, ClippedDrawingWritesNothingOutsideTheClip) {
    Canvas c(16, 16);
    Rgn hole(CreateRectRgn(4, 4, 12, 12));
    Rgn inner(CreateRectRgn(6, 6, 10, 10));
    // Leaves a frame of 64 - 16 = 48 pixels as the only place drawing may reach.
    CombineRgn(hole, hole, inner, RGN_DIFF);
    SelectClipRgn(c.dc, hole);
    DeleteObject(inner.h);
    // Cleared so that the owner does not delete the handle a second time.
    inner.h = nullptr; // the DC keeps its own copy
    const RECT all{-100, -100, 100, 100};
    const std::uint32_t white = Px(RGB(255, 255, 255));
    FillRect(c.dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    Canvas src(16, 16, white);
    BitBlt(c.dc, 0, 0, 16, 16, src.dc, 0, 0, SRCCOPY);
    // The circle reaches far past the canvas, so without the clip its fill would cover each pixel
    // counted below.
    Ellipse(c.dc, -50, -50, 50, 50);
    // Untouched pixels are still 0: 192 around the outer square and 16 inside the hole.
    EXPECT_EQ(c.CountOutside(4, 4, 12, 12, 0), 256 - 64);
    EXPECT_EQ(c.CountInside(6, 6, 10, 10, 0), 16);

    c.Fill(0);
    SelectClipRgn(c.dc, nullptr);
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    Rgn frame(CreateRectRgn(2, 2, 8, 8));
    ASSERT_TRUE(FrameRgn(c.dc, frame, blue, 1, 1));
    // A border one pixel wide inside a 6 x 6 square: 36 - 16 = 20.
    EXPECT_EQ(c.Count(Px(RGB(0, 0, 255)), [](int, int) { return true; }), 20);
    ASSERT_TRUE(InvertRgn(c.dc, frame));
    // (4, 4) lies inside the border and was still 0; inverting flips the full word, top byte
    // included.
    EXPECT_EQ(c.At(4, 4), 0xFFFFFFFFu);
    DeleteObject(blue);
}
