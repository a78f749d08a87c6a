/*
 * Builds a real main window for a test, drives it with simulated keys and mouse, and takes it down
 * again. SetUp puts the registry, application, workspace and test network in place before
 * MakeFrame loads the window and hands the engine a batching sink over a plain one, so results
 * pass through both to the list and status bar. Most input helpers finish with Pump, which handles
 * the queued messages and then runs the idle update, so a test can read the outcome straight after
 * the call. Engine and frame state is static, so TearDown puts it back for the next test.
 */
#include "tests/app/MainFrameFixture.h"

#include "app/Options.h"
#include "app/Resource.h"
#include "engine/Orvane.h"
#include "engine/SearchRun.h"
#include "platform/afx/ComboBox.h"
#include "platform/afx/CreateContext.h"
#include "platform/base/TextCodec.h"
#include "platform/kernel/Clock.h"
#include "platform/net/Net.h"
#include "platform/user/InputDriver.h"
#include "tests/app/MenuLines.h"
#include "ui/toolbars/PopupMenuBar.h"
#include "ui/toolbars/ToolbarComboBoxButton.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

namespace mainframetest {

namespace input = platform::user::input;

IMPLEMENT_DYNCREATE(CResultTestView, CView)

BEGIN_MESSAGE_MAP(CResultTestView, CView)
ON_WM_CREATE()
ON_WM_SIZE()
END_MESSAGE_MAP()

int CResultTestView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    // The 10 by 10 rectangle is only a starting size, since OnSize stretches the list over the
    // view. Returning -1 makes the creation of the view's window fail.
    if (CView::OnCreate(lpCreateStruct) == -1 ||
        !m_list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS, CRect(0, 0, 10, 10), this,
                       IDC_RESULT_LIST))
        return -1;
    return 0;
}

void CResultTestView::OnInitialUpdate() {
    CView::OnInitialUpdate();
    // The columns take their widths from the view's size, which the frame's layout has set by now.
    m_list.InitColumns();
}

void CResultTestView::OnSize(UINT nType, int cx, int cy) {
    CView::OnSize(nType, cx, cy);
    // A size message can come while the list has no window yet, and is then passed over.
    if (m_list.GetSafeHwnd() != nullptr)
        m_list.SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CFrameSink::SetStatusText(const CString& text) {
    if (CMainFrame::pStatusBar != nullptr)
        CMainFrame::pStatusBar->SetWindowText(text);
}

void CFrameSink::SetItemCountText(const CString& text) {
    if (CMainFrame::pStatusBar != nullptr)
        CMainFrame::pStatusBar->SetPaneText(3, text);
}

void CFrameSink::SetSearchState(BOOL searching) {
    ::SetSearchState(searching);
    // Read after the global call, so the text includes whatever that call put in the status bar.
    // Without a status bar the earlier text stays.
    if (!searching && CMainFrame::pStatusBar != nullptr)
        CMainFrame::pStatusBar->GetWindowText(m_strEndText);
}

DWORD SlowNetwork::Enumerate(const platform::net::NetResource*, std::vector<platform::net::NetResource>&) {
    return ERROR_BAD_NETPATH;
}

DWORD SlowNetwork::ListShares(const std::wstring&, std::vector<platform::net::ShareInfo>&) {
    // Raised before the wait, so a test polling it through PumpUntil learns that the search has
    // reached the server while it is still held there.
    m_bAsked = true;
    // A server that does not answer; the stop's event ends the wait.
    engine::WaitForStop(30'000);
    return ERROR_BAD_NETPATH;
}

void MainFrameTest::SetUp() {
    FrameTest::SetUp();
    m_pRegistry = std::make_unique<toolbarstest::RegistryScope>();
    m_pApp = std::make_unique<CWinApp>(L"Orvane");
    m_pApp->SetRegistryKey(L"Orvane");
    m_pWorkspace = std::make_unique<CQXVPWorkspace>(TRUE);
    m_pWorkspace->SetRegistryBase(L"Settings");
    // The criteria are static and would otherwise carry over from the test before.
    COrvane::searchCriteria = SearchCriteria{};
    platform::net::SetNetworkProvider(m_pNetwork);
    ASSERT_NE(MakeFrame(), nullptr);
}

namespace {

// The main window's end asks the program to quit; the next frame of the test, or the next test,
// goes on with the same queue.
void ForgetQuit() {
    MSG msg;
    // The filter takes quit messages alone; other messages stay queued for the next pump.
    while (::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

} // namespace

// The search is stopped and the engine's list pointer cleared before the sinks go, so that the
// engine is not left pointing at a destroyed one. The batching sink goes before the sink it refers
// to, and the workspace, application and registry go in the reverse of the order SetUp made them.
void MainFrameTest::TearDown() {
    FrameTest::TearDown();
    ForgetQuit();
    StopSearch(TRUE);
    COrvane::SetListCtrl(nullptr);
    COrvane::SetTreeCtrl(nullptr);
    COrvane::bExportAfterSearch = FALSE;
    m_pBatching.reset();
    m_pSink.reset();
    platform::net::SetNetworkProvider(nullptr);
    theOptions = Options{};
    m_pWorkspace.reset();
    m_pApp.reset();
    m_pRegistry.reset();
}

CMainFrame* MainFrameTest::MakeFrame() {
    CCreateContext context;
    // The frame creates its view from this runtime class, which is why the view is declared with
    // DYNCREATE.
    context.m_pNewViewClass = RUNTIME_CLASS(CResultTestView);
    auto* pFrame = new CMainFrame;
    // A failed LoadFrame has deleted the frame.
    if (!pFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context)) {
        Adopt(nullptr);
        return nullptr;
    }
    m_pApp->m_pMainWnd = pFrame;
    pFrame->InitialUpdateFrame(nullptr, TRUE);
    input::PumpUntilIdle();
    Adopt(pFrame);
    m_pView = dynamic_cast<CResultTestView*>(pFrame->GetActiveView());
    if (m_pView == nullptr)
        return nullptr;
    // When a frame is made again the old batching sink must go first, because it was built over
    // the sink that the next line replaces. For the first frame there is nothing to reset.
    m_pBatching.reset();
    m_pSink = std::make_unique<CFrameSink>(m_pView->m_list);
    m_pBatching = std::make_unique<CBatchingResultSink>(*m_pSink);
    COrvane::SetListCtrl(m_pBatching.get());
    return pFrame;
}

void MainFrameTest::CloseFrame() {
    m_pFrame->SendMessage(WM_CLOSE);
    input::PumpUntilIdle();
    // Asked of the saved handle, as the frame object may be gone along with its window.
    EXPECT_FALSE(::IsWindow(m_hFrame));
    ForgetQuit();
    m_pApp->m_pMainWnd = nullptr;
    Adopt(nullptr);
    m_pView = nullptr;
}

std::vector<int> MainFrameTest::Selected() {
    std::vector<int> rows;
    // Each search starts after the row given, so -1 begins at the top: with rows 1 and 3 selected
    // it yields 1, 3, then -1, which ends the loop.
    for (int nRow = List().GetNextItem(-1, LVNI_SELECTED); nRow >= 0;
         nRow = List().GetNextItem(nRow, LVNI_SELECTED))
        rows.push_back(nRow);
    return rows;
}

// The condition may be called twice in a round, so it should be cheap and free of side effects.
// The wait between rounds ends on input or after 20 ms, so a change that another thread makes
// without posting a message is still noticed. After 30 seconds the result is false.
bool MainFrameTest::PumpUntil(const std::function<bool()>& condition) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= limit)
            return false;
        input::PumpUntilIdle();
        if (!condition())
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
    return true;
}

void MainFrameTest::SearchTheSlowServer() {
    CTreeCtrlEx& tree = m_pFrame->GetSearchArea().GetTree();
    const HTREEITEM hServer = tree.InsertFolderItem(L"\\\\SLOW", nullptr);
    tree.SetItemData(hServer, kTreeComputer);
    tree.SetCheckState(hServer, kChecked);
}

void MainFrameTest::SearchTheFolder() {
    for (const char* name : {"a.mp3", "b.mp3", "c.txt"})
        std::ofstream(m_files / name) << name;
    // The folder goes under the local computer's root, found by walking the top-level items. The
    // folder is fully checked and its parent partly, as only one place beneath it is chosen.
    CTreeCtrlEx& tree = m_pFrame->GetSearchArea().GetTree();
    HTREEITEM hComputer = tree.GetRootItem();
    while (hComputer != nullptr && !tree.IsLocalRoot(hComputer))
        hComputer = tree.GetNextSiblingItem(hComputer);
    ASSERT_NE(hComputer, nullptr);
    const HTREEITEM hFolder = tree.InsertFolderItem(
        CString(platform::text::Utf8ToWide(m_files.Path().string()).c_str()), hComputer);
    tree.SetItemData(hFolder, kTreeLocal);
    tree.SetCheckState(hFolder, kChecked);
    tree.SetCheckState(hComputer, kPartlyChecked);
}

void MainFrameTest::Advance(ULONGLONG ms) {
    platform::kernel::Clock::Advance(ms);
    input::PumpUntilIdle();
}

void MainFrameTest::Pump() {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // Routing comes first, and a message it consumes is not dispatched as well. The handle is
        // tested for every message because an earlier one may have closed the frame.
        if (::IsWindow(m_hFrame) && CWnd::WalkPreTranslateTree(m_hFrame, &msg))
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    m_pApp->OnIdle(0);
}

CQXVPPopupMenu* MainFrameTest::OpenMenu(BYTE letter) {
    return apptest::OpenMenuWithKeys(letter, [this] { Pump(); });
}

int MainFrameTest::MenuLineStyle(BYTE letter, UINT nID) {
    CQXVPPopupMenu* pMenu = OpenMenu(letter);
    const CQXVPToolbarButton* pLine = pMenu != nullptr ? apptest::MenuLineOf(*pMenu, nID) : nullptr;
    const int nStyle = pLine != nullptr ? static_cast<int>(pLine->m_nStyle) : -1;
    // The style is already copied, so the menus can close. At most two Escapes go to open menus,
    // which bounds the loop if one stays open, and a last one is sent in any case.
    for (int i = 0; i < 2 && CQXVPPopupMenu::GetActiveMenu() != nullptr; ++i) {
        input::TypeKey(VK_ESCAPE);
        Pump();
    }
    input::TypeKey(VK_ESCAPE);
    Pump();
    return nStyle;
}

bool MainFrameTest::ChooseMenuLine(BYTE letter, UINT nID) {
    return OpenMenu(letter) != nullptr && ClickMenuLine(nID);
}

bool MainFrameTest::ClickMenuLine(UINT nID) {
    return apptest::ClickMenuLine(nID, [this] { Pump(); });
}

void MainFrameTest::TypeInBox(UINT nBox, const wchar_t* text) {
    CQXVPToolbarComboBoxButton* pBox = m_pFrame->FindComboButton(nBox);
    ASSERT_NE(pBox, nullptr);
    ASSERT_NE(pBox->GetEditCtrl(), nullptr);
    CRect rect;
    pBox->GetEditCtrl()->GetWindowRect(rect);
    // Moves to one pixel beside the centre first, so that the click is preceded by a mouse move of
    // its own.
    input::MoveMouse(rect.CenterPoint() + CPoint(1, 0));
    Pump();
    input::Click(rect.CenterPoint());
    Pump();
    // Home, then Shift+End, selects the whole text for Delete to remove; an empty new text
    // therefore leaves the box cleared.
    input::TypeKey(VK_HOME);
    input::PressKey(VK_SHIFT);
    input::TypeKey(VK_END);
    input::ReleaseKey(VK_SHIFT);
    input::TypeKey(VK_DELETE);
    if (*text != L'\0')
        input::TypeText(text);
    Pump();
}

UINT MainFrameTest::SearchButtonStyle(UINT nID) {
    // Button states are refreshed in the idle update, so without this the style could be out of
    // date.
    Pump();
    CQXVPToolBar& bar = m_pFrame->GetSearchToolBar();
    return bar.GetButtonStyle(bar.CommandToIndex(nID));
}

CString MainFrameTest::StatusText() const {
    CString text;
    m_pFrame->GetStatusBar().GetWindowText(text);
    return text;
}

std::vector<std::wstring> MainFrameTest::MaskHistory() {
    std::vector<std::wstring> items;
    CQXVPToolbarComboBoxButton* pBox = m_pFrame->FindComboButton(ID_FILE_MASK);
    if (pBox == nullptr || pBox->GetComboBox() == nullptr)
        return items;
    CComboBox& combo = *pBox->GetComboBox();
    for (int i = 0; i < combo.GetCount(); ++i) {
        CString item;
        combo.GetLBText(i, item);
        items.emplace_back(item.GetString());
    }
    return items;
}

// True means the click was sent to a button that exists on a visible bar; a disabled button gives
// true as well. The button's rectangle is relative to the bar and is turned into screen
// coordinates for the mouse.
bool MainFrameTest::ClickSearchButton(UINT nID) {
    CQXVPToolBar& bar = m_pFrame->GetSearchToolBar();
    CQXVPToolbarButton* pButton = bar.GetButton(bar.CommandToIndex(nID));
    if (pButton == nullptr || !bar.IsWindowVisible())
        return false;
    CRect rect = pButton->Rect();
    bar.ClientToScreen(rect);
    input::MoveMouse(rect.CenterPoint() + CPoint(1, 0));
    Pump();
    input::Click(rect.CenterPoint());
    Pump();
    return true;
}

} // namespace mainframetest
