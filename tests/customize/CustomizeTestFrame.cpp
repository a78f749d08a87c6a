/*
 * Assembles a complete docking frame while its window is being created, so a frame from Make
 * already has its view, menu bar and toolbars in place. OnCreate works in a fixed order: view,
 * docking, ids for user toolbars, the bars with their buttons, and last the docking from the menu
 * bar down. A window that cannot be made ends it with -1, which makes the creation of the frame
 * fail. Afterwards the message map only records help requests in m_helpAsked and accepts the test
 * commands.
 */
#include "tests/customize/CustomizeTestFrame.h"

#include "platform/afx/AfxWin.h"
#include "ui/foundation/RegisteredMessages.h"
#include "ui/toolbars/CommandManager.h"
#include "ui/toolbars/ToolbarButton.h"

namespace customizetest {

namespace {

constexpr DWORD kFrameStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr DWORD kBarStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_SIZE_DYNAMIC;
// The cells of the program's image strip the frame's other commands show.
constexpr int kFindCell = 6;
constexpr int kPrintCell = 7;

} // namespace

BEGIN_MESSAGE_MAP(CCustomizeTestFrame, CQXVPFrameWnd)
ON_WM_CREATE()
ON_REGISTERED_MESSAGE(QXVTOOLBAR_CUSTOMIZEHELP, &CCustomizeTestFrame::OnCustomizeHelp)
ON_COMMAND_RANGE(ID_CT_NEW, ID_CT_PRINT, &CCustomizeTestFrame::OnTestCommand)
END_MESSAGE_MAP()

CCustomizeTestFrame* CCustomizeTestFrame::Make(const RECT& rect) {
    return uitest::MakeFrame<CCustomizeTestFrame>(rect, uitest::LoadWith(IDR_CT_MAINFRAME, kFrameStyle));
}

int CCustomizeTestFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CQXVPFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!uitest::CreateView(m_wndView, this))
        return -1;
    EnableDocking(CBRS_ALIGN_ANY);
    // Sixteen ids, 0xE830 to 0xE83F, which keeps user toolbars apart from the fixed bars at 0xE800
    // and 0xE801.
    GetFrameImpl().SetUserToolbarRange(ID_CT_FIRST_USER_TOOLBAR, ID_CT_LAST_USER_TOOLBAR);
    if (!m_wndMenuBar.Create(this, kBarStyle, ID_CT_MENUBAR))
        return -1;
    GetFrameImpl().SetMenuBar(&m_wndMenuBar);
    if (!m_wndStandard.CreateEx(this, TBSTYLE_FLAT, kBarStyle, CRect(1, 1, 1, 1), ID_CT_TOOLBAR_STANDARD) ||
        !m_wndStandard.LoadToolBar(IDR_CT_STANDARD) ||
        !m_wndPinned.CreateEx(this, TBSTYLE_FLAT, kBarStyle, CRect(1, 1, 1, 1), ID_CT_TOOLBAR_PINNED))
        return -1;
    m_wndStandard.SetWindowText(L"Standard");
    m_wndPinned.SetWindowText(L"Pinned");
    // The strip's first cell is the image of the first command of the Standard resource.
    const int iFirstCell = CQXVPToolBar::GetDefaultImage(ID_CT_NEW);
    m_wndPinned.InsertButton(std::make_unique<CQXVPToolbarButton>(ID_CT_FIND, iFirstCell + kFindCell));
    m_wndPinned.InsertButton(std::make_unique<CQXVPToolbarButton>(ID_CT_PRINT, iFirstCell + kPrintCell));
    GetCommandManager()->SetCmdImage(ID_CT_AGAIN, iFirstCell + kFindCell, FALSE);

    m_wndMenuBar.EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_wndMenuBar, AFX_IDW_DOCKBAR_TOP);
    for (CQXVPToolBar* pBar : std::initializer_list<CQXVPToolBar*>{&m_wndStandard, &m_wndPinned}) {
        pBar->EnableCustomizeButton(TRUE, ID_CT_CUSTOMIZE, L"Customize...");
        pBar->EnableDocking(CBRS_ALIGN_ANY);
    }
    DockControlBar(&m_wndStandard, AFX_IDW_DOCKBAR_TOP);
    // The Standard bar must be docked first, since its place on screen and its parent are read
    // here. A bar spanning 0 to 100 gives 102 to 202, then turned into the parent's client
    // coordinates.
    CRect rectBeside;
    m_wndStandard.GetWindowRect(rectBeside);
    rectBeside.OffsetRect(rectBeside.Width() + 2, 0);
    m_wndStandard.GetParent()->ScreenToClient(rectBeside);
    DockControlBar(&m_wndPinned, AFX_IDW_DOCKBAR_TOP, rectBeside);
    return 0;
}

LRESULT CCustomizeTestFrame::OnCustomizeHelp(WPARAM wParam, LPARAM lParam) {
    m_helpAsked.push_back({wParam, lParam});
    return 0;
}

// Does nothing, but a command without a handler would be greyed by the framework.
void CCustomizeTestFrame::OnTestCommand(UINT) {}

} // namespace customizetest
