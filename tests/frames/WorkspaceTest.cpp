// The workspace saves the whole user-interface state of a frame (the version stamp, toolbars,
// which bars show, the docking layout and the window placement) to a registry of the test's own
// and puts it back on the next frame; a state saved by an older data version reads only the fields
// that version wrote.

#include "ui/frames/Workspace.h"
#include "platform/afx/WinApp.h"
#include "platform/registry/Registry.h"
#include "platform/user/Screen.h"
#include "tests/frames/FrameTestFrame.h"
#include "tests/support/ui/FrameTest.h"
#include "tests/support/ui/RectPrinter.h"
#include "tests/toolbars/RegistryScope.h"
#include "ui/foundation/RegistryHolder.h"
#include "ui/toolbars/DataVersion.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace {

using framestest::CFrameTestFrame;
using framestest::ScreenRectOf;

constexpr int kCurrentVersion = 0x20310;

// A workspace that notes the data version while its load runs, as stored forms see it.
class CNotingWorkspace : public CQXVPWorkspace {
public:
    CNotingWorkspace() : CQXVPWorkspace(TRUE) { SetRegistryBase(L"Settings"); }
    void LoadCustomState() override { m_nVersionDuringLoad = QXVGetDataVersion(); }
    int m_nVersionDuringLoad = 0;
};

class WorkspaceTest : public dockingtest::FrameTest<CFrameTestFrame> {
protected:
    WorkspaceTest() : FrameTest(3'000'000) {}

    void SetUp() override {
        FrameTest::SetUp();
        m_pRegistry = std::make_unique<toolbarstest::RegistryScope>();
        // The program's application object names the key the state lies under.
        m_pApp = std::make_unique<CWinApp>(L"Orvane");
        m_pApp->SetRegistryKey(L"Orvane");
        m_pWorkspace = std::make_unique<CNotingWorkspace>();
    }

    void TearDown() override {
        FrameTest::TearDown();
        m_pWorkspace.reset();
        m_pApp.reset();
        m_pRegistry.reset();
    }

    // A frame as the program makes one: LoadFrame loads its saved state.
    CFrameTestFrame* MakeFrame() {
        CFrameTestFrame* pFrame = CFrameTestFrame::Make(CRect(40, 40, 760, 560));
        platform::user::input::PumpUntilIdle();
        Adopt(pFrame);
        return pFrame;
    }

    // The user closes the frame, which saves its state.
    void CloseFrame() {
        m_pFrame->SendMessage(WM_CLOSE);
        platform::user::input::PumpUntilIdle();
        EXPECT_FALSE(::IsWindow(m_hFrame));
        Adopt(nullptr);
    }

    // A DWORD below the workspace's section; -1 when it cannot be read.
    int ReadNumber(LPCTSTR lpszKey, LPCTSTR lpszValue) {
        CQXVPRegistryHolder holder;
        CQXVPRegistry& registry = holder.Create(FALSE, TRUE);
        int nValue = -1;
        if (!registry.Open(m_pWorkspace->GetRegSectionPath(lpszKey)) || !registry.Read(lpszValue, nValue))
            return -1;
        return nValue;
    }

    void WriteNumber(LPCTSTR lpszKey, LPCTSTR lpszValue, int nValue) {
        CQXVPRegistryHolder holder;
        CQXVPRegistry& registry = holder.Create(FALSE, FALSE);
        ASSERT_TRUE(registry.CreateKey(m_pWorkspace->GetRegSectionPath(lpszKey)));
        ASSERT_TRUE(registry.Write(lpszValue, nValue));
    }

    std::unique_ptr<toolbarstest::RegistryScope> m_pRegistry;
    std::unique_ptr<CWinApp> m_pApp;
    std::unique_ptr<CNotingWorkspace> m_pWorkspace;
};

TEST_F(WorkspaceTest, TheWholeStateComesBackOnTheNextFrame) {
    CFrameTestFrame* pFrame = MakeFrame();
    ASSERT_NE(pFrame, nullptr);
    const int nStandardButtons = pFrame->m_wndStandard.GetCount();
    // The user takes a button off the Standard toolbar, hides the Search toolbar, floats the Format
    // toolbar and the Results pane, and moves and sizes the frame.
    pFrame->m_wndStandard.RemoveButton(0);
    pFrame->m_wndSearch.ShowControlBar(FALSE, FALSE, FALSE);
    pFrame->m_wndFormat.FloatControlBar(CRect(500, 400, 600, 440));
    pFrame->m_paneResults.FloatControlBar(CRect(300, 600, 620, 760));
    pFrame->SetWindowPos(nullptr, 100, 60, 800, 560, SWP_NOZORDER | SWP_NOACTIVATE);
    // And switches the toolbars' tooltips off.
    CQXVPToolBar::SetShowTooltips(FALSE);
    platform::user::input::PumpUntilIdle();
    const CRect rectFrame = ScreenRectOf(*pFrame);
    CloseFrame();
    CQXVPToolBar::SetShowTooltips(TRUE);

    pFrame = MakeFrame();
    ASSERT_NE(pFrame, nullptr);
    EXPECT_EQ(pFrame->m_wndStandard.GetCount(), nStandardButtons - 1);
    EXPECT_FALSE(pFrame->m_wndSearch.IsVisible());
    EXPECT_TRUE(pFrame->m_wndFormat.IsFloating());
    EXPECT_TRUE(pFrame->m_paneResults.IsFloating());
    EXPECT_TRUE(pFrame->m_paneFolders.IsDocked());
    EXPECT_EQ(ScreenRectOf(*pFrame), rectFrame);
    EXPECT_FALSE(CQXVPToolBar::GetShowTooltips());
    EXPECT_EQ(m_pWorkspace->m_nVersionDuringLoad, kCurrentVersion);
    CQXVPToolBar::SetShowTooltips(TRUE);
}

TEST_F(WorkspaceTest, AFirstStartLoadsNothingAndTheFirstSaveStampsTheVersion) {
    EXPECT_EQ(m_pWorkspace->GetDataVersion(), -1);
    CFrameTestFrame* pFrame = MakeFrame();
    ASSERT_NE(pFrame, nullptr);
    EXPECT_EQ(m_pWorkspace->m_nVersionDuringLoad, -1);
    EXPECT_EQ(m_pWorkspace->GetDataVersion(), kCurrentVersion);
    EXPECT_EQ(QXVGetDataVersion(), kCurrentVersion);
    EXPECT_EQ(ScreenRectOf(*pFrame), CRect(40, 40, 760, 560));
    EXPECT_TRUE(pFrame->m_wndFormat.IsDocked());

    CloseFrame();
    EXPECT_EQ(ReadNumber(L"QXVControlBarVersion", L"Major"), 2);
    EXPECT_EQ(ReadNumber(L"QXVControlBarVersion", L"Minor"), 31);
    EXPECT_EQ(ReadNumber(L"WindowPlacement", L"ShowCmd"), SW_SHOWNORMAL);
    // The platform's own dock state is an empty record.
    EXPECT_EQ(ReadNumber(L"ControlBars", L"Bars"), 0);
}

TEST_F(WorkspaceTest, AVersionStampWithoutADockingLayoutKeepsTheFramesOwn) {
    // A save without a frame writes the stamp and the class-wide parts only.
    EXPECT_TRUE(m_pWorkspace->SaveState());
    EXPECT_EQ(ReadNumber(L"QXVControlBarVersion", L"Minor"), 31);
    CFrameTestFrame* pFrame = MakeFrame();
    ASSERT_NE(pFrame, nullptr);
    EXPECT_TRUE(pFrame->m_wndFormat.IsDocked());
    EXPECT_TRUE(pFrame->m_wndSearch.IsVisible());
    EXPECT_TRUE(pFrame->m_paneResults.IsDocked());
}

TEST_F(WorkspaceTest, AStateSavedByAnOlderVersionReadsOnlyTheFieldsThatVersionHad) {
    CFrameTestFrame* pFrame = MakeFrame();
    ASSERT_NE(pFrame, nullptr);
    const int nStandardButtons = pFrame->m_wndStandard.GetCount();
    pFrame->m_wndStandard.RemoveButton(0);
    CloseFrame();
    // The Standard toolbar as version 1.1 wrote it, before toolbars kept their last width, under
    // that version's stamp.
    pFrame = MakeFrame();
    pFrame->m_wndStandard.RemoveButton(0);
    pFrame->m_wndStandard.RemoveButton(0);
    QXVSetDataVersion(QXVDataVersionOf(1, 1));
    ASSERT_TRUE(
        pFrame->m_wndStandard.SaveState(m_pWorkspace->GetRegSectionPath(), -1, static_cast<UINT>(-1)));
    QXVSetDataVersion(kCurrentVersion);
    WriteNumber(L"QXVControlBarVersion", L"Major", 1);
    WriteNumber(L"QXVControlBarVersion", L"Minor", 1);
    m_pFrame->DestroyWindow();
    platform::user::input::PumpUntilIdle();
    Adopt(nullptr);

    pFrame = MakeFrame();
    ASSERT_NE(pFrame, nullptr);
    EXPECT_EQ(m_pWorkspace->m_nVersionDuringLoad, QXVDataVersionOf(1, 1));
    EXPECT_EQ(pFrame->m_wndStandard.GetCount(), nStandardButtons - 3);
    EXPECT_EQ(m_pWorkspace->GetDataVersion(), kCurrentVersion);
}

TEST_F(WorkspaceTest, CleaningRemovesTheWholeSectionAndDisabledSavingWritesNothing) {
    m_pWorkspace->m_bSaveState = FALSE;
    EXPECT_FALSE(m_pWorkspace->SaveState());
    EXPECT_EQ(ReadNumber(L"QXVControlBarVersion", L"Major"), -1);

    m_pWorkspace->m_bSaveState = TRUE;
    CFrameTestFrame* pFrame = MakeFrame();
    ASSERT_NE(pFrame, nullptr);
    CloseFrame();
    ASSERT_EQ(ReadNumber(L"QXVControlBarVersion", L"Major"), 2);
    EXPECT_TRUE(m_pWorkspace->CleanState());
    EXPECT_EQ(ReadNumber(L"QXVControlBarVersion", L"Major"), -1);
    EXPECT_EQ(ReadNumber(L"WindowPlacement", L"ShowCmd"), -1);
    CQXVPRegistryHolder holder;
    EXPECT_FALSE(holder.Create(FALSE, TRUE).Open(m_pWorkspace->GetRegSectionPath()));
}

TEST_F(WorkspaceTest, ThePlacementIsKeptInScreenCoordinatesAndReadWholeOrNotAtAll) {
    // A work area that does not start at the screen's corner (a panel along the top).
    platform::user::ConfigureScreen({{{{0, 0, 1280, 1024}, {0, 40, 1280, 1024}}}});
    CFrameTestFrame* pFrame = MakeFrame();
    ASSERT_NE(pFrame, nullptr);
    const CRect rectStored(200, 150, 900, 650);
    ASSERT_TRUE(m_pWorkspace->StoreWindowPlacement(rectStored, 0, SW_SHOWNORMAL));
    EXPECT_TRUE(m_pWorkspace->ReloadWindowPlacement(pFrame));
    EXPECT_EQ(ScreenRectOf(*pFrame), rectStored);

    // A placement missing its show command is no placement: what was read stays read, the frame
    // stays where it is.
    CQXVPRegistryHolder holder;
    CQXVPRegistry& registry = holder.Create(FALSE, FALSE);
    ASSERT_TRUE(registry.Open(m_pWorkspace->GetRegSectionPath(L"WindowPlacement")));
    ASSERT_TRUE(registry.DeleteValue(L"ShowCmd"));
    CRect rect;
    int nFlags = 77;
    int nShowCmd = 99;
    EXPECT_FALSE(m_pWorkspace->LoadWindowPlacement(rect, nFlags, nShowCmd));
    EXPECT_EQ(rect, rectStored);
    EXPECT_EQ(nFlags, 0);
    EXPECT_EQ(nShowCmd, 99);
    pFrame->SetWindowPos(nullptr, 10, 50, 500, 400, SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_FALSE(m_pWorkspace->ReloadWindowPlacement(pFrame));
    EXPECT_EQ(ScreenRectOf(*pFrame), CRect(10, 50, 510, 450));
}

} // namespace
