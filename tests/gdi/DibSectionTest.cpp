/*
 * Checks what GetObject reports about a bitmap: the full DIBSECTION for a section, with the sign
 * of the height telling the row order, and only the BITMAP part for others.
 */
#include "platform/gdi/DibSection.h"
#include "tests/gdi/Canvas.h"

#include <gtest/gtest.h>

using gditest::Canvas;

TEST(GdiDibSection, GetObjectTellsTheRowOrderOfASection) {
    for (const bool bottomUp : {false, true}) {
        Canvas c(3, 2, 0, bottomUp);
        DIBSECTION ds{};
        ASSERT_EQ(GetObject(c.bitmap, sizeof ds, &ds), static_cast<int>(sizeof ds));
        EXPECT_EQ(ds.dsBm.bmBits, c.bits);
        // Three pixels of four bytes, already a multiple of four, so no padding.
        EXPECT_EQ(ds.dsBm.bmWidthBytes, 12);
        EXPECT_EQ(ds.dsBmih.biWidth, 3);
        EXPECT_EQ(ds.dsBmih.biHeight, bottomUp ? 2 : -2) << "bottomUp=" << bottomUp;
        EXPECT_EQ(ds.dsBmih.biBitCount, 32);
    }
    // A bitmap that is no section answers only its BITMAP, whatever the room.
    HBITMAP plain = CreateCompatibleBitmap(nullptr, 3, 2);
    DIBSECTION ds{};
    EXPECT_EQ(GetObject(plain, sizeof ds, &ds), static_cast<int>(sizeof(BITMAP)));
    EXPECT_EQ(ds.dsBm.bmWidth, 3);
    DeleteObject(plain);
}
