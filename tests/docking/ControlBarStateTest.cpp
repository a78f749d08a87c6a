// The bars' registry state: where each layer keeps its values, what a load finds and leaves, and
// that a save answers whether it really stored the state.

#include "tests/docking/ControlBarFixture.h"
#include "tests/registry/StoreLockHolder.h"

#include "ui/foundation/RegistryHolder.h"

#include <filesystem>

using dockingtest::ControlBarTest;
using dockingtest::TestBar;

namespace {

CString ProfileRoot() {
    return L"Software\\OrvaneTest\\Bars\\";
}

BOOL KeyExists(const CString& path) {
    CQXVPRegistryHolder holder;
    return holder.Create(FALSE, TRUE).KeyExists(path);
}

TEST_F(ControlBarTest, EachLayerKeepsItsValuesInItsOwnSection) {
    struct Case {
        const char* what;
        int nIndex;
        UINT uiID;
        const wchar_t* base;
        const wchar_t* bar;
    };
    const Case cases[] = {
        {"the control id, no extra id", -1, static_cast<UINT>(-1), L"QXVPBaseControlBar-108",
         L"QXVPControlBar-108"},
        {"the control id and extra id 31", -1, 31, L"QXVPBaseControlBar-1081f", L"QXVPControlBar-1081f"},
        {"an index of its own", 7, static_cast<UINT>(-1), L"QXVPBaseControlBar-7", L"QXVPControlBar-7"},
    };
    TestBar bar;
    CreateBar(bar, CRect(0, 0, 80, 24), 108);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(bar.SaveState(ProfileRoot(), c.nIndex, c.uiID));
        EXPECT_TRUE(KeyExists(ProfileRoot() + c.base));
        EXPECT_TRUE(KeyExists(ProfileRoot() + c.bar));
    }
}

TEST_F(ControlBarTest, LoadGivesBackWhatWasSavedAndMissingValuesChangeNothing) {
    TestBar saved;
    CreateBar(saved, CRect(10, 0, 90, 24), 120);
    saved.m_recentDockInfo.m_rectRecentFloatingRect = CRect(300, 200, 420, 260);
    saved.m_recentDockInfo.m_dwRecentAlignmentToFrame = CBRS_ALIGN_BOTTOM;
    ASSERT_TRUE(saved.SaveState(ProfileRoot()));

    TestBar loaded;
    CreateBar(loaded, CRect(0, 40, 80, 64), 120);
    loaded.ShowWindow(SW_HIDE);
    ASSERT_TRUE(loaded.LoadState(ProfileRoot()));
    EXPECT_EQ(loaded.m_recentDockInfo.m_rectRecentFloatingRect, CRect(300, 200, 420, 260));
    // A bar outside any dock bar remembers its place in the dock site's client area.
    EXPECT_EQ(loaded.m_rectSavedDockedRect, CRect(10, 0, 90, 24));
    EXPECT_EQ(loaded.m_recentDockInfo.m_recentSliderInfo.m_rectDockedRect, CRect(10, 0, 90, 24));
    EXPECT_FALSE(loaded.m_bRecentFloatingState);
    EXPECT_TRUE(loaded.GetRecentVisibleState()) << "the saved bar was visible";
    EXPECT_TRUE(loaded.IsRestoredFromRegistry());

    // A section holding only some values leaves the other fields as they were.
    {
        CQXVPRegistryHolder holder;
        CQXVPRegistry& reg = holder.Create(FALSE, FALSE);
        ASSERT_TRUE(reg.CreateKey(ProfileRoot() + L"QXVPControlBar-5"));
        ASSERT_TRUE(reg.Write(L"RecentRowIndex", -4));
    }
    TestBar partial;
    CreateBar(partial, CRect(0, 0, 80, 24), 121);
    partial.m_recentDockInfo.m_rectRecentFloatingRect = CRect(1, 2, 3, 4);
    partial.m_recentDockInfo.m_nRecentRowIndex = 3;
    EXPECT_FALSE(partial.LoadState(ProfileRoot(), 5)) << "the base layer's section is missing";
    EXPECT_EQ(partial.m_recentDockInfo.m_rectRecentFloatingRect, CRect(1, 2, 3, 4));
    EXPECT_EQ(partial.m_recentDockInfo.m_nRecentRowIndex, 0) << "a negative stored row means the first";
    EXPECT_FALSE(partial.IsRestoredFromRegistry());
}

TEST_F(ControlBarTest, LoadWithoutASectionAnswersFalseAndReadsNoLayerBelow) {
    // The base layer has a section, the control bar layer none: the base is not read.
    {
        CQXVPRegistryHolder holder;
        CQXVPRegistry& reg = holder.Create(FALSE, FALSE);
        ASSERT_TRUE(reg.CreateKey(ProfileRoot() + L"QXVPBaseControlBar-130"));
        ASSERT_TRUE(reg.Write(L"IsVisible", 1));
    }
    TestBar bar;
    CreateBar(bar, CRect(0, 0, 80, 24), 130);
    EXPECT_FALSE(bar.LoadState(ProfileRoot()));
    EXPECT_FALSE(bar.IsRestoredFromRegistry());
    EXPECT_FALSE(bar.GetRecentVisibleState());
}

TEST_F(ControlBarTest, SaveAnswersFalseWhenTheRegistryCannotStoreIt) {
    TestBar bar;
    CreateBar(bar, CRect(0, 0, 80, 24), 140);
    setenv("ORVANE_REGISTRY_DIR", m_dir.Path().c_str(), 1);
    ASSERT_TRUE(bar.SaveState(ProfileRoot()));
    // Another running instance keeps the store locked from before it opened, shutting readers out
    // too, so nothing can be written. (A store that cannot be written is kept in memory instead.)
    platform::registry::ReopenStore();
    registrytest::StoreLockHolder holder(m_dir.Path() / "registry.db");
    ASSERT_TRUE(holder.HoldShuttingOutReaders());
    EXPECT_FALSE(bar.SaveState(ProfileRoot()));

    holder.Die();
    EXPECT_TRUE(bar.SaveState(ProfileRoot()));
}

TEST_F(ControlBarTest, VisibilityWhileALayoutIsRestoredIsTheStoredOne) {
    TestBar bar;
    CreateBar(bar, CRect(0, 0, 80, 24), 150);
    ASSERT_TRUE(bar.SaveState(ProfileRoot()));
    bar.ShowWindow(SW_HIDE);
    ASSERT_TRUE(bar.LoadState(ProfileRoot()));
    EXPECT_FALSE(bar.IsVisible());
    CQXVPDockManager::s_restoringLayout = TRUE;
    EXPECT_TRUE(bar.IsVisible()) << "the stored visibility, not the window's";
}

} // namespace
