// Logical edges and lengths on a scaled surface: edges round down on both sides of zero, so that
// rectangles side by side share their device edges, and a device pixel goes back to the logical
// pixel it lies in.

#include "platform/gdi/DeviceScale.h"

#include <gtest/gtest.h>

namespace {

using platform::gdi::DeviceScale;

TEST(DeviceScaleTest, EdgesLengthsAndPixelsAtEachScale) {
    struct Case {
        int quarters;
        int logical;
        int edge;
        int length;
    } const cases[] = {
        {4, 7, 7, 7},      {4, -7, -7, -7}, {5, 1, 1, 1},    {5, 3, 3, 4},     {5, -1, -2, -1},
        {6, 1, 1, 2},      {6, 3, 4, 5},    {6, -1, -2, -2}, {7, 4, 7, 7},     {8, 5, 10, 10},
        {8, -5, -10, -10}, {10, 3, 7, 8},   {12, 3, 9, 9},   {12, -1, -3, -3}, {6, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const DeviceScale scale = DeviceScale::FromQuarters(c.quarters);
        EXPECT_EQ(scale.ToDevice(c.logical), c.edge) << c.quarters << "/4 of " << c.logical;
        EXPECT_EQ(scale.Length(c.logical), c.length) << c.quarters << "/4 of " << c.logical;
        // Every device pixel between a logical pixel's edges goes back to it.
        for (int device = scale.ToDevice(c.logical); device < scale.ToDevice(c.logical + 1); ++device)
            EXPECT_EQ(scale.ToLogical(device), c.logical) << c.quarters << "/4, device " << device;
    }
    EXPECT_EQ(DeviceScale::FromQuarters(1).Quarters(), 4);
    EXPECT_EQ(DeviceScale::FromQuarters(40).Quarters(), 12);
    EXPECT_TRUE(DeviceScale().IsOne());
}

} // namespace
