// Where the MDI client's cascade, tile and icon row put document windows, as functions of the
// client's rectangle.

#include "platform/afx/MDILayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::afx::CascadeRects;
using platform::afx::IconRect;
using platform::afx::IconRowsHeight;
using platform::afx::TileRects;

namespace mdilayouttest {

// One cascade case. The expected rectangles stand in placing order, one for each window, so their
// number has to equal count. The name becomes part of the test's name and must be unique, made of
// letters and digits.
struct ArrangeCase {
    std::string name;
    RECT client;
    int count;
    std::vector<RECT> expected;
};

// googletest finds this through the argument's type and prints the name in place of the
// structure's raw bytes.
void PrintTo(const ArrangeCase& c, std::ostream* os) {
    *os << c.name;
}

// Gives the nested braces in the case tables a definite type, so each list of four numbers is read
// as one RECT.
std::vector<RECT> Rects(std::initializer_list<RECT> rects) {
    return rects;
}

std::string Show(const RECT& r) {
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) +
           ", " + std::to_string(r.bottom) + ")";
}

class CascadeTest : public testing::TestWithParam<ArrangeCase> {};

// A step of 22 pixels, the caption and frame of the headless metrics.
TEST_P(CascadeTest, StepsDownAndRightWithinAQuarterOfTheClient) {
    const ArrangeCase& c = GetParam();
    const std::vector<RECT> rects = CascadeRects(c.client, c.count, 22);
    // Stops the test on a wrong number of windows, because the loop below indexes both vectors
    // with the same i.
    ASSERT_EQ(rects.size(), c.expected.size());
    for (size_t i = 0; i < rects.size(); ++i) {
        EXPECT_EQ(Show(rects[i]), Show(c.expected[i])) << "window " << i;
    }
}

// Each window is as large as the client less the steps in use: with three windows two steps of 22
// take 44, so 600 by 400 becomes 556 by 356 and the last one ends exactly at the client's corner.
// In the offset case one step takes 22 from 200, so the first window runs from 10 to 188.
INSTANTIATE_TEST_SUITE_P(
    Cases, CascadeTest,
    testing::Values(ArrangeCase{"None", RECT{0, 0, 600, 400}, 0, {}},
                    ArrangeCase{"OneFillsTheClient", RECT{0, 0, 600, 400}, 1, Rects({{0, 0, 600, 400}})},
                    ArrangeCase{"ThreeOneStepApart", RECT{0, 0, 600, 400}, 3,
                                Rects({{0, 0, 556, 356}, {22, 22, 578, 378}, {44, 44, 600, 400}})},
                    // 400 / 4 / 22 = 4 steps: five places, and the sixth and seventh window start again.
                    ArrangeCase{"SevenWrapAfterFive", RECT{0, 0, 600, 400}, 7,
                                Rects({{0, 0, 512, 312},
                                       {22, 22, 534, 334},
                                       {44, 44, 556, 356},
                                       {66, 66, 578, 378},
                                       {88, 88, 600, 400},
                                       {0, 0, 512, 312},
                                       {22, 22, 534, 334}})},
                    ArrangeCase{"OffsetClient", RECT{10, 20, 210, 220}, 2,
                                Rects({{10, 20, 188, 198}, {32, 42, 210, 220}})},
                    // A client smaller than four steps has room for one place only.
                    ArrangeCase{"TinyClientStacksAllAtTheCorner", RECT{0, 0, 80, 60}, 2,
                                Rects({{0, 0, 80, 60}, {0, 0, 80, 60}})}),
    [](const auto& info) { return info.param.name; });

// One tiling case for a client of 600 by 400. sideBySide chooses whether windows are first set
// next to each other or stacked.
struct TileCase {
    std::string name;
    bool sideBySide;
    int count;
    std::vector<RECT> expected;
};

void PrintTo(const TileCase& c, std::ostream* os) {
    *os << c.name;
}

class TileTest : public testing::TestWithParam<TileCase> {};

TEST_P(TileTest, SharesA600By400Client) {
    const TileCase& c = GetParam();
    const std::vector<RECT> rects = TileRects(RECT{0, 0, 600, 400}, c.count, c.sideBySide);
    ASSERT_EQ(rects.size(), c.expected.size());
    for (size_t i = 0; i < rects.size(); ++i) {
        EXPECT_EQ(Show(rects[i]), Show(c.expected[i])) << "window " << i;
    }
}

// Five windows make two groups of two and three, the last group taking the extra one. Edges are
// rounded down: thirds of 400 fall at 133 and 266, and the last tile runs to 400, so it is one
// pixel taller and no gap is left.
INSTANTIATE_TEST_SUITE_P(
    Cases, TileTest,
    testing::Values(
        TileCase{"OneSideBySide", true, 1, Rects({{0, 0, 600, 400}})},
        TileCase{"ThreeSideBySide", true, 3,
                 Rects({{0, 0, 200, 400}, {200, 0, 400, 400}, {400, 0, 600, 400}})},
        TileCase{"ThreeStacked", false, 3, Rects({{0, 0, 600, 133}, {0, 133, 600, 266}, {0, 266, 600, 400}})},
        TileCase{"FourSideBySideInTwoRows", true, 4,
                 Rects({{0, 0, 300, 200}, {300, 0, 600, 200}, {0, 200, 300, 400}, {300, 200, 600, 400}})},
        // Five in two rows: the lower row takes the third window.
        TileCase{"FiveSideBySide", true, 5,
                 Rects({{0, 0, 300, 200},
                        {300, 0, 600, 200},
                        {0, 200, 200, 400},
                        {200, 200, 400, 400},
                        {400, 200, 600, 400}})},
        TileCase{"FiveStacked", false, 5,
                 Rects({{0, 0, 300, 200},
                        {0, 200, 300, 400},
                        {300, 0, 600, 133},
                        {300, 133, 600, 266},
                        {300, 266, 600, 400}})}),
    [](const auto& info) { return info.param.name; });

// However many windows, the tiles cover the client exactly once: inside it, not overlapping,
// their areas adding up to its area.
TEST(TileCoverageTest, TilesCoverTheClientWithoutGapOrOverlap) {
    // The client is 1000 by 640 and does not start at 0, so a tile placed without the client's
    // origin would fall outside or leave a gap.
    const RECT client{7, 5, 1007, 645};
    const long long clientArea = 1000LL * 640;
    for (const bool sideBySide : {true, false}) {
        // Going up to 17 covers the square numbers 1, 4, 9 and 16, and counts that do not divide
        // evenly into rows.
        for (int count = 1; count <= 17; ++count) {
            const std::vector<RECT> rects = TileRects(client, count, sideBySide);
            ASSERT_EQ(rects.size(), static_cast<size_t>(count));
            long long area = 0;
            for (size_t i = 0; i < rects.size(); ++i) {
                RECT inside{};
                IntersectRect(&inside, &rects[i], &client);
                // Cutting a tile to the client changes nothing when the tile already lies inside
                // it.
                EXPECT_EQ(Show(inside), Show(rects[i]))
                    << count << " windows, window " << i << " leaves the client";
                area +=
                    static_cast<long long>(rects[i].right - rects[i].left) * (rects[i].bottom - rects[i].top);
                // Starting at i + 1 looks at each pair once. Tiles that share an edge do not
                // intersect, because right and bottom are exclusive.
                for (size_t j = i + 1; j < rects.size(); ++j) {
                    RECT overlap{};
                    EXPECT_FALSE(IntersectRect(&overlap, &rects[i], &rects[j]))
                        << count << " windows: " << i << " overlaps " << j;
                }
            }
            // With the tiles inside the client and not overlapping, equal areas leave no room for
            // a gap.
            EXPECT_EQ(area, clientArea) << count << " windows, side by side " << sideBySide;
        }
    }
}

// Cells of 160 by 24 in a client 500 wide: three to a row, rows from the bottom up.
TEST(IconRowTest, MinimisedWindowsFillRowsFromTheBottomLeft) {
    const RECT client{0, 0, 500, 400};
    const SIZE icon{160, 24};
    const SIZE spacing{160, 24};
    // The index counts from the bottom left. For 7, the column is 7 % 3 = 1, so left is 160, and
    // the row is 7 / 3 = 2, so the bottom is 400 - 2 * 24 = 352.
    const struct {
        int index;
        RECT expected;
    } cases[] = {
        {0, {0, 376, 160, 400}},
        {2, {320, 376, 480, 400}},
        {3, {0, 352, 160, 376}},
        {7, {160, 328, 320, 352}},
    };
    for (const auto& c : cases) {
        const RECT rect = IconRect(client, c.index, icon, spacing);
        EXPECT_EQ(Show(rect), Show(c.expected)) << "icon " << c.index;
    }
    // No icons take no height, three fill one row of 24, and the fourth starts a second row, which
    // makes 48.
    EXPECT_EQ(IconRowsHeight(client, 0, spacing), 0);
    EXPECT_EQ(IconRowsHeight(client, 3, spacing), 24);
    EXPECT_EQ(IconRowsHeight(client, 4, spacing), 48);
}

} // namespace mdilayouttest
