/*
 * Checks CRect, CPoint and CSize together with the global functions that work on plain RECT
 * values. Tables pair the input with the expected result, and several loops send the same row
 * through both the class and the global call, so the two forms have to agree. The right and bottom
 * edges lie outside a rectangle, and that rule decides whether it is empty, holds a point or
 * overlaps another. The PrintTo overloads stand before the tests so that failed comparisons can
 * use them.
 */
#include "platform/base/Rect.h"

#include <gtest/gtest.h>

#include <ostream>

// GoogleTest shows rectangles, points and sizes by their fields in failure messages.
inline void PrintTo(const RECT& r, std::ostream* os) {
    *os << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}
// An exact match is needed because GoogleTest's generic template would fit a CRect better than the
// RECT overload, which takes a conversion. The cast sends the call to that overload and not back
// here.
inline void PrintTo(const CRect& r, std::ostream* os) {
    PrintTo(static_cast<const RECT&>(r), os);
}
inline void PrintTo(const CPoint& p, std::ostream* os) {
    *os << "(" << p.x << ", " << p.y << ")";
}
inline void PrintTo(const CSize& s, std::ostream* os) {
    *os << "[" << s.cx << " x " << s.cy << "]";
}

TEST(RectTest, MeasuresAndLocatesItsCorners) {
    const CRect r(10, 20, 110, 70);
    EXPECT_EQ(r.Width(), 100);
    EXPECT_EQ(r.Height(), 50);
    EXPECT_EQ(r.Size(), CSize(100, 50));
    EXPECT_EQ(r.TopLeft(), CPoint(10, 20));
    EXPECT_EQ(r.BottomRight(), CPoint(110, 70));
    EXPECT_EQ(r.CenterPoint(), CPoint(60, 45));
    EXPECT_EQ(CRect(CPoint(10, 20), CSize(100, 50)), r);
    EXPECT_EQ(CRect(CPoint(10, 20), CPoint(110, 70)), r);
    // The width would be 4294967294, too large for a signed 32-bit number, so the centre cannot be
    // found as left plus half the width in that type. The edges themselves add up to 0.
    EXPECT_EQ(CRect(-2147483647, 0, 2147483647, 2).CenterPoint(), CPoint(0, 1));
    // Width is right minus left as it stands, so reversed edges give a negative number.
    EXPECT_EQ(CRect(3, 3, 0, 0).Width(), -3);
}

TEST(RectTest, TellsEmptyAndNullApart) {
    // Empty means that width or height is zero or negative, so reversed edges count as empty. Null
    // means four zeros: {5, 5, 5, 10} is empty but not null.
    const struct {
        CRect r;
        BOOL empty, null;
    } cases[] = {
        {CRect(), TRUE, TRUE},
        {CRect(0, 0, 1, 1), FALSE, FALSE},
        {CRect(5, 5, 5, 10), TRUE, FALSE},
        {CRect(5, 5, 10, 5), TRUE, FALSE},
        {CRect(10, 0, 0, 10), TRUE, FALSE},
        {CRect(-5, -5, -1, -1), FALSE, FALSE},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.r.IsRectEmpty(), c.empty) << testing::PrintToString(c.r);
        EXPECT_EQ(::IsRectEmpty(&c.r), c.empty);
        EXPECT_EQ(c.r.IsRectNull(), c.null);
    }
    EXPECT_TRUE(::IsRectEmpty(nullptr));
}

TEST(RectTest, ExcludesTheRightAndBottomEdges) {
    const CRect r(0, 0, 10, 5);
    // The last point inside a 10 by 5 rectangle at the origin is (9, 4). An x of 10 or a y of 5 is
    // already outside.
    const struct {
        POINT pt;
        BOOL inside;
    } cases[] = {
        {{0, 0}, TRUE},   {{9, 4}, TRUE},   {{10, 0}, FALSE}, {{0, 5}, FALSE},
        {{-1, 2}, FALSE}, {{5, -1}, FALSE}, {{10, 5}, FALSE}, {{5, 2}, TRUE},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(r.PtInRect(c.pt), c.inside) << c.pt.x << "," << c.pt.y;
        EXPECT_EQ(::PtInRect(&r, c.pt), c.inside);
    }
    // Reversed edges enclose nothing, so (5, 2) is refused although it lies between 0 and 10. Such
    // a rectangle has to be normalized before a hit test.
    EXPECT_FALSE(CRect(10, 0, 0, 5).PtInRect(CPoint(5, 2)));
    EXPECT_FALSE(::PtInRect(nullptr, POINT{0, 0}));
}

TEST(RectTest, IntersectsAndUnites) {
    // An intersection takes the larger left and top and the smaller right and bottom: {0, 0, 10,
    // 10} with {5, 5, 15, 15} gives {5, 5, 10, 10}. A union chooses the other way round and may
    // cover ground that neither input did, as {0, 0, 30, 30} does for two squares that lie apart.
    const struct {
        RECT a, b;
        RECT intersection;
        BOOL intersects;
        RECT united;
        BOOL unites;
    } cases[] = {
        {{0, 0, 10, 10}, {5, 5, 15, 15}, {5, 5, 10, 10}, TRUE, {0, 0, 15, 15}, TRUE},
        {{0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}, TRUE, {0, 0, 10, 10}, TRUE},
        // Touching edges share no area.
        {{0, 0, 10, 10}, {10, 0, 20, 10}, {0, 0, 0, 0}, FALSE, {0, 0, 20, 10}, TRUE},
        {{0, 0, 10, 10}, {20, 20, 30, 30}, {0, 0, 0, 0}, FALSE, {0, 0, 30, 30}, TRUE},
        // An empty rectangle takes no part in a union, wherever it lies.
        {{0, 0, 10, 10}, {50, 50, 50, 60}, {0, 0, 0, 0}, FALSE, {0, 0, 10, 10}, TRUE},
        {{-7, -7, -7, 100}, {1, 2, 3, 4}, {0, 0, 0, 0}, FALSE, {1, 2, 3, 4}, TRUE},
        {{5, 5, 5, 5}, {9, 9, 1, 1}, {0, 0, 0, 0}, FALSE, {0, 0, 0, 0}, FALSE},
        {{-10, -10, 0, 0}, {-5, -20, 5, -5}, {-5, -10, 0, -5}, TRUE, {-10, -20, 5, 0}, TRUE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.a) + " with " + testing::PrintToString(c.b));
        // The output starts with other values, so a call that returns false without clearing it
        // would be noticed.
        RECT out{1, 2, 3, 4};
        EXPECT_EQ(::IntersectRect(&out, &c.a, &c.b), c.intersects);
        EXPECT_EQ(CRect(out), c.intersection);
        // out still holds the intersection, which the union has to replace completely.
        EXPECT_EQ(::UnionRect(&out, &c.a, &c.b), c.unites);
        EXPECT_EQ(CRect(out), c.united);
        EXPECT_EQ(CRect(c.a) & c.b, c.intersection);
        EXPECT_EQ(CRect(c.a) | c.b, c.united);
        CRect inPlace(c.a);
        inPlace &= c.b;
        EXPECT_EQ(inPlace, c.intersection);
    }
}

TEST(RectTest, SubtractsOnlyWhatCoversAWholeSide) {
    // The result must be a single rectangle, so a hole, a missing corner or two separate strips
    // cannot be expressed and the first rectangle comes back whole. A cut is made when the second
    // spans the full height or width and reaches an edge: {0, 0, 4, 10} takes the left four
    // columns and leaves {4, 0, 10, 10}. False means that nothing is left, and the output is then
    // all zeros.
    const struct {
        RECT a, b;
        RECT expected;
        BOOL remains;
    } cases[] = {
        {{0, 0, 10, 10}, {0, 0, 4, 10}, {4, 0, 10, 10}, TRUE},    // whole left side
        {{0, 0, 10, 10}, {6, -5, 20, 15}, {0, 0, 6, 10}, TRUE},   // whole right side, reaching beyond
        {{0, 0, 10, 10}, {-1, -1, 11, 3}, {0, 3, 10, 10}, TRUE},  // whole top
        {{0, 0, 10, 10}, {0, 7, 10, 10}, {0, 0, 10, 7}, TRUE},    // whole bottom
        {{0, 0, 10, 10}, {2, 2, 8, 8}, {0, 0, 10, 10}, TRUE},     // a hole in the middle
        {{0, 0, 10, 10}, {0, 0, 4, 4}, {0, 0, 10, 10}, TRUE},     // a corner only
        {{0, 0, 10, 10}, {3, 0, 6, 10}, {0, 0, 10, 10}, TRUE},    // a strip through the middle
        {{0, 0, 10, 10}, {20, 20, 30, 30}, {0, 0, 10, 10}, TRUE}, // apart
        {{0, 0, 10, 10}, {-5, -5, 15, 15}, {0, 0, 0, 0}, FALSE},  // all of it
        {{0, 0, 10, 10}, {0, 0, 10, 10}, {0, 0, 0, 0}, FALSE},
        {{5, 5, 5, 9}, {0, 0, 1, 1}, {0, 0, 0, 0}, FALSE}, // nothing to start with
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.a) + " minus " + testing::PrintToString(c.b));
        RECT out{1, 2, 3, 4};
        EXPECT_EQ(::SubtractRect(&out, &c.a, &c.b), c.remains);
        EXPECT_EQ(CRect(out), c.expected);
        CRect member;
        EXPECT_EQ(member.SubtractRect(&c.a, &c.b), c.remains);
        EXPECT_EQ(member, c.expected);
    }
}

TEST(RectTest, NormalizesReversedEdges) {
    // The axes are handled separately, so (0, 20, 10, 0) swaps top and bottom and leaves left and
    // right alone.
    const struct {
        CRect in, out;
    } cases[] = {
        {CRect(10, 20, 0, 0), CRect(0, 0, 10, 20)}, {CRect(0, 20, 10, 0), CRect(0, 0, 10, 20)},
        {CRect(10, 0, 0, 20), CRect(0, 0, 10, 20)}, {CRect(-1, -2, -3, -4), CRect(-3, -4, -1, -2)},
        {CRect(0, 0, 10, 20), CRect(0, 0, 10, 20)},
    };
    // Each row is copied because NormalizeRect changes the rectangle in place and the table is
    // const.
    for (auto c : cases) {
        c.in.NormalizeRect();
        EXPECT_EQ(c.in, c.out);
    }
}

TEST(RectTest, InflatesDeflatesAndMoves) {
    CRect r(10, 10, 20, 20);
    // Both opposite edges move by the amount given, so the width grows by 2 and the height by 4.
    r.InflateRect(1, 2);
    EXPECT_EQ(r, CRect(9, 8, 21, 22));
    r.DeflateRect(CSize(1, 2));
    EXPECT_EQ(r, CRect(10, 10, 20, 20));
    // Four arguments give each edge its own margin, and positive values push outwards: 10 - 1, 10
    // - 2, 20 + 3 and 20 + 4.
    r.InflateRect(1, 2, 3, 4);
    EXPECT_EQ(r, CRect(9, 8, 23, 24));
    const RECT margins{1, 2, 3, 4};
    r.DeflateRect(&margins);
    EXPECT_EQ(r, CRect(10, 10, 20, 20));
    r.InflateRect(&margins);
    r.DeflateRect(1, 2, 3, 4);
    // The two calls before this cancel out. A negative amount shrinks, and five from each side of
    // a 10 by 10 square leaves a rectangle without area at (15, 15).
    r.InflateRect(CSize(-5, -5));
    EXPECT_EQ(r, CRect(15, 15, 15, 15));
    // Deflating by a negative amount grows the rectangle back to (10, 10, 20, 20), since the
    // collapsed edges had not crossed.
    r.DeflateRect(-5, -5);

    r.OffsetRect(5, -5);
    EXPECT_EQ(r, CRect(15, 5, 25, 15));
    r.OffsetRect(CPoint(-5, 5));
    r.OffsetRect(CSize(1, 1));
    EXPECT_EQ(r, CRect(11, 11, 21, 21));
    // The MoveTo calls place the left or top edge and carry the opposite edge along, so the size
    // of 10 by 10 is kept.
    r.MoveToX(0);
    EXPECT_EQ(r, CRect(0, 11, 10, 21));
    r.MoveToY(-3);
    EXPECT_EQ(r, CRect(0, -3, 10, 7));
    r.MoveToXY(CPoint(100, 200));
    EXPECT_EQ(r, CRect(100, 200, 110, 210));

    RECT plain{0, 0, 4, 4};
    EXPECT_TRUE(::InflateRect(&plain, 1, 1));
    EXPECT_TRUE(::OffsetRect(&plain, 1, 1));
    EXPECT_EQ(CRect(plain), CRect(0, 0, 6, 6));
    // A null pointer is reported through the return value.
    EXPECT_FALSE(::OffsetRect(nullptr, 1, 1));
    EXPECT_FALSE(::InflateRect(nullptr, 1, 1));
}

TEST(RectTest, SetsCopiesAndCompares) {
    CRect r;
    r.SetRect(1, 2, 3, 4);
    EXPECT_EQ(r, CRect(1, 2, 3, 4));
    r.SetRect(CPoint(5, 6), CPoint(7, 8));
    EXPECT_EQ(r, CRect(5, 6, 7, 8));
    CRect copy;
    copy.CopyRect(r);
    EXPECT_TRUE(copy.EqualRect(r));
    EXPECT_TRUE(copy == r);
    EXPECT_FALSE(copy != r);
    copy.SetRectEmpty();
    EXPECT_TRUE(copy.IsRectNull());
    EXPECT_NE(copy, r);

    RECT plain{};
    EXPECT_TRUE(::SetRect(&plain, 1, 2, 3, 4));
    RECT other{};
    EXPECT_TRUE(::CopyRect(&other, &plain));
    EXPECT_TRUE(::EqualRect(&plain, &other));
    EXPECT_TRUE(::SetRectEmpty(&other));
    EXPECT_FALSE(::EqualRect(&plain, &other));
    EXPECT_FALSE(::EqualRect(&plain, nullptr));
    EXPECT_FALSE(::SetRect(nullptr, 1, 2, 3, 4));
    EXPECT_FALSE(::CopyRect(nullptr, &plain));

    LPRECT writable = r;
    // The cast selects the const conversion. Both pointers refer to r itself and not to a copy, so
    // a function that takes a RECT pointer can work directly on a CRect.
    LPCRECT readable = static_cast<const CRect&>(r);
    EXPECT_EQ(writable, &r);
    EXPECT_EQ(readable, &r);
}

TEST(RectTest, CombinesWithPointsSizesAndRectangles) {
    const CRect r(10, 10, 20, 20);
    EXPECT_EQ(r + CPoint(1, 2), CRect(11, 12, 21, 22));
    EXPECT_EQ(r - CPoint(1, 2), CRect(9, 8, 19, 18));
    EXPECT_EQ(r + CSize(1, 2), CRect(11, 12, 21, 22));
    EXPECT_EQ(r - CSize(1, 2), CRect(9, 8, 19, 18));
    const RECT margins{1, 2, 3, 4};
    // A RECT pointer is taken as margins, so + inflates and - deflates, whereas a point or a size
    // moves the whole rectangle.
    EXPECT_EQ(r + &margins, CRect(9, 8, 23, 24));
    EXPECT_EQ(r - &margins, CRect(11, 12, 17, 16));
    EXPECT_EQ(CPoint(1, 2) + r, CRect(11, 12, 21, 22));
    // The rectangle is moved even when it stands on the right, so this equals r - CPoint(1, 2) and
    // is not a subtraction from the point.
    EXPECT_EQ(CPoint(1, 2) - r, CRect(9, 8, 19, 18));
    EXPECT_EQ(CSize(1, 2) + r, CRect(11, 12, 21, 22));
    EXPECT_EQ(CSize(1, 2) - r, CRect(9, 8, 19, 18));

    CRect moved(r);
    // Adding (5, 5) gives (15, 15, 25, 25) and taking 5 off x gives (10, 15, 20, 25). The margins
    // then cancel out, and the union stretches left and top to 0.
    moved += CPoint(5, 5);
    moved -= CSize(5, 0);
    moved += &margins;
    moved -= &margins;
    moved |= CRect(0, 0, 1, 1);
    EXPECT_EQ(moved, CRect(0, 0, 20, 25));
}

TEST(RectTest, PointsAndSizesAddUp) {
    CPoint p(3, 4);
    EXPECT_EQ(p + CSize(1, 1), CPoint(4, 5));
    EXPECT_EQ(p - CSize(1, 1), CPoint(2, 3));
    EXPECT_EQ(p + CPoint(1, 1), CPoint(4, 5));
    // The difference of two points is a distance and so a size, while a point minus a size is
    // again a point.
    EXPECT_EQ(p - CPoint(1, 1), CSize(2, 3));
    EXPECT_EQ(-p, CPoint(-3, -4));
    p += CSize(1, 1);
    p -= CPoint(2, 2);
    p.Offset(10, 10);
    // 3 + 1 - 2 + 10 = 12 for x and 4 + 1 - 2 + 10 = 13 for y.
    EXPECT_EQ(p, CPoint(12, 13));
    EXPECT_NE(p, CPoint(13, 12));

    CSize s(5, 6);
    EXPECT_EQ(s + CSize(1, 1), CSize(6, 7));
    EXPECT_EQ(s - CSize(1, 1), CSize(4, 5));
    EXPECT_EQ(s + CPoint(1, 1), CPoint(6, 7));
    EXPECT_EQ(s - CPoint(1, 1), CPoint(4, 5));
    EXPECT_EQ(-s, CSize(-5, -6));
    EXPECT_EQ(CSize(CPoint(7, 8)), CSize(7, 8));
    EXPECT_EQ(CPoint(CSize(7, 8)), CPoint(7, 8));

    // Packed coordinates are signed 16-bit halves.
    EXPECT_EQ(CPoint(static_cast<LPARAM>(MAKELONG(0xFFFF, 5))), CPoint(-1, 5));
    // The low half becomes cx and the high half cy, where 0xFFFE has to read as -2 and not as
    // 65534.
    EXPECT_EQ(CSize(static_cast<DWORD>(MAKELONG(7, 0xFFFE))), CSize(7, -2));
}
