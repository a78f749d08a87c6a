#pragma once
// What the main frame's tests share: the frame made as the program makes it (LoadFrame of the
// main resource with a view class, in an application of its own with the workspace and a registry
// of the test's own); stand-ins for the result view (a view whose one child is the result list)
// and for its sink (the engine's calls handed to the list, the status bar and the search state on
// this thread), which let a test see what the sink was told; places ticked in the search area's
// network tree; and a small network whose slow server keeps a search running until it is stopped.

#include "app/BatchingResultSink.h"
#include "app/MainFrame.h"
#include "app/MyQXVPListCtrl.h"
#include "app/Resource.h"
#include "engine/ResultSink.h"
#include "platform/afx/ScriptedUser.h"
#include "platform/afx/View.h"
#include "platform/afx/WinApp.h"
#include "platform/net/NetworkProvider.h"
#include "tests/support/TempDir.h"
#include "tests/support/ui/FrameTest.h"
#include "tests/toolbars/RegistryScope.h"
#include "ui/frames/Workspace.h"
#include "ui/toolbars/PopupMenu.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace mainframetest {

// The result view's stand-in: its result list fills it.
class CResultTestView : public CView {
    DECLARE_DYNCREATE(CResultTestView)
public:
    CMyQXVPListCtrl m_list;

protected:
    void OnDraw(CDC*) override {}
    void OnInitialUpdate() override;
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()
};

// The user-interface end of the engine's calls, as the program's view wires it.
class CFrameSink : public CResultSink {
public:
    explicit CFrameSink(CMyQXVPListCtrl& list) : m_list(list) {}
    void AddItem(const CFoundItem& item) override { m_list.AddItem(item); }
    void ClearResults() override { m_list.ClearResults(); }
    void SetStatusText(const CString& text) override;
    void SetItemCountText(const CString& text) override;
    void SetPercent(int percent) override { CMainFrame::nPercent = percent; }
    // Notes what the status bar said when the search ended, which a closed window no longer shows.
    void SetSearchState(BOOL searching) override;
    void ExportResults() override { ++m_nExports; }

    int m_nExports = 0;
    CString m_strEndText;

private:
    CMyQXVPListCtrl& m_list;
};

// One server, SLOW, whose share listing answers only once the search is asked to stop (at most
// after a bounded time), so that a search of it runs until the user stops it.
class SlowNetwork : public platform::net::NetworkProvider {
public:
    DWORD Enumerate(const platform::net::NetResource* container,
                    std::vector<platform::net::NetResource>& children) override;
    DWORD ListShares(const std::wstring& server, std::vector<platform::net::ShareInfo>& shares) override;

    std::atomic<bool> m_bAsked{false};
};

class MainFrameTest : public dockingtest::FrameTest<CMainFrame> {
protected:
    MainFrameTest() : FrameTest(5'000'000) {}

    void SetUp() override;
    void TearDown() override;

    // Makes the frame as the program does and adopts it.
    CMainFrame* MakeFrame();
    // The user closes the frame, which saves its state.
    void CloseFrame();
    CMyQXVPListCtrl& List() { return m_pView->m_list; }
    // The selected rows, top to bottom.
    std::vector<int> Selected();

    // Handles messages until the condition holds, at most a bounded time; whether it came.
    bool PumpUntil(const std::function<bool()>& condition);
    // The search runs over the slow server until it is stopped.
    void SearchTheSlowServer();
    // The search runs over a folder of a few files and ends by itself.
    void SearchTheFolder();
    // Moves the program's clock on, the timers that fall due firing.
    void Advance(ULONGLONG ms);

    // Handles the waiting messages through the frame's own routing (keys to the menu bar and the
    // accelerators), then the idle update of the bars' buttons, as the program's loop does.
    void Pump();
    // Opens a menu of the menu bar with Alt and its letter; the menu shown, or null.
    CQXVPPopupMenu* OpenMenu(BYTE letter);
    // The style of the command's line in the menu of that letter (TBBS_CHECKED, TBBS_DISABLED), as
    // the user sees it with the menu open; -1 when the line is missing.
    int MenuLineStyle(BYTE letter, UINT nID);
    // Chooses the command's line of that menu with the mouse; whether the line was there.
    bool ChooseMenuLine(BYTE letter, UINT nID);
    // Clicks the command's line in the menu open now; whether the line was there.
    bool ClickMenuLine(UINT nID);
    // Types the text over what the mask box holds, as the user does.
    void TypeMask(const wchar_t* text) { TypeInBox(ID_FILE_MASK, text); }
    // Types the text over what a toolbar's box holds, as the user does; the box must be in sight.
    void TypeInBox(UINT nBox, const wchar_t* text);
    // The style of the command's button on the search toolbar after the idle update.
    UINT SearchButtonStyle(UINT nID);

    CString StatusText() const;
    // The mask box's history as the drop-down list holds it.
    std::vector<std::wstring> MaskHistory();
    // Clicks a button of the search toolbar as the user does; whether it could be clicked.
    bool ClickSearchButton(UINT nID);

    std::unique_ptr<toolbarstest::RegistryScope> m_pRegistry;
    std::unique_ptr<CWinApp> m_pApp;
    std::unique_ptr<CQXVPWorkspace> m_pWorkspace;
    CResultTestView* m_pView = nullptr;
    std::unique_ptr<CFrameSink> m_pSink;
    std::unique_ptr<CBatchingResultSink> m_pBatching;
    std::shared_ptr<SlowNetwork> m_pNetwork = std::make_shared<SlowNetwork>();
    testsupport::TempDir m_files;
};

// The main window with a scripted user who answers the modal dialogs its commands run; a test fails
// when steps were left unused or a dialog had to be closed for want of one.
class MainFrameDialogTest : public MainFrameTest {
protected:
    void TearDown() override {
        m_user.WaitForIdle();
        EXPECT_EQ(m_user.PendingSteps(), 0u);
        EXPECT_EQ(m_user.Problems(), std::vector<std::string>{});
        MainFrameTest::TearDown();
    }
    // Chooses the command in the menu of that letter; its dialog is gone when this returns.
    void RunFromMenu(BYTE letter, UINT nID) {
        ASSERT_TRUE(ChooseMenuLine(letter, nID));
        m_user.WaitForIdle();
    }

    platform::afx::ScriptedUser m_user;
};

} // namespace mainframetest
