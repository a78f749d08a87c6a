/*
 * Drives the CDC wrapper and its pen, brush, bitmap and region classes, and checks the outcome in
 * the pixels of a Canvas. The fixture attaches its CDC to the canvas's DC, so whatever a test
 * draws through the wrapper can be read straight from the canvas memory. Other tests follow
 * handles instead: which wrapper answers for a handle, who deletes it, and which state a setter
 * hands back. Objects local to a test are mostly selected out again before they go out of scope,
 * because GDI does not delete an object that is still selected.
 */
#include "platform/gdi/DC.h"
#include "platform/gdi/Image.h"
#include "tests/gdi/Canvas.h"
#include "tests/support/Colours.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using gditest::Canvas;
using gditest::Px;

namespace {

// A canvas the CDC under test is attached to.
class DCTest : public ::testing::Test {
protected:
    DCTest() : canvas(16, 12, Px(RGB(255, 255, 255))) { dc.Attach(canvas.dc); }
    // Drops the temporary wrappers made for handles during the test, while both the CDC and the
    // canvas still exist.
    ~DCTest() override { platform::gdi::DeleteTempGdiObjects(); }

    // Rows as strings: 'R' red, 'B' blue, '.' anything else.
    std::vector<std::string> Picture() {
        std::vector<std::string> rows;
        for (int y = 0; y < canvas.height; ++y) {
            std::string row;
            for (int x = 0; x < canvas.width; ++x)
                row += canvas.At(x, y) == Px(kRed) ? 'R' : canvas.At(x, y) == Px(kBlue) ? 'B' : '.';
            rows.push_back(row);
        }
        return rows;
    }
    // Takes a copy, so that a picture from before can be compared after more drawing. Rows of
    // 32-bit pixels have no padding, which lets the whole block be read as one run.
    std::vector<std::uint32_t> Pixels() const {
        return std::vector<std::uint32_t>(canvas.bits, canvas.bits + canvas.width * canvas.height);
    }

    // Must stay declared before dc: members are destroyed in reverse order, so the CDC lets go of
    // the handle before the canvas deletes it.
    Canvas canvas;
    CDC dc;
};

} // namespace

TEST_F(DCTest, SelectingAnswersThePreviousObjectAndSelectingItBackRestores) {
    CPen pen(PS_SOLID, 1, kRed);
    CBrush brush(kBlue);
    CPen* oldPen = dc.SelectObject(&pen);
    CBrush* oldBrush = dc.SelectObject(&brush);
    ASSERT_NE(oldPen, nullptr);
    ASSERT_NE(oldBrush, nullptr);
    // A new DC starts with the stock black pen, so that is what the first selection hands back.
    EXPECT_EQ(oldPen->m_hObject, GetStockObject(BLACK_PEN));
    EXPECT_EQ(dc.GetCurrentPen(), &pen);
    EXPECT_EQ(dc.GetCurrentBrush(), &brush);

    // While selected the pen cannot go; back out, the owner is handed back and can.
    EXPECT_FALSE(DeleteObject(pen));
    EXPECT_EQ(dc.SelectObject(oldPen), &pen);
    // The cast picks the CGdiObject overload, which must still find the owning CBrush as the
    // previous object.
    EXPECT_EQ(dc.SelectObject(static_cast<CGdiObject*>(oldBrush)), &brush);
    EXPECT_EQ(dc.GetCurrentPen()->m_hObject, GetStockObject(BLACK_PEN));

    // The brush was put back just above, so the previous one is the DC's default white brush.
    EXPECT_EQ(dc.SelectStockObject(NULL_BRUSH)->m_hObject, GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(dc.GetCurrentBitmap()->m_hObject, canvas.bitmap);
}

TEST_F(DCTest, ABitmapMovesBetweenDcsThroughTheWrappers) {
    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(&dc));
    CBitmap bitmap;
    // Made to match dc and not memory: in GDI a new memory DC holds a 1x1 monochrome bitmap, and a
    // bitmap compatible with that would lose the red.
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dc, 4, 4));
    CBitmap* old = memory.SelectObject(&bitmap);
    ASSERT_NE(old, nullptr);
    memory.FillSolidRect(0, 0, 4, 4, kRed);
    EXPECT_TRUE(dc.BitBlt(2, 2, 4, 4, &memory, 0, 0, SRCCOPY));
    EXPECT_EQ(canvas.CountInside(2, 2, 6, 6, Px(kRed)), 16);
    // Takes the bitmap out of the DC before both wrappers are destroyed.
    EXPECT_EQ(memory.SelectObject(old), &bitmap);
}

TEST_F(DCTest, ACreatedDcIsDeletedAndAnAttachedOneOnlyLetGo) {
    // Kept outside the block so that the bare handle can still be asked about once its owner is
    // gone.
    HDC created = nullptr;
    {
        CDC owner;
        ASSERT_TRUE(owner.CreateCompatibleDC(nullptr));
        created = owner.GetSafeHdc();
        EXPECT_EQ(CDC::FromHandle(created), &owner);
    }
    // GetObjectType answers 0 for a handle that no longer names an object, which shows that the
    // owner's destructor deleted the DC.
    EXPECT_EQ(GetObjectType(created), 0u);

    HDC loose = CreateCompatibleDC(nullptr);
    {
        CDC borrower;
        ASSERT_TRUE(borrower.Attach(loose));
        // Attach sets the attribute DC along with the output DC.
        EXPECT_EQ(borrower.m_hAttribDC, loose);
    }
    EXPECT_EQ(GetObjectType(loose), OBJ_MEMDC);

    CDC* temp = CDC::FromHandle(loose);
    ASSERT_NE(temp, nullptr);
    // No CDC owns the handle now, so FromHandle makes a temporary and keeps answering the same one
    // until the temporaries are dropped. Dropping them leaves the DC itself alive, and the test
    // has to delete it.
    EXPECT_EQ(CDC::FromHandle(loose), temp);
    platform::gdi::DeleteTempGdiObjects();
    EXPECT_EQ(GetObjectType(loose), OBJ_MEMDC);
    EXPECT_TRUE(DeleteDC(loose));
}

TEST_F(DCTest, FillSolidRectPaintsTheColourAndKeepsTheBackgroundColour) {
    // A colour other than the fill, so that a fill which left its own background colour behind
    // would show.
    dc.SetBkColor(kBlue);
    dc.FillSolidRect(CRect(1, 1, 4, 3), kRed);
    dc.FillSolidRect(10, 8, -3, -2, kRed); // the edges the wrong way round still name an area
    EXPECT_EQ(dc.GetBkColor(), kBlue);
    // The second area runs from (10, 8) back by 3 and 2, so it covers x 7 to 9 and y 6 to 7. Both
    // areas hold 3 x 2 = 6 pixels and do not overlap.
    EXPECT_EQ(canvas.Count(Px(kRed), [](int, int) { return true; }), 6 + 6);
    EXPECT_EQ(canvas.CountInside(1, 1, 4, 3, Px(kRed)), 6);
    EXPECT_EQ(canvas.CountInside(7, 6, 10, 8, Px(kRed)), 6);
}

TEST_F(DCTest, Draw3dRectGivesTheSharedCornersToTheBottomRightColour) {
    dc.Draw3dRect(CRect(1, 1, 7, 5), kRed, kBlue);
    const std::vector<std::string> expected = {
        "................", //
        ".RRRRRB.........", //
        ".R....B.........", //
        ".R....B.........", //
        ".BBBBBB.........", //
    };
    const auto picture = Picture();
    EXPECT_EQ(std::vector<std::string>(picture.begin(), picture.begin() + 5), expected);
    // The frame's rectangle is 6 x 4 = 24 pixels; all the others must still be white.
    EXPECT_EQ(canvas.CountOutside(1, 1, 7, 5, Px(RGB(255, 255, 255))), 16 * 12 - 24);
}

TEST_F(DCTest, DrawDragRectUndoesItselfAndFollowsAMove) {
    // A different value in neighbouring pixels, so that a frame which fails to restore what lay
    // beneath it cannot pass unnoticed.
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x)
            canvas.At(x, y) = static_cast<std::uint32_t>((x * 40 + y * 7) & 0xFFFFFF);
    const std::vector<std::uint32_t> before = Pixels();
    const CRect first(1, 1, 9, 8), second(4, 3, 15, 11);
    const CSize thick(2, 2), thin(1, 1);

    dc.DrawDragRect(first, thick, nullptr, thick);
    EXPECT_NE(Pixels(), before);
    dc.DrawDragRect(first, thick, nullptr, thick);
    EXPECT_EQ(Pixels(), before);

    // Draw, move (erasing the first frame), then take the second one away.
    dc.DrawDragRect(first, thick, nullptr, thick);
    dc.DrawDragRect(second, thin, first, thick);
    // An empty rectangle draws no new frame and only erases the last one. The last size must be
    // the one that frame was drawn with, here thin.
    dc.DrawDragRect(CRect(0, 0, 0, 0), CSize(0, 0), second, thin);
    EXPECT_EQ(Pixels(), before);

    // With different brushes the last frame is erased with its own brush.
    CBrush black(RGB(0, 0, 0));
    dc.DrawDragRect(first, thick, nullptr, thick, &black);
    // The new frame takes the default brush and the old one is erased with black. The call after
    // it passes no brush, so it matches the second frame and cancels it.
    dc.DrawDragRect(second, thick, first, thick, nullptr, &black);
    dc.DrawDragRect(second, thick, nullptr, thick);
    EXPECT_EQ(Pixels(), before);
}

TEST_F(DCTest, DrawDragRectDrawsTheFrameWhereTheOriginsPutIt) {
    canvas.Fill(Px(RGB(0, 0, 0)));
    // Logical (0, 0) lands on device (0 + 2, 0 + 1) = (2, 1), so the 5 x 4 frame covers columns 2
    // to 6 and rows 1 to 4.
    dc.SetWindowOrg(-2, 0);
    dc.SetViewportOrg(0, 1);
    CBrush blue(kBlue);
    CRgn clip;
    clip.CreateRectRgn(0, 0, 16, 12);
    // Clip regions are in device units, so this one covers the canvas exactly, whatever the
    // origins.
    dc.SelectClipRgn(&clip);
    dc.DrawDragRect(CRect(0, 0, 5, 4), CSize(1, 1), nullptr, CSize(1, 1), &blue);
    const std::vector<std::string> expected = {
        "................", //
        "..BBBBB.........", //
        "..B...B.........", //
        "..B...B.........", //
        "..BBBBB.........", //
        "................", //
    };
    const auto picture = Picture();
    EXPECT_EQ(std::vector<std::string>(picture.begin(), picture.begin() + 6), expected);
    // The caller's clip region is still in place.
    CRect box;
    EXPECT_EQ(dc.GetClipBox(box), SIMPLEREGION);
    // The clip box comes back in logical units: device (0, 0) to (16, 12) less the shift of (2,
    // 1).
    EXPECT_EQ(box, CRect(-2, -1, 14, 11));
}

TEST_F(DCTest, TheHalftoneBrushIsOneSharedChecker) {
    CBrush* halftone = CDC::GetHalftoneBrush();
    ASSERT_NE(halftone, nullptr);
    EXPECT_EQ(CDC::GetHalftoneBrush(), halftone);
    // The brush is a monochrome pattern, so its two colours come from the DC: text colour for 0
    // bits, background colour for 1 bits.
    dc.SetTextColor(kRed);
    dc.SetBkColor(kBlue);
    dc.FillRect(CRect(0, 0, 4, 2), halftone);
    const auto picture = Picture();
    // The second row starts with the other colour, which tells a checker from stripes.
    EXPECT_EQ(picture[0].substr(0, 4) + picture[1].substr(0, 4), "RBRBBRBR");
}

TEST_F(DCTest, StateAndOriginsPassThrough) {
    // Each setter answers the value it replaces, so the first calls also pin down the defaults of
    // a new DC.
    EXPECT_EQ(dc.SetBkMode(TRANSPARENT), OPAQUE);
    EXPECT_EQ(dc.GetBkMode(), TRANSPARENT);
    EXPECT_EQ(dc.SetROP2(R2_XORPEN), R2_COPYPEN);
    EXPECT_EQ(dc.SetTextColor(kRed), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetTextColor(), kRed);
    // Saved before the origins are touched, so RestoreDC must bring the window origin back from
    // (4, 5) to (0, 0).
    const int saved = dc.SaveDC();
    EXPECT_EQ(dc.SetWindowOrg(3, 4), CPoint(0, 0));
    EXPECT_EQ(dc.OffsetWindowOrg(1, 1), CPoint(3, 4));
    EXPECT_EQ(dc.GetWindowOrg(), CPoint(4, 5));
    EXPECT_EQ(dc.OffsetViewportOrg(2, 2), CPoint(0, 0));
    EXPECT_EQ(dc.GetViewportOrg(), CPoint(2, 2));
    EXPECT_EQ(dc.SetBrushOrg(CPoint(1, 1)), CPoint(0, 0));
    EXPECT_EQ(dc.MoveTo(5, 6), CPoint(0, 0));
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(5, 6));
    EXPECT_TRUE(dc.RestoreDC(saved));
    EXPECT_EQ(dc.GetWindowOrg(), CPoint(0, 0));
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 96);
}

TEST_F(DCTest, DrawingCallsReachTheRaster) {
    CPen pen(PS_SOLID, 1, kRed);
    CBrush brush(kBlue);
    CPen* oldPen = dc.SelectObject(&pen);
    CBrush* oldBrush = dc.SelectObject(&brush);
    EXPECT_TRUE(dc.Rectangle(CRect(0, 0, 4, 4)));
    // The outline of a 4 x 4 rectangle is 16 - 4 = 12 pixels, which leaves a 2 x 2 inside for the
    // brush.
    EXPECT_EQ(canvas.CountInside(0, 0, 4, 4, Px(kRed)), 12);
    EXPECT_EQ(canvas.CountInside(0, 0, 4, 4, Px(kBlue)), 4);

    dc.MoveTo(6, 0);
    EXPECT_TRUE(dc.LineTo(CPoint(10, 0)));
    // LineTo leaves out its end point, so pixels 6 to 9 are red. The counted area includes x 10 to
    // catch an end that was painted after all.
    EXPECT_EQ(canvas.CountInside(6, 0, 11, 1, Px(kRed)), 4);

    EXPECT_EQ(dc.SetPixel(CPoint(12, 10), kBlue), kBlue);
    EXPECT_EQ(dc.GetPixel(12, 10), kBlue);

    CRgn rgn;
    rgn.CreateRectRgn(0, 6, 3, 9);
    EXPECT_TRUE(dc.FillRgn(&rgn, &brush));
    EXPECT_EQ(canvas.CountInside(0, 6, 3, 9, Px(kBlue)), 9);

    // The clip is now the 2 x 2 corner less (0, 0), which leaves three pixels for PatBlt to reach.
    // The pixels at (0, 0) and (2, 0) keep the red of the rectangle's outline.
    dc.IntersectClipRect(CRect(0, 0, 2, 2));
    dc.ExcludeClipRect(0, 0, 1, 1);
    EXPECT_TRUE(dc.PatBlt(0, 0, 16, 12, WHITENESS));
    // WHITENESS sets every bit, the unused alpha byte too.
    EXPECT_EQ(canvas.At(0, 0), Px(kRed));
    // The AND has all bits set only if all three pixels do.
    EXPECT_EQ(canvas.At(1, 0) & canvas.At(0, 1) & canvas.At(1, 1), 0xFFFFFFFFu);
    EXPECT_EQ(canvas.At(2, 0), Px(kRed));
    EXPECT_EQ(dc.SelectClipRgn(nullptr), SIMPLEREGION);
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
}

TEST_F(DCTest, SavePngWritesTheSelectedBitmap) {
    testsupport::TempDir dir;
    dc.FillSolidRect(0, 0, 1, 1, kRed);
    const std::string path = (dir / "canvas.png").string();
    std::string error;
    ASSERT_TRUE(dc.SavePng(CString(path.c_str()), &error)) << error;
    CBitmap loaded;
    ASSERT_TRUE(loaded.Attach(platform::gdi::LoadPng(path)));
    BITMAP info{};
    loaded.GetBitmap(&info);
    EXPECT_EQ(info.bmWidth, 16);
    // The alpha byte is masked off, so only the colour has to survive the trip through the file.
    EXPECT_EQ(*static_cast<std::uint32_t*>(info.bmBits) & 0xFFFFFF, Px(kRed));

    // With no DC attached there is no bitmap to write, and the call must report that.
    CDC empty;
    EXPECT_FALSE(empty.SavePng(CString(path.c_str()), &error));
}

// The icon and bitmap calls of the wrapper draw what the free functions draw.
TEST_F(DCTest, IconsAndBitmapsDrawAsTheFreeFunctionsDo) {
    Canvas reference(16, 12, Px(RGB(255, 255, 255)));
    HICON icon = LoadIconW(nullptr, IDI_ERROR);
    ASSERT_TRUE(dc.DrawState(CPoint(0, 0), CSize(16, 12), icon, DSS_NORMAL));
    // Zero width and height without DI_DEFAULTSIZE mean the icon's own size.
    DrawIconEx(reference.dc, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL);
    EXPECT_EQ(Pixels(), std::vector<std::uint32_t>(reference.bits, reference.bits + 16 * 12));

    canvas.Fill(Px(RGB(255, 255, 255)));
    ASSERT_TRUE(dc.DrawIcon(-8, -10, icon));
    // With the icon placed at (-8, -10), canvas pixel (0, 6) shows the icon's pixel (8, 16).
    EXPECT_EQ(canvas.At(0, 6), Px(RGB(220, 0, 0))) << "the red disc left of the cross";

    Canvas sprite(3, 2, Px(kBlue));
    SelectObject(sprite.dc, sprite.old); // a bitmap is drawn from one DC at a time
    canvas.Fill(Px(RGB(255, 255, 255)));
    ASSERT_TRUE(dc.DrawState(CPoint(4, 5), CSize(3, 2), sprite.bitmap, DSS_NORMAL));
    EXPECT_EQ(canvas.CountInside(4, 5, 7, 7, Px(kBlue)), 6);
    EXPECT_EQ(canvas.CountOutside(4, 5, 7, 7, Px(kBlue)), 0);

    RECT box{0, 0, 16, 12};
    EXPECT_TRUE(dc.DrawFrameControl(&box, DFC_BUTTON, DFCS_BUTTONPUSH));
}
