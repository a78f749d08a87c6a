// The arithmetic of pane groups as plain functions of sizes and rectangles.

#include "ui/docking/BarContainerMath.h"

#include <gtest/gtest.h>

namespace {

using namespace docking;

TEST(BarContainerMathTest, ASplitKeepsItsProportionWhenShrinkingAndGrowing) {
    // Parts of 30 and 70 (a slider of 4 between them would not change the shares asked here).
    const struct {
        int newTotal;
        int expectedLeft;
    } cases[] = {{100, 30}, {50, 15}, {200, 60}, {0, 0}, {33, 10}};
    for (const auto& c : cases) {
        const SplitSize split = ResizeSplit(100, 30, 70, false, 30, 70, c.newTotal, 0);
        EXPECT_EQ(split.leftSize, c.expectedLeft) << c.newTotal;
        EXPECT_DOUBLE_EQ(split.ratio, 30.0);
    }
}

TEST(BarContainerMathTest, AKeptShareGivesTheSameSplitBackAfterAnyShrinkingAndGrowing) {
    // 700 of 1000 shrunk to odd sizes and grown back, each time from the pixels the last step left.
    for (int nSmall : {557, 333, 999, 1, 4}) {
        const SplitSize down = ResizeSplit(1000, 700, 296, false, 70, 30, nSmall, 4, 70.0);
        const SplitSize up = ResizeSplit(nSmall, down.leftSize, nSmall - down.leftSize - 4, false, 70, 30,
                                         1000, 4, down.ratio);
        EXPECT_EQ(up.leftSize, 700) << nSmall;
    }
    // Without a kept share the present one counts; out-of-range kept shares mean none.
    for (double dKept : {-1.0, 0.0, 100.0, 150.0})
        EXPECT_EQ(ResizeSplit(1000, 700, 296, false, 70, 30, 500, 4, dKept).leftSize, 350) << dKept;
    // A kept share describes the split only while it gives the first part's present size.
    EXPECT_TRUE(ShareGives(70.0, 700, 1000));
    EXPECT_TRUE(ShareGives(70.0, 390, 557));
    EXPECT_FALSE(ShareGives(70.0, 701, 1000));
    EXPECT_FALSE(ShareGives(0.0, 0, 1000));
    EXPECT_FALSE(ShareGives(100.0, 1000, 1000));
}

TEST(BarContainerMathTest, APartShownAgainTakesItsShareFromTheStoredPercentagesAndZeroOrHundredCountsAsHalf) {
    const struct {
        int left;
        int right;
        int leftPercent;
        int rightPercent;
        int expectedLeft;
    } cases[] = {
        {200, 0, 60, 25, 150},  // the right part comes back with 25 %
        {0, 200, 40, 60, 80},   // the left part comes back with 40 %
        {200, 0, 60, 100, 100}, // 100 % says nothing about a split: half
        {0, 200, 0, 60, 100},   // 0 % likewise
    };
    for (const auto& c : cases) {
        const SplitSize split =
            ResizeSplit(200, c.left, c.right, true, c.leftPercent, c.rightPercent, 200, 0);
        EXPECT_EQ(split.leftSize, c.expectedLeft) << c.left << " " << c.leftPercent << " " << c.rightPercent;
    }
}

TEST(BarContainerMathTest, ZeroSizesNeverDivideByZeroAndNeverGiveANegativePart) {
    for (int nNewTotal : {0, 3, 4, 100}) {
        const SplitSize split = ResizeSplit(0, 0, 0, true, 0, 0, nNewTotal, 4);
        EXPECT_DOUBLE_EQ(split.ratio, 50.0);
        EXPECT_GE(split.leftSize, 0);
        EXPECT_LE(split.leftSize, std::max(0, nNewTotal - 4));
    }
    EXPECT_DOUBLE_EQ(ShareOf(10, 0), 50.0);
    EXPECT_EQ(UsablePercent(0), 50);
    EXPECT_EQ(UsablePercent(100), 50);
    EXPECT_EQ(UsablePercent(35), 35);
}

TEST(BarContainerMathTest, AnEdgeMovesOnlyAsFarAsTheMinimumAllows) {
    const struct {
        int present;
        int minimum;
        int newSize;
        int request;
        int expected;
    } cases[] = {
        {100, 40, 130, 30, 30},  // growing always fits
        {100, 40, 70, -30, -30}, // shrinking within the minimum
        {100, 40, 20, -80, -60}, // shrinking past it stops at the minimum
        {100, 40, 20, 80, 60},   // a left edge moved right shrinks too
        {30, 40, 10, -20, 0},    // already below the minimum: no room at all
    };
    for (const auto& c : cases)
        EXPECT_EQ(AvailableChange(c.present, c.minimum, c.newSize, c.request), c.expected) << c.request;
}

TEST(BarContainerMathTest, ASliderDragFollowsTheCursorWithinItsLimits) {
    const CRect rectWindow(200, 0, 204, 500);
    const CRect rectLimit(150, 0, 304, 500);
    EXPECT_EQ(SliderDragRect(CPoint(250, 10), rectWindow, rectLimit, true, 4), CRect(248, 0, 252, 500));
    EXPECT_EQ(SliderDragRect(CPoint(100, 10), rectWindow, rectLimit, true, 4), CRect(150, 0, 154, 500));
    EXPECT_EQ(SliderDragRect(CPoint(900, 10), rectWindow, rectLimit, true, 4), CRect(300, 0, 304, 500));
    const CRect rectHorz(0, 300, 400, 304);
    EXPECT_EQ(SliderDragRect(CPoint(10, 5), rectHorz, CRect(0, 100, 400, 400), false, 4),
              CRect(0, 100, 400, 104));
}

TEST(BarContainerMathTest, TheDefaultSliderOfEachSideKeepsTheGroupsMinimumAndTheFreeClientArea) {
    // A group 200 wide (minimum 50) left of a free area from 204 to 800.
    const CRect rectGroupInner(50, 50, 150, 550);
    const CRect rectFree(208, 4, 796, 596);
    const struct {
        DWORD align;
        CRect slider;
        SliderLimits expected;
    } cases[] = {
        {CBRS_ALIGN_LEFT, CRect(200, 0, 204, 600), {-149, 591}},
        {CBRS_ALIGN_RIGHT, CRect(600, 0, 604, 600), {-391, -455}},
        {CBRS_ALIGN_TOP, CRect(0, 200, 800, 204), {-149, 391}},
        {CBRS_ALIGN_BOTTOM, CRect(0, 400, 800, 404), {-395, 145}},
    };
    for (const auto& c : cases) {
        const SliderLimits limits = DefaultSliderLimits(c.align, c.slider, rectGroupInner, rectFree);
        EXPECT_EQ(limits.minimum, c.expected.minimum) << c.align;
        EXPECT_EQ(limits.maximum, c.expected.maximum) << c.align;
    }
    const SliderLimits inner = InnerSliderLimits(true, CRect(0, 296, 200, 300), CRect(0, 0, 200, 600),
                                                 CSize(10, 80), CSize(10, 120));
    EXPECT_EQ(inner.minimum, 80 - 296 + 1);
    EXPECT_EQ(inner.maximum, 600 - 120 - 300 - 1);
}

TEST(BarContainerMathTest, APaneDockedBesideATargetTakesAtMostHalfOfItWithASliderBetween) {
    const CRect rectTarget(0, 0, 200, 300);
    BesidePlacement placement;
    ASSERT_TRUE(PlaceBeside(rectTarget, CSize(200, 250), CBRS_ALIGN_BOTTOM, false, 4, placement));
    EXPECT_EQ(placement.rectNew, CRect(0, 150, 200, 300));
    EXPECT_EQ(placement.rectSlider, CRect(0, 146, 200, 150));
    EXPECT_EQ(placement.rectTarget, CRect(0, 0, 200, 146));
    EXPECT_FALSE(placement.newIsLeft);
    EXPECT_TRUE(placement.horizontalSlider);

    ASSERT_TRUE(PlaceBeside(rectTarget, CSize(60, 10), CBRS_ALIGN_LEFT, false, 4, placement));
    EXPECT_EQ(placement.rectNew, CRect(0, 0, 60, 300));
    EXPECT_EQ(placement.rectSlider, CRect(60, 0, 64, 300));
    EXPECT_EQ(placement.rectTarget, CRect(64, 0, 200, 300));
    EXPECT_TRUE(placement.newIsLeft);
    EXPECT_FALSE(placement.horizontalSlider);

    // Right to left, "left" of a pane is on its right.
    ASSERT_TRUE(PlaceBeside(rectTarget, CSize(60, 10), CBRS_ALIGN_LEFT, true, 4, placement));
    EXPECT_EQ(placement.rectNew, CRect(140, 0, 200, 300));
    EXPECT_FALSE(placement.newIsLeft);

    EXPECT_FALSE(PlaceBeside(rectTarget, CSize(60, 10), 0, false, 4, placement));
}

} // namespace
