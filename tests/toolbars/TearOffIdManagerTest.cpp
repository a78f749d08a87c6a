// The ids of torn-off menus: handed out from a range, carried in the item texts of the menus and
// read back wherever buttons are made from a menu, and given back when a menu goes.

#include "ui/toolbars/TearOffIdManager.h"

#include "platform/user/MenuApi.h"
#include "ui/toolbars/ToolbarMenuButton.h"

#include <gtest/gtest.h>

namespace {

// The menu Edit (marked for tearing off) > Find (marked), beside View (not marked).
struct MarkedMenus {
    MarkedMenus() {
        hFind = ::CreatePopupMenu();
        ::AppendMenuW(hFind, MF_STRING, 301, L"Find &Next");
        hEdit = ::CreatePopupMenu();
        ::AppendMenuW(hEdit, MF_STRING, 201, L"&Copy");
        ::AppendMenuW(hEdit, MF_POPUP | MF_MENUBARBREAK, reinterpret_cast<UINT_PTR>(hFind), L"&Find");
        hView = ::CreatePopupMenu();
        ::AppendMenuW(hView, MF_STRING, 401, L"&Status Bar");
        hMenu = ::CreateMenu();
        ::AppendMenuW(hMenu, MF_POPUP | MF_MENUBARBREAK, reinterpret_cast<UINT_PTR>(hEdit), L"&Edit");
        ::AppendMenuW(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hView), L"&View");
    }
    ~MarkedMenus() { ::DestroyMenu(hMenu); }
    HMENU hMenu, hEdit, hFind, hView;
};

// The id the item's text carries, and the text proper.
std::pair<UINT, CString> Carried(HMENU hMenu, int iPosition) {
    CString strText = QXVMenuItemText(hMenu, iPosition);
    const UINT uiID = CQXVPTearOffIdManager::ParseItemText(strText);
    return {uiID, strText};
}

class TearOffIdManagerTest : public ::testing::Test {
protected:
    void TearDown() override { g_pTearOffMenuManager = nullptr; }
};

TEST_F(TearOffIdManagerTest, IdsComeFromTheRangeUntilItRunsOutAndComeBackWhenGiven) {
    const struct {
        const char* name;
        UINT first, last;
        std::vector<UINT> handedOut;
    } cases[] = {{"two ids", 100, 101, {100, 101, 0}},
                 {"no range", 0, 0, {0}},
                 {"a range ending before it starts", 200, 150, {0}},
                 {"one id", 7, 7, {7, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CQXVPTearOffIdManager manager(c.first, c.last);
        for (UINT uiExpected : c.handedOut)
            EXPECT_EQ(manager.GetFreeTearOffId(), uiExpected);
    }
    CQXVPTearOffIdManager manager(100, 101);
    manager.SetInUse(100);
    manager.SetInUse(100);
    manager.SetInUse(999);
    EXPECT_EQ(manager.GetFreeTearOffId(), 101u);
    // Held twice, given back once: still in use.
    manager.SetInUse(100, FALSE);
    EXPECT_EQ(manager.GetFreeTearOffId(), 0u);
    manager.SetInUse(100, FALSE);
    EXPECT_EQ(manager.GetFreeTearOffId(), 100u);
    // Giving back an id nobody holds leaves it free once, not twice.
    manager.Reset(nullptr);
    manager.SetInUse(101, FALSE);
    manager.SetInUse(101);
    EXPECT_EQ(manager.GetFreeTearOffId(), 100u);
    EXPECT_EQ(manager.GetFreeTearOffId(), 0u);
}

TEST_F(TearOffIdManagerTest, TheIdTravelsAheadOfTheItemTextAndComesOutAgain) {
    const struct {
        const wchar_t* text;
        UINT id;
    } cases[] = {{L"&Find", 40001}, {L"", 5}, {L"Tab\tCtrl+T", 65535}};
    for (const auto& c : cases) {
        CString strText = c.text;
        CQXVPTearOffIdManager::BuildItemText(c.id, strText);
        EXPECT_NE(strText, CString(c.text));
        EXPECT_EQ(CQXVPTearOffIdManager::ParseItemText(strText), c.id);
        EXPECT_EQ(strText, CString(c.text));
    }
    for (const wchar_t* plain : {L"", L"&Find", L"1234"}) {
        CString strText = plain;
        EXPECT_EQ(CQXVPTearOffIdManager::ParseItemText(strText), 0u);
        EXPECT_EQ(strText, CString(plain));
    }
}

TEST_F(TearOffIdManagerTest, MarkedSubmenusGetIdsUntilTheRangeRunsOutAndLoseThemOnReset) {
    MarkedMenus menus;
    CQXVPTearOffIdManager manager(100, 101);
    manager.SetupMenu(menus.hMenu);
    EXPECT_EQ(Carried(menus.hMenu, 0), std::make_pair(100u, CString(L"&Edit")));
    EXPECT_EQ(Carried(menus.hEdit, 1), std::make_pair(101u, CString(L"&Find")));
    EXPECT_EQ(Carried(menus.hMenu, 1), std::make_pair(0u, CString(L"&View")));
    // The items keep their submenus and their marks.
    EXPECT_EQ(::GetSubMenu(menus.hEdit, 1), menus.hFind);
    EXPECT_NE(::GetMenuState(menus.hMenu, 0, MF_BYPOSITION) & MF_MENUBARBREAK, 0u);
    // A second setup leaves ids already there alone.
    manager.SetupMenu(menus.hMenu);
    EXPECT_EQ(Carried(menus.hMenu, 0).first, 100u);

    // With both ids taken, a new marked menu gets none.
    MarkedMenus more;
    manager.SetupMenu(more.hMenu);
    EXPECT_EQ(Carried(more.hMenu, 0).first, 0u);
    EXPECT_EQ(Carried(more.hEdit, 1).first, 0u);
    // The first menu's ids are free once it is reset.
    manager.Reset(menus.hMenu);
    manager.SetupMenu(more.hMenu);
    EXPECT_EQ(Carried(more.hMenu, 0).first, 100u);
    EXPECT_EQ(Carried(more.hEdit, 1).first, 101u);
}

TEST_F(TearOffIdManagerTest, ButtonsMadeFromAMenuReadTheIdAndWriteItBack) {
    MarkedMenus menus;
    CQXVPTearOffIdManager manager(100, 109);
    manager.SetupMenu(menus.hMenu);
    // Without a manager the texts are taken as they are; with one, the ids come out of them.
    const struct {
        const char* name;
        CQXVPTearOffIdManager* pManager;
        UINT findID;
    } cases[] = {{"with a manager", &manager, 101}, {"without", nullptr, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_pTearOffMenuManager = c.pManager;
        CQXVPToolbarMenuButton edit(static_cast<UINT>(-1), menus.hEdit, -1, L"&Edit");
        auto* pFind = static_cast<CQXVPToolbarMenuButton*>(edit.GetCommands().GetTail());
        EXPECT_EQ(pFind->GetTearOffBarID(), c.findID);
        EXPECT_EQ(pFind->IsTearOffMenu(), c.findID != 0);
        if (c.pManager == nullptr)
            continue;
        EXPECT_EQ(pFind->m_strText, CString(L"&Find"));
        // The menu made back from the buttons carries the id and the mark again.
        HMENU hBuilt = edit.CreateMenu();
        ASSERT_NE(hBuilt, nullptr);
        EXPECT_EQ(Carried(hBuilt, 1), std::make_pair(101u, CString(L"&Find")));
        EXPECT_NE(::GetMenuState(hBuilt, 1, MF_BYPOSITION) & MF_MENUBARBREAK, 0u);
        ::DestroyMenu(hBuilt);
    }
}

} // namespace
