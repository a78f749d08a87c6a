/*
 * Builds the window that the frame tests drive and records what it is told to do. LoadAt loads the
 * button images and then makes the window; OnCreate runs inside that creation, makes the view,
 * bars and panes from the button table, and docks them only when all of them exist. After that the
 * command handlers are the link to a test: they write the count map that CommandCount reads, and
 * the update handler reads the two sets a test fills. Pump gives queued messages to the frame's
 * own translation before they are dispatched.
 */
#include "tests/frames/FrameTestFrame.h"

#include "platform/afx/AfxWin.h"
#include "platform/afx/CmdUI.h"
#include "ui/toolbars/ToolbarButton.h"

#include <vector>

namespace framestest {

namespace {

// One button of a test toolbar: a command with its image in the strip (-1 none) and its text (null
// none), or a separator (command 0).
struct TestButton {
    UINT nID = 0;
    int iImage = -1;
    const wchar_t* text = nullptr;
};

// Keyed by the toolbar's control id and built once, on the first call. An empty pair of braces
// leaves nID at 0, which CreateToolBar reads as a separator. Image numbers are positions in the
// strip, not in the toolbar: Print has 7 and stands before Find, which has 6.
const std::map<UINT, std::vector<TestButton>>& ToolbarButtons() {
    static const std::map<UINT, std::vector<TestButton>> buttons = {
        {ID_FRAME_TOOLBAR_STANDARD,
         {{ID_FRAME_NEW, 0},
          {ID_FRAME_OPEN, 1},
          {ID_FRAME_SAVE, 2},
          {},
          {ID_FRAME_CUT, 3},
          {ID_FRAME_COPY, 4},
          {ID_FRAME_PASTE, 5},
          {},
          {ID_FRAME_PRINT, 7},
          {ID_FRAME_FIND, 6},
          {},
          {ID_FRAME_HELP, 11}}},
        {ID_FRAME_TOOLBAR_FORMAT, {{ID_FRAME_BOLD, 8}, {ID_FRAME_ITALIC, 9}, {ID_FRAME_UNDERLINE, 10}}},
        {ID_FRAME_TOOLBAR_SEARCH, {{ID_FRAME_START, -1, L"&Start"}, {}, {ID_FRAME_STOP, -1, L"S&top"}}},
    };
    return buttons;
}

constexpr DWORD kFrameStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;

} // namespace

BEGIN_MESSAGE_MAP(CFrameTestPane, CQXVPDockingControlBar)
ON_WM_SIZE()
END_MESSAGE_MAP()

BOOL CFrameTestPane::CreateIn(CFrameWnd* pFrame, UINT nID, LPCWSTR lpszCaption, CSize sizeDefault) {
    // The pane's window has to exist before the edit control, which is made as its child. The
    // control's 10 by 10 size is only a start; OnSize stretches it.
    if (!CreateWithSize(lpszCaption, pFrame, sizeDefault, TRUE, nID,
                        WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT | CBRS_FLOAT_MULTI))
        return FALSE;
    EnableDocking(CBRS_ALIGN_ANY);
    return m_wndEdit.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE, CRect(0, 0, 10, 10), this, 1);
}

void CFrameTestPane::OnSize(UINT nType, int cx, int cy) {
    CQXVPDockingControlBar::OnSize(nType, cx, cy);
    // WM_SIZE can arrive while the pane is still being created, before the edit control has a
    // window; the check lets that first message pass.
    if (m_wndEdit.GetSafeHwnd() != nullptr)
        m_wndEdit.SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

BEGIN_MESSAGE_MAP(CFrameTestFrame, CQXVPFrameWnd)
ON_WM_CREATE()
ON_COMMAND_RANGE(ID_FRAME_FIRST, ID_FRAME_LAST, &CFrameTestFrame::OnTestCommand)
ON_UPDATE_COMMAND_UI_RANGE(ID_FRAME_FIRST, ID_FRAME_LAST, &CFrameTestFrame::OnUpdateTestCommand)
END_MESSAGE_MAP()

BOOL CFrameTestFrame::LoadAt(const RECT& rect) {
    // Has to come before LoadFrameAt, because the bars are made during that call and their buttons
    // refer to the strip by image number.
    uitest::LoadToolbarImages(IDB_FRAME_TOOLBAR);
    return LoadFrameAt(rect, IDR_FRAME_TEST, kFrameStyle);
}

int CFrameTestFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    // Returning -1 from WM_CREATE makes the window's creation fail, so each step below that goes
    // wrong ends in a frame that is not made.
    if (CQXVPFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!uitest::CreateView(m_wndView, this))
        return -1;
    EnableDocking(CBRS_ALIGN_ANY);
    if (!m_wndMenuBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_SIZE_DYNAMIC,
                             ID_FRAME_MENUBAR))
        return -1;
    GetFrameImpl().SetMenuBar(&m_wndMenuBar);
    m_wndMenuBar.EnableDocking(CBRS_ALIGN_ANY);
    // The chain stops at the first failure. CreateMoreBars comes last, so a derived frame can
    // count on the toolbars and panes being there already.
    if (!CreateToolBar(m_wndStandard, ID_FRAME_TOOLBAR_STANDARD, L"Standard") ||
        !CreateToolBar(m_wndFormat, ID_FRAME_TOOLBAR_FORMAT, L"Format") ||
        !CreateToolBar(m_wndSearch, ID_FRAME_TOOLBAR_SEARCH, L"Search") ||
        !m_paneFolders.CreateIn(this, ID_FRAME_PANE_FOLDERS, L"Folders", CSize(180, 200)) ||
        !m_paneResults.CreateIn(this, ID_FRAME_PANE_RESULTS, L"Results", CSize(300, 120)) ||
        !CreateMoreBars())
        return -1;
    DockBars();
    return 0;
}

BOOL CFrameTestFrame::CreateToolBar(CQXVPToolBar& toolBar, UINT nID, LPCWSTR lpszName) {
    if (!toolBar.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_SIZE_DYNAMIC,
                          CRect(1, 1, 1, 1), nID))
        return FALSE;
    toolBar.SetWindowText(lpszName);
    // The lookup uses at(), so an id without an entry in the table throws instead of giving an
    // empty toolbar.
    for (const TestButton& button : ToolbarButtons().at(nID)) {
        if (button.nID == 0) {
            toolBar.InsertSeparator();
            continue;
        }
        auto pButton = std::make_unique<CQXVPToolbarButton>(button.nID, button.iImage, button.text);
        // Both flags follow from the table: New (image 0, no text) shows its image only, Start
        // (image -1, with text) its text only.
        pButton->m_bText = button.text != nullptr;
        pButton->m_bImage = button.iImage >= 0;
        toolBar.InsertButton(std::move(pButton));
    }
    toolBar.EnableDocking(CBRS_ALIGN_ANY);
    // The layout is worked out after the last button is in, and before DockBars measures the bar
    // to place the next one.
    toolBar.RecalcLayout();
    return TRUE;
}

void CFrameTestFrame::DockBars() {
    DockControlBar(&m_wndMenuBar, AFX_IDW_DOCKBAR_TOP);
    DockControlBar(&m_wndStandard, AFX_IDW_DOCKBAR_TOP);
    // The other two toolbars follow in the same row, each after the one before (in the dock bar's
    // coordinates, where docked places are kept).
    CQXVPToolBar* pPrevious = &m_wndStandard;
    // The previous bar must be docked already, as its parent is taken for the dock bar. If it
    // spans 100 to 300 on the screen, the next one is asked for at 302, two pixels past its right
    // edge, and then converted to the parent's coordinates.
    for (CQXVPToolBar* pBar : {&m_wndFormat, &m_wndSearch}) {
        CRect rectBeside = ScreenRectOf(*pPrevious);
        rectBeside.OffsetRect(rectBeside.Width() + 2, 0);
        pPrevious->GetParent()->ScreenToClient(rectBeside);
        DockControlBar(pBar, AFX_IDW_DOCKBAR_TOP, rectBeside);
        pPrevious = pBar;
    }
    DockControlBar(&m_paneFolders, AFX_IDW_DOCKBAR_LEFT);
    DockControlBar(&m_paneResults, AFX_IDW_DOCKBAR_BOTTOM);
}

int CFrameTestFrame::CommandCount(UINT nID) const {
    // Looked up with find, so asking about a command that was never heard gives 0 and adds no
    // entry.
    const auto it = m_mapCommands.find(nID);
    return it != m_mapCommands.end() ? it->second : 0;
}

void CFrameTestFrame::OnTestCommand(UINT nID) {
    ++m_mapCommands[nID];
}

void CFrameTestFrame::OnUpdateTestCommand(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_setDisabled.count(pCmdUI->m_nID) == 0);
    // Relies on the ids from Bold to Underline being consecutive. Commands outside that range get
    // no check mark here, even when a test puts them in m_setChecked.
    if (pCmdUI->m_nID >= ID_FRAME_BOLD && pCmdUI->m_nID <= ID_FRAME_UNDERLINE)
        pCmdUI->SetCheck(m_setChecked.count(pCmdUI->m_nID) != 0 ? 1 : 0);
}

void Pump(HWND hFrame) {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // Tested again for each message, since the one before may have destroyed the frame. A
        // message the frame's routing takes is not dispatched a second time.
        if (::IsWindow(hFrame) && CWnd::WalkPreTranslateTree(hFrame, &msg))
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

} // namespace framestest
