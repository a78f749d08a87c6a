// Where a docked pane's caption buttons go, as a plain function of the caption's size.

#include "ui/docking/CaptionButtonLayout.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace docking;

TEST(CaptionButtonLayoutTest, RightButtonsGoInwardLeftOnesOutwardAndHiddenOnesTakeNoRoom) {
    const CSize sizeButton(13, 13);
    const std::vector<CaptionButtonSlot> slots = {
        {false, false}, // close
        {false, true},  // pin, hidden
        {false, false}, // menu
        {true, false},  // back
    };
    const std::vector<CaptionButtonPlace> places = PlaceCaptionButtons(slots, 200, 19, sizeButton, 2, 0);
    ASSERT_EQ(places.size(), 4u);
    EXPECT_EQ(places[0].origin, CPoint(185, 3));
    EXPECT_FALSE(places[0].hidden);
    EXPECT_TRUE(places[1].hidden);
    EXPECT_EQ(places[2].origin, CPoint(170, 3));
    EXPECT_EQ(places[3].origin, CPoint(2, 3));
    EXPECT_FALSE(places[3].hidden);
}

TEST(CaptionButtonLayoutTest, WithoutACaptionOrWithoutRoomButtonsHide) {
    const std::vector<CaptionButtonSlot> slots = {{false, false}, {true, false}};
    for (const CaptionButtonPlace& place : PlaceCaptionButtons(slots, 200, 0, CSize(13, 13), 2, 0))
        EXPECT_TRUE(place.hidden);
    // A left button that would reach the right one hides.
    const std::vector<CaptionButtonPlace> narrow = PlaceCaptionButtons(slots, 25, 19, CSize(13, 13), 2, 0);
    EXPECT_FALSE(narrow[0].hidden);
    EXPECT_TRUE(narrow[1].hidden);
}

} // namespace
