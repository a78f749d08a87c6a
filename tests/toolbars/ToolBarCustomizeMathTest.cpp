// Where a button dropped on a toolbar goes, as plain arithmetic over the buttons' rectangles.

#include "ui/toolbars/ToolBarCustomizeMath.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace customizemathtest {

using toolbars::DropItem;
using toolbars::DropPlace;
using toolbars::FindDropPlace;

// Two rows of a horizontal bar: three buttons of 23 x 22, a break, two more below.
const std::vector<DropItem> kRows = {{CRect(1, 0, 24, 22)},
                                     {CRect(24, 0, 47, 22)},
                                     {CRect(47, 0, 70, 22), false, true},
                                     {CRect(1, 27, 24, 49)},
                                     {CRect(24, 27, 47, 49)}};
// A vertical bar of three buttons.
const std::vector<DropItem> kColumn = {{CRect(0, 1, 23, 23)}, {CRect(0, 23, 23, 45)}, {CRect(0, 45, 23, 67)}};
const CRect kClient(0, 0, 80, 60);

// Halves decide the place: in LeftHalfGoesBefore x = 30 lies left of 35.5, the middle of the
// second button (24 to 47), so the button goes in at 1, while x = 40 gives 2. A column is split by
// height instead: y = 40 lies below 34, the middle of its second button, so the place is 2.
struct DropCase {
    const char* name;
    bool horizontal;
    CPoint point;
    // Index of the chevron, or -1 for a bar without one. No place comes after it: the point past
    // the second row gives 5 without a chevron and 4 with the chevron at 4.
    int chevron;
    int index;
    // Six pixels centred on the edge chosen, so x = 24 gives 21 to 27. The edge at x = 1 would
    // give -2 to 4 and is shifted to 0 to 6.
    CRect marker;
};

class DropPlaceTest : public ::testing::TestWithParam<DropCase> {};

TEST_P(DropPlaceTest, ThePlaceAndItsMarker) {
    const DropCase& c = GetParam();
    const DropPlace place =
        FindDropPlace(c.horizontal ? kRows : kColumn, kClient, c.point, c.horizontal, c.chevron);
    EXPECT_EQ(c.index, place.index);
    EXPECT_EQ(c.marker, place.marker);
}

INSTANTIATE_TEST_SUITE_P(
    Places, DropPlaceTest,
    ::testing::Values(
        DropCase{"LeftHalfGoesBefore", true, CPoint(30, 10), -1, 1, CRect(21, 0, 27, 22)},
        DropCase{"RightHalfGoesAfter", true, CPoint(40, 10), -1, 2, CRect(44, 0, 50, 22)},
        DropCase{"PastTheRowGoesAfterItsLast", true, CPoint(76, 10), -1, 3, CRect(67, 0, 73, 22)},
        DropCase{"TheSecondRow", true, CPoint(30, 30), -1, 4, CRect(21, 27, 27, 49)},
        DropCase{"PastTheSecondRow", true, CPoint(60, 40), -1, 5, CRect(44, 27, 50, 49)},
        DropCase{"TheMarkerStaysInside", true, CPoint(2, 10), -1, 0, CRect(0, 0, 6, 22)},
        DropCase{"AfterTheLastLandsBeforeTheChevron", true, CPoint(60, 40), 4, 4, CRect(21, 27, 27, 49)},
        DropCase{"AColumnByTheNearerEdge", false, CPoint(10, 40), -1, 2, CRect(0, 42, 23, 48)},
        DropCase{"AColumnAboveTheFirst", false, CPoint(10, -5), -1, 0, CRect(0, 0, 23, 6)},
        DropCase{"PastTheColumnNowhere", false, CPoint(10, 70), -1, -1, CRect()},
        DropCase{"AnEmptyBarTakesItAtTheStart", true, CPoint(10, 10), 0, 0, kClient}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace customizemathtest
