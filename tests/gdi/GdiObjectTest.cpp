/*
 * Sets the wrapper classes for pens, brushes, bitmaps, regions and palettes against the raw GDI
 * calls, so that a wrapper's answer can be compared with what the handle itself reports. A wrapper
 * takes a handle from a constructor, a Create call or Attach, and gives it up through Detach,
 * DeleteObject or its destructor. FromHandle leads from a handle back to its owner, or to a
 * temporary wrapper kept for the calling thread. Raw handles made here have to be deleted by hand
 * unless a wrapper has attached them.
 */
#include "platform/base/Exception.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Palette.h"
#include "platform/gdi/Pen.h"
#include "platform/gdi/Rgn.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// Every test leaves this thread's temporaries freed, so that pointers do not leak between tests.
class GdiWrappers : public ::testing::Test {
protected:
    // Googletest runs this even after an ASSERT has left the test body early, so a failed test
    // frees its temporaries too.
    void TearDown() override { platform::gdi::DeleteTempGdiObjects(); }
};

} // namespace

TEST_F(GdiWrappers, DestructionDeletesTheObjectButNotAfterDetachOrForStockObjects) {
    // The raw handles are kept outside the block so that they can be examined after the wrappers'
    // destructors have run.
    HGDIOBJ owned = nullptr;
    HGDIOBJ detached = nullptr;
    {
        CPen pen;
        ASSERT_TRUE(pen.CreatePen(PS_SOLID, 1, RGB(1, 2, 3)));
        owned = pen.GetSafeHandle();
        CBrush brush(RGB(4, 5, 6));
        detached = brush.Detach();
        EXPECT_EQ(brush.GetSafeHandle(), nullptr);
        CBrush stock;
        ASSERT_TRUE(stock.CreateStockObject(WHITE_BRUSH));
        EXPECT_EQ(stock.GetObjectType(), OBJ_BRUSH);
    }
    // A type of 0 means that the handle names no object any more. Nothing may create a GDI object
    // between the block and this check, as a freed handle value can be given out again.
    EXPECT_EQ(GetObjectType(owned), 0u);
    EXPECT_EQ(GetObjectType(detached), OBJ_BRUSH);
    EXPECT_EQ(GetObjectType(GetStockObject(WHITE_BRUSH)), OBJ_BRUSH);
    EXPECT_TRUE(DeleteObject(detached));
}

TEST_F(GdiWrappers, AttachRefusesANullHandleAndASecondOne) {
    CBrush brush(RGB(0, 0, 0));
    HBRUSH other = CreateSolidBrush(RGB(9, 9, 9));
    // The wrapper still holds its first brush, so the refused handle stays with the test until the
    // last Attach hands it over for the destructor to delete.
    EXPECT_FALSE(brush.Attach(other));
    EXPECT_TRUE(brush.DeleteObject());
    // The first DeleteObject emptied the wrapper, so the second has nothing to delete and reports
    // FALSE.
    EXPECT_FALSE(brush.DeleteObject());
    EXPECT_FALSE(brush.Attach(nullptr));
    EXPECT_TRUE(brush.Attach(other));
}

TEST_F(GdiWrappers, FromHandleFindsTheOwnerOrOneTemporaryOfTheRightClass) {
    CPen owner(PS_SOLID, 2, RGB(1, 1, 1));
    EXPECT_EQ(CPen::FromHandle(owner), &owner);
    EXPECT_EQ(CGdiObject::FromHandle(owner.m_hObject), &owner);

    HPEN loose = CreatePen(PS_DOT, 1, RGB(2, 2, 2));
    CPen* temp = CPen::FromHandle(loose);
    ASSERT_NE(temp, nullptr);
    EXPECT_NE(temp, &owner);
    // The class of a temporary follows the type of the object, not the class that was asked, so
    // the base class and CPen share one wrapper for this handle.
    EXPECT_EQ(CGdiObject::FromHandle(loose), temp);
    EXPECT_EQ(CPen::FromHandle(loose), temp);
    // The cast passes a pen off as a brush; the answer is null rather than a CBrush around a pen.
    EXPECT_EQ(CBrush::FromHandle(reinterpret_cast<HBRUSH>(loose)), nullptr);
    EXPECT_EQ(CGdiObject::FromHandle(nullptr), nullptr);

    HRGN rgn = CreateRectRgn(0, 0, 1, 1);
    EXPECT_TRUE(CGdiObject::FromHandle(rgn)->IsKindOf(RUNTIME_CLASS(CRgn)));

    // The temporaries only borrowed their handles.
    platform::gdi::DeleteTempGdiObjects();
    // From here on temp is a dangling pointer, and only the raw handle may be used.
    EXPECT_EQ(GetObjectType(loose), OBJ_PEN);
    EXPECT_EQ(GetObjectType(rgn), OBJ_REGION);
    EXPECT_TRUE(DeleteObject(loose));
    EXPECT_TRUE(DeleteObject(rgn));

    // Once the owner lets go, the handle is anyone's again.
    HGDIOBJ handle = owner.Detach();
    // This lookup makes a new temporary, which TearDown frees; the handle itself has no owner now
    // and must be deleted by the test.
    EXPECT_NE(CGdiObject::FromHandle(handle), &owner);
    DeleteObject(handle);
}

TEST_F(GdiWrappers, TemporariesOfAThreadGoWithItAndLeaveTheObjects) {
    HBRUSH brush = CreateSolidBrush(RGB(7, 7, 7));
    // TearDown runs on the test's own thread, so these temporaries have to go when their thread
    // ends. The join makes sure that it has ended before the brush is checked.
    std::thread([brush] { ASSERT_NE(CBrush::FromHandle(brush), nullptr); }).join();
    EXPECT_EQ(GetObjectType(brush), OBJ_BRUSH);
    DeleteObject(brush);
}

TEST_F(GdiWrappers, PensAndBrushesReportWhatTheyWereMadeOf) {
    CPen pen(PS_DASH, 3, RGB(10, 20, 30));
    LOGPEN logPen{};
    ASSERT_EQ(pen.GetLogPen(&logPen), static_cast<int>(sizeof(LOGPEN)));
    EXPECT_EQ(logPen.lopnStyle, PS_DASH);
    // The width of a LOGPEN is a POINT of which only x counts.
    EXPECT_EQ(logPen.lopnWidth.x, 3);
    EXPECT_EQ(logPen.lopnColor, RGB(10, 20, 30));

    CPen copy;
    ASSERT_TRUE(copy.CreatePenIndirect(&logPen));
    LOGPEN copied{};
    copy.GetLogPen(&copied);
    EXPECT_EQ(copied.lopnColor, logPen.lopnColor);

    CBrush hatch(HS_CROSS, RGB(1, 2, 3));
    LOGBRUSH logBrush{};
    ASSERT_EQ(hatch.GetLogBrush(&logBrush), static_cast<int>(sizeof(LOGBRUSH)));
    EXPECT_EQ(logBrush.lbStyle, BS_HATCHED);
    EXPECT_EQ(logBrush.lbHatch, static_cast<ULONG_PTR>(HS_CROSS));
    EXPECT_EQ(logBrush.lbColor, RGB(1, 2, 3));

    CBitmap pattern;
    // The pattern gets no initial bits, which is enough because only the brush style is read back.
    ASSERT_TRUE(pattern.CreateBitmap(8, 8, 1, 1, nullptr));
    CBrush patterned(&pattern);
    patterned.GetLogBrush(&logBrush);
    EXPECT_EQ(logBrush.lbStyle, BS_PATTERN);
}

TEST_F(GdiWrappers, ConstructorsThrowWhenTheObjectCannotBeMade) {
    // A constructor has no result to return, so a bad style, a bad hatch or a null bitmap comes
    // out as an exception, where the Create functions return FALSE.
    EXPECT_THROW(CPen(7, 1, 0), CResourceException);
    EXPECT_THROW(CBrush(99, 0), CResourceException);
    EXPECT_THROW(CBrush(static_cast<CBitmap*>(nullptr)), CResourceException);
}

TEST_F(GdiWrappers, BitmapBitsRoundTripAndAShortBufferReplacesOnlyItsBytes) {
    struct Case {
        UINT bits;
        int width;
    };
    // Three pixels of 32 bits make rows of 12 bytes, 48 in all; 32 pixels of one bit make rows of
    // 4 bytes, 16 in all. Neither has padding, so every byte belongs to a pixel and must come
    // back.
    for (const Case c : {Case{32, 3}, Case{1, 32}}) {
        SCOPED_TRACE(c.bits);
        CBitmap bitmap;
        ASSERT_TRUE(bitmap.CreateBitmap(c.width, 4, 1, c.bits, nullptr));
        BITMAP info{};
        ASSERT_TRUE(bitmap.GetBitmap(&info));
        EXPECT_EQ(info.bmWidth, c.width);
        EXPECT_EQ(info.bmBitsPixel, c.bits);
        const DWORD size = static_cast<DWORD>(info.bmWidthBytes * info.bmHeight);

        std::vector<BYTE> image(size);
        // The bytes run 11, 48, 85 and so on, with no repeat and no zero in the sizes used, so a
        // moved row or a wrongly cleared byte shows.
        for (DWORD i = 0; i < size; ++i)
            image[i] = static_cast<BYTE>(i * 37 + 11);
        ASSERT_EQ(bitmap.SetBitmapBits(size, image.data()), size);
        std::vector<BYTE> back(size);
        ASSERT_EQ(bitmap.GetBitmapBits(size, back.data()), size);
        EXPECT_EQ(back, image);

        const std::vector<BYTE> zeros(size, 0);
        // Half of the buffer is two whole rows: 24 of 48 bytes, or 8 of 16.
        const DWORD half = size / 2;
        ASSERT_EQ(bitmap.SetBitmapBits(half, zeros.data()), half);
        bitmap.GetBitmapBits(size, back.data());
        EXPECT_TRUE(std::equal(back.begin(), back.begin() + half, zeros.begin()));
        EXPECT_TRUE(std::equal(back.begin() + half, back.end(), image.begin() + half));
    }
}

TEST_F(GdiWrappers, ABitmapAttachesADibSectionAndCopiesByDescription) {
    BITMAPINFO info{};
    // The negative height asks for rows stored from the top down; GetBitmap still reports it as a
    // positive 3.
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 5, -3, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    CBitmap dib;
    ASSERT_TRUE(dib.Attach(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0)));
    BITMAP described{};
    ASSERT_TRUE(dib.GetBitmap(&described));
    EXPECT_EQ(described.bmBits, bits);
    EXPECT_EQ(described.bmHeight, 3);

    CBitmap copy;
    ASSERT_TRUE(copy.CreateBitmapIndirect(&described));
    BITMAP copied{};
    copy.GetBitmap(&copied);
    EXPECT_EQ(copied.bmWidth, 5);
    // Only a DIB section has bits with an address, and the copy is a plain bitmap although its
    // description came from one.
    EXPECT_EQ(copied.bmBits, nullptr);
}

TEST_F(GdiWrappers, RegionsCombineAndAnswerThroughTheWrapper) {
    CRgn a, b, both;
    ASSERT_TRUE(a.CreateRectRgn(0, 0, 10, 10));
    ASSERT_TRUE(b.CreateRectRgnIndirect(CRect(5, 5, 15, 15)));
    // CombineRgn writes into a region that must already exist, so an empty one is made first.
    ASSERT_TRUE(both.CreateRectRgn(0, 0, 0, 0));

    EXPECT_EQ(both.CombineRgn(&a, &b, RGN_OR), COMPLEXREGION);
    CRect box;
    EXPECT_EQ(both.GetRgnBox(box), COMPLEXREGION);
    EXPECT_EQ(box, CRect(0, 0, 15, 15));
    EXPECT_TRUE(both.PtInRegion(12, 12));
    // The point (12, 2) lies inside the bounding box but in neither square, so the answer comes
    // from the shape itself.
    EXPECT_FALSE(both.PtInRegion(CPoint(12, 2)));
    EXPECT_TRUE(both.RectInRegion(CRect(11, 0, 13, 6)));
    // Right and bottom edges are exclusive: with bottom 6 the rectangle reaches row 5, the first
    // row of b, and with bottom 5 it ends at row 4.
    EXPECT_FALSE(both.RectInRegion(CRect(11, 0, 13, 5)));

    EXPECT_EQ(both.CombineRgn(&a, &b, RGN_AND), SIMPLEREGION);
    both.GetRgnBox(box);
    EXPECT_EQ(box, CRect(5, 5, 10, 10));
    EXPECT_EQ(both.CombineRgn(&a, &a, RGN_DIFF), NULLREGION);
    // Apart from RGN_COPY, each mode needs two sources.
    EXPECT_EQ(both.CombineRgn(&a, nullptr, RGN_OR), ERROR);

    EXPECT_EQ(both.CopyRgn(&a), SIMPLEREGION);
    EXPECT_TRUE(both.EqualRgn(&a));
    EXPECT_EQ(both.OffsetRgn(CPoint(5, 5)), SIMPLEREGION);
    // Moving the copy leaves a where it was, so the two share no data.
    EXPECT_FALSE(both.EqualRgn(&a));
    both.SetRectRgn(CRect(0, 0, 10, 10));
    EXPECT_TRUE(both.EqualRgn(&a));
}

TEST_F(GdiWrappers, EllipsesAndPolygonsMakeRegionsToo) {
    CRgn ellipse, round, polygon;
    ASSERT_TRUE(ellipse.CreateEllipticRgn(0, 0, 20, 20));
    EXPECT_TRUE(ellipse.PtInRegion(10, 10));
    EXPECT_FALSE(ellipse.PtInRegion(0, 0));
    ASSERT_TRUE(round.CreateRoundRectRgn(0, 0, 20, 20, 8, 8));
    EXPECT_FALSE(round.PtInRegion(0, 0));
    // Rounding takes away the corners only, so the middle of the top edge stays inside.
    EXPECT_TRUE(round.PtInRegion(10, 0));
    const POINT triangle[] = {{0, 0}, {20, 0}, {0, 20}};
    ASSERT_TRUE(polygon.CreatePolygonRgn(triangle, 3, ALTERNATE));
    EXPECT_TRUE(polygon.PtInRegion(2, 2));
    // The slanted side runs along x + y = 20; 2 + 2 lies inside it and 18 + 18 beyond.
    EXPECT_FALSE(polygon.PtInRegion(18, 18));
}

// Palettes keep their entries for whoever reads them back; the true-colour raster draws every
// colour, palette-relative ones too, as it is.
TEST_F(GdiWrappers, PalettesHoldTheirEntriesAndChangeNoPixel) {
    // LOGPALETTE declares a single entry, so the other two are laid directly behind it, where
    // CreatePalette reads on by the count of 3.
    struct {
        LOGPALETTE header;
        PALETTEENTRY more[2];
    } three{{0x300, 3, {{10, 20, 30, 0}}}, {{40, 50, 60, 0}, {70, 80, 90, 0}}};
    CPalette palette;
    EXPECT_EQ(static_cast<HPALETTE>(palette), nullptr);
    ASSERT_TRUE(palette.CreatePalette(&three.header));
    EXPECT_EQ(palette.GetEntryCount(), 3);
    PALETTEENTRY entries[5] = {};
    // Five entries are asked for from index 1, but only two are left. They land at the front of
    // the buffer, so entries[1] is the palette's third.
    EXPECT_EQ(palette.GetPaletteEntries(1, 5, entries), 2u);
    EXPECT_EQ(entries[1].peBlue, 90);
    EXPECT_EQ(palette.GetPaletteEntries(0, 0, nullptr), 3u);
    CPalette old;
    three.header.palVersion = 0x200;
    EXPECT_FALSE(old.CreatePalette(&three.header));

    // The default palette: the 20 static colours, the four special ones in the middle.
    auto standard = static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
    EXPECT_EQ(GetObjectType(standard), OBJ_PAL);
    PALETTEENTRY statics[20] = {};
    ASSERT_EQ(GetPaletteEntries(standard, 0, 20, statics), 20u);
    EXPECT_EQ(statics[8].peGreen, 220);
    EXPECT_EQ(statics[11].peRed, 160);
    EXPECT_EQ(statics[19].peBlue, 255);

    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(2, 1, 1, 32, nullptr));
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap* oldBitmap = dc.SelectObject(&bitmap);
    // A new DC holds the default palette, which no wrapper owns, so previous is a temporary and
    // must not be used after the temporaries are freed.
    CPalette* previous = dc.SelectPalette(&palette, FALSE);
    ASSERT_NE(previous, nullptr);
    EXPECT_EQ(static_cast<HPALETTE>(*previous), standard);
    EXPECT_EQ(dc.RealizePalette(), 0u);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PAL), palette.m_hObject);
    EXPECT_FALSE(::DeleteObject(palette)) << "selected";
    EXPECT_EQ(::SelectObject(dc, palette), nullptr) << "palettes go in through SelectPalette";
    dc.FillSolidRect(0, 0, 2, 1, PALETTERGB(1, 2, 3));
    EXPECT_EQ(dc.GetPixel(1, 0), RGB(1, 2, 3));
    PALETTEENTRY system[256] = {};
    EXPECT_EQ(GetSystemPaletteEntries(dc, 0, 256, system), 256u);
    EXPECT_EQ(system[255].peGreen, 255);
    // Palette and bitmap are taken out of the DC before their wrappers are destroyed, since a
    // selected palette refuses deletion, as shown above.
    dc.SelectPalette(previous, FALSE);
    dc.SelectObject(oldBitmap);
}
