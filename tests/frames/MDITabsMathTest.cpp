// The arithmetic of the MDI client area's tab groups, as functions of rectangles: how groups share
// the client, the bounds of a border drag, a group split for a new one, where a dragged tab offers
// a new group, and the items the tab context menu allows.

#include "ui/frames/MainClientAreaWnd.h"
#include "ui/frames/MainClientAreaWndMath.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace frames::mditabs;

// One layout of groups along a single axis: the sizes before it, the length to fill, and the right
// or bottom ends expected after it. The carry is the remainder of the division among the groups,
// handed from one layout to the next, and it is negative when the groups shrink.
struct ShareCase {
    const char* name;
    std::vector<int> sizes;
    int total;
    int carryIn;
    std::vector<int> ends;
    int carryOut;
};

// In the shrinking cases the groups must lose 199 pixels between two: -99 each leaves -1 to carry,
// so the first ends at 401. With -1 carried in, -200 divides evenly, the first ends at 400 and the
// carry is 0.
TEST(MDITabsMathTest, GroupsShareTheClientAndTheLastEndsAtItsEdge) {
    const ShareCase cases[] = {
        // 100 pixels among three: 33 each, one carried; the last takes what is left.
        {"three in 1000", {300, 300, 300}, 1000, 0, {333, 666, 1000}, 1},
        // The carry reaches a pixel a group: paid out as one more each, and back to nothing.
        {"carry paid out", {300, 300, 300}, 1000, 2, {334, 668, 1000}, 0},
        {"shrinking", {500, 500}, 801, 0, {401, 801}, -1},
        {"shrinking, carry taken back", {500, 500}, 801, -1, {400, 801}, 0},
        {"one group", {10}, 640, 0, {640}, 0},
        {"sizes kept", {100, 250, 50}, 400, 0, {100, 350, 400}, 0},
    };
    for (const ShareCase& c : cases) {
        SCOPED_TRACE(c.name);
        int carry = c.carryIn;
        // The carry is passed by reference: it goes in as carryIn and is compared with carryOut
        // afterwards.
        const auto spans = ShareGroupSpace(c.sizes, c.total, carry);
        ASSERT_EQ(spans.size(), c.sizes.size());
        std::vector<int> ends;
        int start = 0;
        for (const GroupSpan& span : spans) {
            EXPECT_EQ(span.start, start) << "groups follow one another without a gap";
            start = span.end;
            ends.push_back(span.end);
        }
        EXPECT_EQ(ends, c.ends);
        EXPECT_EQ(carry, c.carryOut);
    }
}

// Each round's sizes feed the next, as successive layouts do. After the first round they already
// add up to 1000, so only the carry could still move a border.
TEST(MDITabsMathTest, TheCarryOfRepeatedLayoutsNeverLeavesAGroupAPixelBehind) {
    std::vector<int> sizes{300, 300, 300};
    int carry = 0;
    for (int round = 0; round < 6; ++round) {
        const auto spans = ShareGroupSpace(sizes, 1000, carry);
        EXPECT_EQ(spans.back().end, 1000);
        // With three groups, a remainder of three or more would have been a whole pixel for each.
        EXPECT_LT(std::abs(carry), 3);
        for (size_t i = 0; i < sizes.size(); ++i)
            sizes[i] = spans[i].end - spans[i].start;
    }
}

// The bounds are the two groups' union, drawn in by 40 at both ends of the drag's axis only: 0 to
// 1000 becomes 40 to 960, and 0 to 480 becomes 40 to 440.
TEST(MDITabsMathTest, ABorderDragStaysTheMarginAwayFromBothFarEdges) {
    EXPECT_EQ(DragBounds(CRect(0, 0, 300, 500), CRect(300, 0, 1000, 500), true, 40), CRect(40, 0, 960, 500));
    EXPECT_EQ(DragBounds(CRect(0, 0, 600, 200), CRect(0, 200, 600, 480), false, 40), CRect(0, 40, 600, 440));
}

TEST(MDITabsMathTest, ASplitGroupShrinksByTheNewGroupKeepingItsCorner) {
    const CRect group(10, 20, 610, 420);
    const SplitRects beside = SplitGroup(group, CRect(310, 20, 610, 420), true);
    EXPECT_EQ(beside.existing, CRect(10, 20, 310, 420));
    EXPECT_EQ(beside.added, CRect(310, 20, 610, 420));
    // Only the height of the wanted rectangle counts here: 200 off the bottom at 420 puts the
    // border at 220, while its left and width give way to the group's.
    const SplitRects below = SplitGroup(group, CRect(0, 220, 50, 420), false);
    EXPECT_EQ(below.existing, CRect(10, 20, 610, 220));
    EXPECT_EQ(below.added, CRect(10, 220, 610, 420)) << "across: the existing group's left and right";
}

// With orientation 0 the nearer edge decides: (780, 100) is 20 from the right and 500 from the
// bottom. An existing split fixes the direction instead, so (100, 590) with orientation 1 is
// measured from the right edge, 700 away, and lies outside the 40 pixel band. The marker is the
// half for that direction even when the cursor is outside the zone.
TEST(MDITabsMathTest, ADraggedTabOffersANewGroupInTheBandAlongTheNearerEdge) {
    const CRect group(0, 0, 800, 600);
    struct Case {
        const char* name;
        CPoint cursor;
        int orientation;
        bool sideBySide;
        bool inZone;
        CRect marker;
    } cases[] = {
        {"near the right edge", {780, 100}, 0, true, true, {400, 0, 800, 600}},
        {"near the bottom edge", {100, 590}, 0, false, true, {0, 300, 800, 600}},
        {"in the middle", {400, 300}, 0, false, false, {0, 300, 800, 600}},
        {"bottom band, groups side by side", {100, 590}, 1, true, false, {400, 0, 800, 600}},
        {"right band, groups stacked", {790, 100}, 2, false, false, {0, 300, 800, 600}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const NewGroupOffer offer = OfferNewGroup(group, c.cursor, c.orientation, 40);
        EXPECT_EQ(offer.sideBySide, c.sideBySide);
        EXPECT_EQ(offer.inZone, c.inZone);
        EXPECT_EQ(offer.marker, c.marker);
    }
}

// A new group needs more than one tab in the old one, and an existing split leaves only the item
// of its own direction. The moves depend on the index alone: no previous for the first group, no
// next for the last.
TEST(MDITabsMathTest, TheTabMenuOffersNewGroupsAndMovesToTheNeighbours) {
    using Area = CQXVPMainClientAreaWnd;
    struct Case {
        int index, count, tabs, orientation;
        unsigned items;
    } cases[] = {
        {0, 1, 1, 0, 0},
        {0, 1, 3, 0, Area::kNewHorzTabGroup | Area::kNewVertTabGroup},
        {0, 2, 2, 1, Area::kNewHorzTabGroup | Area::kMoveNextGroup},
        {1, 2, 2, 2, Area::kNewVertTabGroup | Area::kMovePrevGroup},
        {1, 3, 1, 1, Area::kMovePrevGroup | Area::kMoveNextGroup},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AllowedMenuItems(c.index, c.count, c.tabs, c.orientation), c.items)
            << "group " << c.index << " of " << c.count << " with " << c.tabs << " tabs";
}

} // namespace
