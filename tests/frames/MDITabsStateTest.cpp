// The MDI client area's saved arrangement: two tab groups of three documents saved and read back
// into a frame of the tests' own put the same documents in the same groups again, with the same
// document active and the same list in the Window menu, and a damaged value is refused before any
// document closes.

#include "tests/frames/MDITabsFixture.h"

#include "platform/user/MenuApi.h"
#include "platform/user/MenuBar.h"
#include "ui/foundation/Registry.h"
#include "ui/foundation/RegistryPath.h"

namespace {

using mditabstest::MDITabsFixture;
using mditabstest::Pump;

// Where the client area keeps its arrangement for the frame's state id 0.
CString StateKey() {
    return BuildRegistryPath(L"MDIClientArea", L"") + L"MDIClientArea-0";
}

std::vector<BYTE> ReadState() {
    CQXVPRegistry registry;
    registry.m_bReadOnly = TRUE;
    if (!registry.Open(StateKey()))
        return {};
    return registry.Read(L"MDITabsState").value_or(std::vector<BYTE>{});
}

void WriteState(std::vector<BYTE> bytes) {
    CQXVPRegistry registry;
    ASSERT_TRUE(registry.CreateKey(StateKey()));
    ASSERT_TRUE(registry.Write(L"MDITabsState", bytes.data(), static_cast<UINT>(bytes.size())));
}

class MDITabsStateTest : public MDITabsFixture<> {
protected:
    // Alpha and Beta in the left group, Gamma beside them.
    std::vector<HWND> TwoGroups() {
        Area().EnableMDITabbedGroups(TRUE, CQXVPMDITabParams());
        std::vector<HWND> docs = Open({L"/docs/alpha.txt", L"/docs/beta.txt", L"/docs/gamma.txt"});
        CQXVPTabWnd* pFirst = Area().GetMDITabGroups().front();
        const CRect client = ClientOnScreen();
        dockingtest::DragBy(TabOnScreen(*pFirst, 2).CenterPoint(),
                            CPoint(client.right - 10, client.CenterPoint().y), 8);
        Pump();
        EXPECT_EQ(Area().GetMDITabGroups().size(), 2u);
        return docs;
    }

    std::vector<std::vector<std::wstring>> Arrangement() {
        std::vector<std::vector<std::wstring>> groups;
        for (CQXVPTabWnd* pGroup : Area().GetMDITabGroups())
            groups.push_back(Labels(*pGroup));
        return groups;
    }

    // What a user meets after a load: the groups (or the strip) with their active tabs, the active
    // document's title, and the Window menu's lines ("-" a separator, "*" before a checked line).
    struct Seen {
        std::vector<std::vector<std::wstring>> tabs;
        std::wstring active;
        std::vector<std::wstring> windowMenu;
        bool operator==(const Seen&) const = default;
    };

    Seen WhatIsSeen() {
        Seen seen;
        seen.tabs = Area().IsMDITabbedGroup()
                        ? Arrangement()
                        : std::vector<std::vector<std::wstring>>{Labels(Area().GetMDITabs())};
        wchar_t text[64]{};
        if (const HWND hActive = Frame().ActiveDocument(); hActive != nullptr)
            seen.active.assign(text, static_cast<size_t>(::GetWindowTextW(hActive, text, 64)));
        const HMENU hWindow = ::GetSubMenu(::GetMenu(Frame().GetSafeHwnd()), 1);
        for (int i = 0; i < ::GetMenuItemCount(hWindow); ++i) {
            const UINT state = ::GetMenuState(hWindow, static_cast<UINT>(i), MF_BYPOSITION);
            if ((state & MF_SEPARATOR) != 0) {
                seen.windowMenu.emplace_back(L"-");
                continue;
            }
            const int length = ::GetMenuStringW(hWindow, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
            seen.windowMenu.push_back(((state & MF_CHECKED) != 0 ? L"*" : L"") +
                                      std::wstring(text, static_cast<size_t>(length)));
        }
        return seen;
    }
};

TEST_F(MDITabsStateTest, TheGroupsComeBackWithTheirDocumentsAfterASaveAndLoad) {
    TwoGroups();
    const auto saved = Arrangement();
    const CRect rectFirst = OnScreen(Area().GetMDITabGroups().front()->GetSafeHwnd());
    ASSERT_TRUE(Area().SaveState(L"", 0));

    // Other documents meanwhile, in one group.
    Area().CloseAllWindows(nullptr);
    Pump();
    const std::vector<HWND> others = Open({L"/docs/delta.txt"});
    ASSERT_EQ(Area().GetMDITabGroups().size(), 1u);

    ASSERT_TRUE(Area().LoadState(L"", 0));
    Pump();
    EXPECT_FALSE(::IsWindow(others[0])) << "the documents open before the load were closed";
    EXPECT_EQ(Arrangement(), saved);
    EXPECT_EQ(Area().GetGroupOrientation(), CQXVPMainClientAreaWnd::kSideBySide);
    EXPECT_EQ(OnScreen(Area().GetMDITabGroups().front()->GetSafeHwnd()), rectFirst);
    std::vector<std::wstring> reopened;
    for (const CString& path : Frame().m_reopened)
        reopened.emplace_back(path.GetString());
    EXPECT_EQ(reopened,
              (std::vector<std::wstring>{L"/docs/alpha.txt", L"/docs/beta.txt", L"/docs/gamma.txt"}));
    // The document active at the save is active again.
    CQXVPTabWnd* pSecond = Area().GetMDITabGroups()[1];
    EXPECT_EQ(Frame().ActiveDocument(), pSecond->GetTabWnd(0)->GetSafeHwnd());
}

// A load closes and reopens every document at once; what it leaves must be what was saved, in each
// way of showing the documents, with a document active that was not the last one opened.
TEST_F(MDITabsStateTest, ALoadLeavesTheTabsTheActiveDocumentAndTheWindowMenuAsSaved) {
    struct Case {
        const char* name;
        bool groups;
    };
    for (const Case& c : {Case{"tab groups", true}, Case{"one strip", false}}) {
        SCOPED_TRACE(c.name);
        Area().CloseAllWindows(nullptr);
        Pump();
        CQXVPTabWnd* pTabs = &Area().GetMDITabs();
        if (c.groups) {
            TwoGroups();
            pTabs = Area().GetMDITabGroups().front();
        } else {
            Area().EnableMDITabs(TRUE, CQXVPMDITabParams());
            Open({L"/docs/alpha.txt", L"/docs/beta.txt", L"/docs/gamma.txt"});
        }
        // Alpha's tab clicked: the first document opened becomes the active one.
        dockingtest::Press(TabOnScreen(*pTabs, 0).CenterPoint());
        dockingtest::Release();
        Pump();
        const Seen saved = WhatIsSeen();
        ASSERT_EQ(saved.active, L"alpha.txt");
        ASSERT_TRUE(Area().SaveState(L"", 0));

        ASSERT_TRUE(Area().LoadState(L"", 0));
        Pump();
        const Seen loaded = WhatIsSeen();
        EXPECT_EQ(loaded.tabs, saved.tabs);
        EXPECT_EQ(loaded.active, saved.active);
        EXPECT_EQ(loaded.windowMenu, saved.windowMenu);
    }
}

TEST_F(MDITabsStateTest, ADamagedValueLeavesTheOpenDocumentsAsTheyWere) {
    const std::vector<HWND> docs = TwoGroups();
    ASSERT_TRUE(Area().SaveState(L"", 0));
    const std::vector<BYTE> good = ReadState();
    ASSERT_GT(good.size(), 60u);
    const auto before = Arrangement();

    struct Damage {
        const char* name;
        std::vector<BYTE> bytes;
    };
    std::vector<Damage> damages;
    damages.push_back({"cut short", std::vector<BYTE>(good.begin(), good.begin() + good.size() - 9)});
    std::vector<BYTE> hugeCount = good;
    // The group count follows eight parameters and six flags and metrics, 32 bits each.
    hugeCount[14 * 4 + 3] = 0x7F;
    damages.push_back({"a group count beyond any bound", hugeCount});
    std::vector<BYTE> badOrientation = good;
    badOrientation[11 * 4] = 9;
    damages.push_back({"an orientation out of range", badOrientation});
    damages.push_back({"empty", {}});
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        WriteState(damage.bytes);
        Frame().m_reopened.clear();
        EXPECT_FALSE(Area().LoadState(L"", 0));
        Pump();
        for (HWND hDoc : docs)
            EXPECT_TRUE(::IsWindow(hDoc));
        EXPECT_EQ(Arrangement(), before);
        EXPECT_TRUE(Frame().m_reopened.empty());
    }
}

} // namespace
