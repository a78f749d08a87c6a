/*
 * Checks the rules a GDI handle lives by: which kind it reports, when DeleteObject refuses it,
 * what a dead or made-up handle answers, and which bitmap sizes are turned down. The tests call
 * the plain API and compare return values, and each makes its own objects. Where a DC is needed
 * they use a Canvas, whose bitmap is already selected into its DC. The last test runs create,
 * fill, read back and delete from four threads at once.
 */
#include "tests/gdi/Canvas.h"

#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <thread>
#include <vector>

using gditest::Canvas;

TEST(GdiObjects, StockObjectsReportTheirKindAndSurviveDeletion) {
    struct Case {
        int index;
        DWORD type;
    };
    for (const Case& c : {Case{WHITE_BRUSH, OBJ_BRUSH}, Case{NULL_BRUSH, OBJ_BRUSH}, Case{BLACK_PEN, OBJ_PEN},
                          Case{NULL_PEN, OBJ_PEN}}) {
        HGDIOBJ stock = GetStockObject(c.index);
        ASSERT_NE(stock, nullptr) << c.index;
        EXPECT_EQ(GetObjectType(stock), c.type) << c.index;
        // Deleting a stock object reports success yet does nothing, so the type is asked again
        // afterwards.
        EXPECT_TRUE(DeleteObject(stock));
        EXPECT_EQ(GetObjectType(stock), c.type) << "stock object " << c.index << " was destroyed";
    }
    EXPECT_EQ(GetStockObject(HOLLOW_BRUSH), GetStockObject(NULL_BRUSH));
    EXPECT_EQ(GetStockObject(1000), nullptr);

    LOGBRUSH lb{};
    ASSERT_EQ(GetObject(GetStockObject(LTGRAY_BRUSH), sizeof lb, &lb), static_cast<int>(sizeof lb));
    EXPECT_EQ(lb.lbStyle, BS_SOLID);
    EXPECT_EQ(lb.lbColor, RGB(192, 192, 192));
}

TEST(GdiObjects, DeletedAndInventedHandlesFailCleanly) {
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    ASSERT_TRUE(DeleteObject(brush));
    HBRUSH reused = CreateSolidBrush(RGB(4, 5, 6)); // likely takes the same slot
    // A handle that named only its slot would now reach the second brush. The old one must stay
    // dead, and the attempts to delete it must leave `reused` alive.
    for (HGDIOBJ bogus : {static_cast<HGDIOBJ>(brush), reinterpret_cast<HGDIOBJ>(0x12345678),
                          reinterpret_cast<HGDIOBJ>(UINTPTR_MAX), static_cast<HGDIOBJ>(nullptr)}) {
        EXPECT_EQ(GetObjectType(bogus), 0u);
        EXPECT_FALSE(DeleteObject(bogus));
        LOGBRUSH lb{};
        EXPECT_EQ(GetObject(bogus, sizeof lb, &lb), 0);
    }
    EXPECT_EQ(GetObjectType(reused), OBJ_BRUSH);
    DeleteObject(reused);
    EXPECT_EQ(SelectObject(reinterpret_cast<HDC>(brush), GetStockObject(BLACK_PEN)), nullptr);
}

TEST(GdiObjects, SelectedObjectsCannotBeDeletedUntilDeselected) {
    Canvas canvas(4, 4);
    HPEN pen = CreatePen(PS_SOLID, 3, RGB(10, 20, 30));
    HGDIOBJ previous = SelectObject(canvas.dc, pen);
    EXPECT_EQ(previous, GetStockObject(BLACK_PEN));
    EXPECT_FALSE(DeleteObject(pen));
    EXPECT_FALSE(DeleteObject(canvas.bitmap));
    // Selecting the old pen back hands out ours and ends the DC's hold on it, which is what lets
    // the next delete succeed.
    EXPECT_EQ(SelectObject(canvas.dc, previous), pen);
    EXPECT_TRUE(DeleteObject(pen));

    LOGPEN lp{};
    HPEN dotted = CreatePen(PS_DOT, 1, RGB(1, 1, 1));
    ASSERT_EQ(GetObject(dotted, sizeof lp, &lp), static_cast<int>(sizeof lp));
    EXPECT_EQ(lp.lopnStyle, PS_DOT);
    EXPECT_EQ(lp.lopnWidth.x, 1);
    // With no buffer, GetObject answers the size it would need.
    EXPECT_EQ(GetObject(dotted, 0, nullptr), static_cast<int>(sizeof lp));
    DeleteObject(dotted);
}

TEST(GdiObjects, ABitmapLivesInOneDcAtATime) {
    HBITMAP bitmap = CreateBitmap(8, 8, 1, 32, nullptr);
    HDC first = CreateCompatibleDC(nullptr);
    HDC second = CreateCompatibleDC(nullptr);
    HGDIOBJ original = SelectObject(first, bitmap);
    ASSERT_NE(original, nullptr);
    EXPECT_EQ(GetObjectType(original), OBJ_BITMAP);
    EXPECT_EQ(SelectObject(second, bitmap), nullptr);
    // Putting the original bitmap back releases ours, so the second DC can take it now.
    SelectObject(first, original);
    EXPECT_NE(SelectObject(second, bitmap), nullptr);
    EXPECT_EQ(GetObjectType(first), OBJ_MEMDC);
    DeleteDC(second); // releases the bitmap
    EXPECT_TRUE(DeleteObject(bitmap));
    DeleteDC(first);
    EXPECT_FALSE(DeleteDC(first));
}

TEST(GdiObjects, ImpossibleBitmapSizesGiveNull) {
    struct Size {
        int w, h;
    };
    // The large sizes catch 32-bit arithmetic: at 4 bytes a pixel, 65536 x 65536 needs 2^34 bytes
    // and 2^20 x 2^10 needs 2^32, and both wrap to 0.
    for (const Size s : {Size{0, 5}, Size{5, 0}, Size{-1, 5}, Size{5, -1}, Size{INT_MAX, INT_MAX},
                         Size{65536, 65536}, Size{1 << 20, 1 << 10}}) {
        EXPECT_EQ(CreateBitmap(s.w, s.h, 1, 32, nullptr), nullptr) << s.w << "x" << s.h;
        EXPECT_EQ(CreateCompatibleBitmap(nullptr, s.w, s.h), nullptr) << s.w << "x" << s.h;
        if (s.h < 0 && s.w > 0)
            continue; // a negative DIB height only means top-down
        BITMAPINFO info{};
        info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), s.w, s.h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        // Starts as a non-null value, so the check below proves that the failing call cleared it.
        void* bits = reinterpret_cast<void*>(1);
        EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
        EXPECT_EQ(bits, nullptr);
    }
    EXPECT_EQ(CreateBitmap(4, 4, 1, 7, nullptr), nullptr);
    EXPECT_EQ(CreateBitmap(4, 4, 2, 1, nullptr), nullptr);
}

TEST(GdiObjects, ThreadsCanCreateDrawAndDeleteAtOnce) {
    std::vector<std::thread> threads;
    std::atomic<int> failures{0};
    for (int t = 0; t < 4; ++t) {
        // `t` is captured by value because the loop changes it while threads run; `failures` is
        // shared and therefore atomic.
        threads.emplace_back([&failures, t] {
            for (int i = 0; i < 200; ++i) {
                Canvas canvas(8, 8);
                HBRUSH brush = CreateSolidBrush(RGB(t, i & 0xFF, 0));
                const RECT all{0, 0, 8, 8};
                FillRect(canvas.dc, &all, brush);
                if (canvas.At(7, 7) != gditest::Px(RGB(t, i & 0xFF, 0)) || !DeleteObject(brush))
                    ++failures;
            }
        });
    }
    // Joined before the count is read, and before `failures` goes out of scope.
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(failures, 0);
}
