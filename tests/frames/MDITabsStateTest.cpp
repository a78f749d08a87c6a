// The MDI client area's saved arrangement: two tab groups of three documents saved and read back
// into a frame of the tests' own put the same documents in the same groups again, and a damaged
// value is refused before any document closes.

#include "tests/frames/MDITabsFixture.h"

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
