// The arithmetic of a tasks pane's scrolling and collapse animation, as tables of heights and times.

#include "ui/frames/TasksPaneMath.h"

#include <gtest/gtest.h>

namespace {

TEST(TasksPaneMathTest, TheScrollRangeCountsWholeRowsAndIsEmptyWhenTheContentFits) {
    struct Case {
        int nAvailable, nRowHeight, nContent;
        int nPage, nMax;
    };
    const Case cases[] = {
        {200, 16, 150, 0, 0}, // fits
        {200, 16, 200, 0, 0}, // fits exactly
        {200, 16, 0, 0, 0},   // nothing laid out
        {200, 0, 500, 0, 0},  // no row height yet
        {200, 16, 201, 11, 11}, {200, 16, 480, 11, 29}, {100, 13, 1000, 6, 75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nAvailable << " / " << c.nRowHeight << " / " << c.nContent);
        const taskspane::ScrollRange range = taskspane::RangeFor(c.nAvailable, c.nRowHeight, c.nContent);
        EXPECT_EQ(range.nPage, c.nPage);
        EXPECT_EQ(range.nMax, c.nMax);
    }
}

TEST(TasksPaneMathTest, TheScrollPositionStaysBetweenTheTopAndTheLastPage) {
    struct Case {
        int nPos, nMax, nPage, nClamped;
    };
    const Case cases[] = {{-3, 29, 11, 0},  {0, 29, 11, 0}, {19, 29, 11, 19},
                          {40, 29, 11, 19}, {5, 0, 0, 1},   {2, 5, 11, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(taskspane::ClampScrollPos(c.nPos, c.nMax, c.nPage), c.nClamped)
            << c.nPos << " in " << c.nMax << " / " << c.nPage;
}

TEST(TasksPaneMathTest, AWheelTurnScrollsALineForEveryStartedNotch) {
    const std::pair<int, int> cases[] = {{0, 0},   {60, 1},  {-60, 1},  {120, 1},
                                         {121, 2}, {180, 2}, {-240, 2}, {360, 3}};
    for (const auto& [nDelta, nLines] : cases)
        EXPECT_EQ(taskspane::WheelLines(nDelta), nLines) << nDelta;
}

TEST(TasksPaneMathTest, AnAnimationStepMovesWholeRowsForTheTimeThatPassedFasterForTallGroups) {
    struct Case {
        ULONGLONG nElapsed;
        int nRemaining, nRowHeight, nStep;
    };
    const Case cases[] = {
        {30, 64, 16, 16},                     // a short group: a row per 30 ms
        {14, 64, 16, 0},                      // less than half a tick: no row yet
        {45, 64, 16, 32},                     // rounded to two ticks
        {90, 64, 16, 48},  {30, 160, 16, 32}, // ten rows: sped up so that it takes about nine steps
        {30, 320, 16, 48},                    // twenty rows
        {60, 320, 16, 80}, {30, 64, 0, 0},    // no row height
    };
    for (const Case& c : cases)
        EXPECT_EQ(taskspane::AnimationStep(c.nElapsed, c.nRemaining, c.nRowHeight), c.nStep)
            << c.nElapsed << " ms, " << c.nRemaining << " px, rows of " << c.nRowHeight;
}

} // namespace
