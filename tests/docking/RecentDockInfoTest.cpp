// The recent-dock record: its defaults, and copies that keep the two places apart.

#include "ui/docking/RecentDockInfo.h"

#include <gtest/gtest.h>

namespace {

// In these tests TRUE asks for the docked place and FALSE for the floating one. The alignment and
// the floating rectangle are plain members, so they are read directly.
TEST(RecentDockInfoTest, ABarNeverDockedHasTheDefaultPlaces) {
    CQXVPRecentDockInfo info(nullptr);
    EXPECT_EQ(info.GetRecentContainer(TRUE), nullptr);
    EXPECT_EQ(info.GetRecentPercent(TRUE), 50);
    EXPECT_TRUE(info.GetRecentLeftFlag(TRUE));
    EXPECT_EQ(info.m_dwRecentAlignmentToFrame, 0x1000u);
    EXPECT_EQ(info.m_rectRecentFloatingRect, CRect(10, 10, 110, 110));
    EXPECT_EQ(*info.GetRecentContainerRect(FALSE), CRect(0, 0, 30, 30));
    EXPECT_EQ(info.GetRecentDefaultSlider(), nullptr);
}

TEST(RecentDockInfoTest, CopyingOnePlaceLeavesTheOther) {
    CQXVPRecentDockInfo source(nullptr);
    source.m_dwRecentAlignmentToFrame = 0x8000;
    source.m_rectRecentFloatingRect = CRect(1, 2, 3, 4);
    source.m_recentSliderInfo.m_rectDockedRect = CRect(5, 6, 7, 8);
    // The percent belongs to the floating place, so the docked copy below must still report 50
    // while the floating copy reports 30.
    source.m_recentMiniFrameInfo.m_nRecentPercent = 30;
    CList<HWND, HWND> handles;
    handles.AddTail(reinterpret_cast<HWND>(0x10));
    handles.AddTail(reinterpret_cast<HWND>(0x20));
    // Filed under the docked place: the copy made with TRUE gets both handles, the one made with
    // FALSE keeps an empty list. The handles are made-up values, there to be counted and compared.
    source.SetRecentBarList(handles, TRUE);

    CQXVPRecentDockInfo docked(nullptr);
    docked.CopyFrom(TRUE, source);
    EXPECT_EQ(docked.m_dwRecentAlignmentToFrame, 0x8000u);
    EXPECT_EQ(*docked.GetRecentContainerRect(TRUE), CRect(5, 6, 7, 8));
    EXPECT_EQ(docked.GetRecentBarList(TRUE)->GetCount(), 2);
    EXPECT_EQ(docked.m_rectRecentFloatingRect, CRect(10, 10, 110, 110)) << "the floating place stays";
    EXPECT_EQ(docked.GetRecentPercent(FALSE), 50);

    CQXVPRecentDockInfo floating(nullptr);
    floating.CopyFrom(FALSE, source);
    EXPECT_EQ(floating.m_rectRecentFloatingRect, CRect(1, 2, 3, 4));
    EXPECT_EQ(floating.GetRecentPercent(FALSE), 30);
    EXPECT_EQ(floating.m_dwRecentAlignmentToFrame, 0x1000u) << "the docked place stays";
    EXPECT_TRUE(floating.GetRecentBarList(TRUE)->IsEmpty());

    CQXVPRecentDockInfo whole(nullptr);
    whole = source;
    EXPECT_EQ(whole.GetRecentBarList(TRUE)->GetCount(), 2);
    EXPECT_EQ(whole.GetRecentBarList(TRUE)->GetTail(), reinterpret_cast<HWND>(0x20));
    // A copy that emptied its own list before reading the source would end with 0 handles here
    // instead of 2. The reference avoids a plain whole = whole, which some compilers warn about.
    const CQXVPRecentDockInfo& sameObject = whole;
    whole = sameObject;
    EXPECT_EQ(whole.GetRecentBarList(TRUE)->GetCount(), 2) << "a copy onto itself loses nothing";
}

} // namespace
