// The main window's creation, its bars and status bar, the answer to a toolbar's reset and its
// closing.

#include "app/MainFrame.h"

#include "app/MyQXVPListCtrl.h"
#include "app/Options.h"
#include "app/Orvane2View.h"
#include "app/Resource.h"
#include "app/TrayIcon.h"
#include "engine/Orvane.h"
#include "engine/Search.h"
#include "platform/afx/AfxWin.h"
#include "platform/afx/View.h"
#include "platform/afx/WinApp.h"
#include "platform/shell/OpenerFailure.h"
#include "ui/controls/Button.h"
#include "ui/docking/DockManager.h"
#include "ui/foundation/RegisteredMessages.h"
#include "ui/foundation/VisualManager2003.h"
#include "ui/frames/Workspace.h"
#include "ui/toolbars/CommandManager.h"
#include "ui/toolbars/ToolbarComboBoxButton.h"

namespace {

// Shared by the menu bar, the tabbed bar and the toolbars other than the search bar, which has a
// style of its own.
constexpr DWORD kDefaultBarStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_HIDE_INPLACE;
constexpr DWORD kSearchBarStyle = WS_CHILD | WS_VISIBLE | CBRS_GRIPPER | CBRS_BORDER_3D | CBRS_TOOLTIPS |
                                  CBRS_HIDE_INPLACE | CBRS_SIZE_DYNAMIC;
constexpr DWORD kStatusBarStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM;
constexpr DWORD kPaneStyle =
    WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_ALIGN_LEFT | CBRS_FLOAT_MULTI;
constexpr DWORD kPaneTabStyle = 0x20;
constexpr DWORD kPaneBarStyle = 0x0F;
constexpr DWORD kDockTopOrBottom = CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM;

constexpr int kMaskBoxWidth = 400;
constexpr int kFindBoxWidth = 150;
// The most rows the count pane shows whole: nine digits.
constexpr int kWidestCount = 999'999'999;
constexpr int kSmartDocking = 0x80;

// The status bar's panes: messages, the schedule, the progress and the item count.
constexpr UINT kIndicators[] = {0, ID_INDICATOR_SCHEDULE, ID_INDICATOR_PROGRESS, ID_INDICATOR_COUNT};
// The position of ID_INDICATOR_COUNT in kIndicators, counted from 0. It has to change with that
// array's order.
constexpr int kCountPane = 3;

// A toolbar built from its resource, with its hot images.
struct ToolBarResources {
    // Serves as the bar's window id and as the resource to load. OnToolbarReset later tells the
    // bars apart by it.
    UINT nID;
    UINT nHotImages;
};

// Windows assigns the number of a registered message at run time, so this cannot be a compile-time
// constant or a case label.
const UINT kOpenerFailed = platform::shell::OpenerFailedMessage();

} // namespace

// These three are static and atomic, so code without a frame pointer and code on another thread
// can use them.
std::atomic<int> CMainFrame::nPercent{0};
std::atomic<BOOL> CMainFrame::bRunning{FALSE};
std::atomic<BOOL> CMainFrame::bIdle{TRUE};
// Null until CreateStatusBar has succeeded and again once the frame is destroyed, so users of it
// have to test it first.
CQXVPStatusBar* CMainFrame::pStatusBar = nullptr;

IMPLEMENT_DYNCREATE(CMainFrame, CQXVPFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CQXVPFrameWnd)
ON_WM_CREATE()
ON_WM_GETMINMAXINFO()
ON_WM_WINDOWPOSCHANGING()
ON_WM_SETFOCUS()
ON_WM_SHOWWINDOW()
ON_WM_ACTIVATE()
ON_WM_CLOSE()
ON_WM_DESTROY()
ON_WM_TIMER()
ON_REGISTERED_MESSAGE(QXVTOOLBAR_RESETTOOLBAR, &CMainFrame::OnToolbarReset)
ON_COMMAND(ID_START, &CMainFrame::OnStart)
ON_COMMAND(ID_FILE_MASK, &CMainFrame::OnMaskComboEnter)
ON_CONTROL(EN_MAXTEXT, ID_FILE_MASK, &CMainFrame::OnMaskBoxFull)
ON_COMMAND(ID_STOP, &CMainFrame::OnStop)
ON_UPDATE_COMMAND_UI(ID_START, &CMainFrame::OnUpdateStart)
ON_UPDATE_COMMAND_UI(ID_STOP, &CMainFrame::OnUpdateStop)
ON_COMMAND(ID_OPEN_RESULTS, &CMainFrame::OnOpenResults)
ON_COMMAND(ID_SAVE_RESULTS, &CMainFrame::OnSaveResults)
ON_COMMAND(ID_LOAD_SEARCH_PARAMETERS, &CMainFrame::OnLoadSearchParameters)
ON_COMMAND(ID_SAVE_SEARCH_PARAMETERS, &CMainFrame::OnSaveSearchParameters)
ON_UPDATE_COMMAND_UI(ID_SAVE_RESULTS, &CMainFrame::OnUpdateListHasRows)
ON_COMMAND(ID_SELECT_ALL, &CMainFrame::OnSelectAll)
ON_UPDATE_COMMAND_UI(ID_SELECT_ALL, &CMainFrame::OnUpdateListHasRows)
ON_COMMAND(ID_INVERT_SELECTION, &CMainFrame::OnInvertSelection)
ON_UPDATE_COMMAND_UI(ID_INVERT_SELECTION, &CMainFrame::OnUpdateListHasRows)
ON_COMMAND_RANGE(ID_SORT_BY_NAME, ID_SORT_BY_PATH, &CMainFrame::OnSort)
// Unique Results lies between Created and Modified.
ON_COMMAND_RANGE(ID_SORT_BY_CREATED, ID_SORT_BY_CREATED, &CMainFrame::OnSort)
ON_COMMAND_RANGE(ID_SORT_BY_MODIFIED, ID_SORT_BY_ACCESSED, &CMainFrame::OnSort)
ON_COMMAND(ID_INVERT_TREE_SELECTION, &CMainFrame::OnInvertTreeSelection)
ON_COMMAND(ID_VIEW_SEARCH_AREA, &CMainFrame::OnToggleSearchArea)
ON_UPDATE_COMMAND_UI(ID_VIEW_SEARCH_AREA, &CMainFrame::OnUpdateSearchArea)
ON_COMMAND(ID_VIEW_SEARCH_OPTIONS, &CMainFrame::OnToggleOptions)
ON_COMMAND(ID_ADVANCED_SEARCH_OPTIONS, &CMainFrame::OnToggleOptions)
ON_UPDATE_COMMAND_UI(ID_VIEW_SEARCH_OPTIONS, &CMainFrame::OnUpdateOptions)
ON_UPDATE_COMMAND_UI(ID_ADVANCED_SEARCH_OPTIONS, &CMainFrame::OnUpdateAdvancedOptions)
ON_COMMAND(ID_VIEW_STANDARD_TOOLBAR, &CMainFrame::OnToggleTabbedToolBar)
ON_COMMAND(ID_VIEW_SEARCH_TOOLBAR, &CMainFrame::OnToggleSearchToolBar)
ON_UPDATE_COMMAND_UI(ID_VIEW_STANDARD_TOOLBAR, &CMainFrame::OnUpdateTabbedToolBar)
ON_UPDATE_COMMAND_UI(ID_VIEW_SEARCH_TOOLBAR, &CMainFrame::OnUpdateSearchToolBar)
ON_COMMAND(ID_MAP_NETWORK_DRIVE, &CMainFrame::OnMapNetworkDrive)
ON_COMMAND(ID_TRAY_OPEN, &CMainFrame::OnTrayOpen)
ON_COMMAND(ID_HOME_PAGE, &CMainFrame::OnHomePage)
ON_COMMAND(ID_SEND_MAIL, &CMainFrame::OnSendMail)
ON_COMMAND(ID_APP_HELP, &CMainFrame::OnHelp)
ON_REGISTERED_MESSAGE(kOpenerFailed, &CMainFrame::OnOpenerFailed)
ON_COMMAND(ID_NEXT_PANE_CMD, &CMainFrame::OnNextPane)
ON_COMMAND(ID_PREV_PANE_CMD, &CMainFrame::OnPrevPane)
ON_COMMAND(ID_FIND_IN_RESULT_LIST, &CMainFrame::OnFindInResultList)
ON_UPDATE_COMMAND_UI(ID_FIND_IN_RESULT_LIST, &CMainFrame::OnUpdateListHasRows)
ON_COMMAND(ID_FIND_COMBO, &CMainFrame::OnFindCombo)
ON_UPDATE_COMMAND_UI(ID_FIND_COMBO, &CMainFrame::OnUpdateListHasRows)
ON_REGISTERED_MESSAGE(CMainFrame::WM_FINDREPLACE, &CMainFrame::OnFindReplace)
ON_COMMAND(ID_UNIQUE_RESULTS, &CMainFrame::OnUniqueResults)
ON_UPDATE_COMMAND_UI(ID_UNIQUE_RESULTS, &CMainFrame::OnUpdateListHasRows)
ON_COMMAND(ID_SETTINGS, &CMainFrame::OnSettings)
ON_COMMAND(ID_SCHEDULE_SEARCH, &CMainFrame::OnScheduleSearch)
ON_COMMAND(ID_COPY_FILES, &CMainFrame::OnCopyFiles)
ON_UPDATE_COMMAND_UI(ID_COPY_FILES, &CMainFrame::OnUpdateListHasRows)
ON_COMMAND(ID_COPY_PATH, &CMainFrame::OnCopyPath)
ON_UPDATE_COMMAND_UI(ID_COPY_PATH, &CMainFrame::OnUpdateListHasRows)
ON_COMMAND(ID_MOVE_TO, &CMainFrame::OnMoveTo)
ON_UPDATE_COMMAND_UI(ID_MOVE_TO, &CMainFrame::OnUpdateListHasRows)
ON_COMMAND(ID_RENAME_FILE, &CMainFrame::OnRenameFile)
ON_UPDATE_COMMAND_UI(ID_RENAME_FILE, &CMainFrame::OnUpdateListHasRows)
ON_COMMAND(ID_DELETE_FILES, &CMainFrame::OnDeleteFiles)
ON_UPDATE_COMMAND_UI(ID_DELETE_FILES, &CMainFrame::OnUpdateListHasRows)
ON_COMMAND(ID_DELETE_ITEMS_FROM_LIST, &CMainFrame::OnDeleteItemsFromList)
ON_UPDATE_COMMAND_UI(ID_DELETE_ITEMS_FROM_LIST, &CMainFrame::OnUpdateListHasRows)
END_MESSAGE_MAP()

CMainFrame::CMainFrame() {
    // Static values outlive a frame, so a new one puts them back to the resting state instead of
    // taking over what the last one left.
    bRunning = FALSE;
    bIdle = TRUE;
}

CMainFrame::~CMainFrame() = default;

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs) {
    // A first start is maximised; the place it restores to lies well inside the work area, so that
    // the window is never larger than the screen, whatever a window manager makes of the maximised
    // state it first shows in. A saved placement replaces both.
    if (cs.cx == CW_USEDEFAULT || cs.x == CW_USEDEFAULT) {
        CRect rectWork;
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rectWork, 0);
        // Takes a tenth off each side. A work area of 1920 by 1040 at 0,0 becomes a window at
        // 192,104 of 1536 by 832.
        rectWork.DeflateRect(rectWork.Width() / 10, rectWork.Height() / 10);
        cs.x = rectWork.left;
        cs.y = rectWork.top;
        cs.cx = rectWork.Width();
        cs.cy = rectWork.Height();
    }
    return CQXVPFrameWnd::PreCreateWindow(cs) ? TRUE : FALSE;
}

BOOL CMainFrame::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                           CCreateContext* pContext) {
    // The base call creates the window and so runs OnCreate. Only after it returns do the toolbars
    // exist for GetMaskBox to search.
    if (!CQXVPFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext))
        return FALSE;
    // A box that already has entries keeps them, and a toolbar set without the mask box is no
    // error: LoadFrame succeeds either way.
    if (CQXVPToolbarComboBoxButton* pMaskBox = GetMaskBox(); pMaskBox != nullptr && pMaskBox->GetCount() == 0)
        pMaskBox->AddItem(L"*.mp3", 0);
    return TRUE;
}

// Most steps here rely on earlier ones: bars are created before they are docked, and options are
// loaded before the tray icon that depends on them. A step that returns -1 makes the creation of
// the window fail.
int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CQXVPFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The visual manager and the button sizes are set before the first bar is created, so that the
    // bars are built with them from the start.
    CQXVPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQXVPVisualManager2003));
    CQXVPToolBar::SetDefaultSizes(CSize(16, 16), CSize(16, 16));
    if (!m_wndMenuBar.Create(this, kDefaultBarStyle, ID_MENU_BAR))
        return -1;
    m_wndMenuBar.SetBarStyle(m_wndMenuBar.GetBarStyle() | CBRS_SIZE_DYNAMIC);
    GetFrameImpl().SetMenuBar(&m_wndMenuBar);
    if (!CreateToolBars() || !CreateStatusBar())
        return -1;
    // Has to come before the test below and before AddTrayIcon, which reads bMinimizeToTray from
    // the same options.
    theOptions.LoadSettings();
    if (theOptions.bShowIconInTray)
        AddTrayIcon();
    if (!CreatePanes())
        return -1;

    m_wndSearchBar.SetWindowText(L"Search Toolbar");
    m_wndSearchBar.EnableDocking(CBRS_ALIGN_ANY);
    // This bar is only a holder: the standard, file and result toolbars become its tabs below,
    // while the search toolbar stays a bar of its own.
    if (!m_wndTabbedBar.CreateEx(this, kDefaultBarStyle, ID_TABBED_TOOLBAR, QXVP_CBRS_FLOAT))
        return -1;
    m_wndTabbedBar.SetWindowText(L"Toolbars");
    m_wndTabbedBar.EnableDocking(kDockTopOrBottom);
    m_wndMenuBar.EnableDocking(CBRS_ALIGN_ANY);
    const std::pair<CQXVPToolBar*, const wchar_t*> tabs[] = {
        {&m_wndStandardBar, L"Standard"}, {&m_wndFileBar, L"File"}, {&m_wndResultBar, L"Result List"}};
    for (const auto& [pBar, title] : tabs) {
        pBar->SetWindowText(title);
        // The third argument is TRUE for the standard toolbar alone, which makes it the tab in
        // front.
        if (!m_wndTabbedBar.AddTab(pBar, TRUE, pBar == &m_wndStandardBar, TRUE))
            return -1;
    }
    // The frame has to accept docking before DockBars runs, just as each bar had to be enabled for
    // it above.
    EnableDocking(CBRS_ALIGN_ANY);
    EnableAutoHideBars(CBRS_ALIGN_ANY);
    DockBars();
    // The options pane starts hidden until a saved layout shows it. The program never writes
    // "first_start"; one set by hand or by an older version shows the pane only where a layout was
    // saved, so a store that has the value but no layout starts as a first start does.
    auto* pWorkspace = dynamic_cast<CQXVPWorkspace*>(AfxGetApp());
    // Without a workspace object there is no section to look in, and the layout counts as not
    // saved.
    const BOOL bLayoutSaved = pWorkspace != nullptr &&
                              CQXVPDockManager::IsStateSaved(pWorkspace->GetRegSectionPath(), IDR_MAINFRAME);
    if (AfxGetApp()->GetProfileInt(L"Settings", L"first_start", 0) == 0 || !bLayoutSaved) {
        ShowControlBar(&m_wndOptionsPane, FALSE, FALSE, FALSE);
        // Hiding the pane leaves its place in the frame, which has to be shared out again among
        // the remaining bars and the view.
        RecalcLayout();
    }

    CQXVPButton::EnableVisualManagerLook(TRUE);
    CQXVPDockManager::SetDockMode(kSmartDocking);
    return 0;
}

// Creates the four toolbars with their pictures. The first failure ends the loop, and OnCreate
// then gives up the window.
BOOL CMainFrame::CreateToolBars() {
    const std::pair<CQXVPToolBar*, ToolBarResources> bars[] = {
        {&m_wndStandardBar, {IDR_MAINFRAME, IDB_STANDARD_HOT}},
        {&m_wndFileBar, {IDR_FILE_TOOLBAR, IDB_FILE_HOT}},
        {&m_wndResultBar, {IDR_RESULT_TOOLBAR, IDB_RESULT_HOT}},
        {&m_wndSearchBar, {IDR_SEARCH_TOOLBAR, IDB_SEARCH_HOT}}};
    for (const auto& [pBar, resources] : bars) {
        const DWORD dwStyle = pBar == &m_wndSearchBar ? kSearchBarStyle : kDefaultBarStyle;
        if (!pBar->Create(this, dwStyle, resources.nID) ||
            !pBar->LoadToolBar(resources.nID, 0, 0, FALSE, 0, 0, resources.nHotImages))
            return FALSE;
    }
    // The buttons are looked up by command, so their order in the toolbar resource can change
    // without touching this code.
    for (UINT nID : {ID_START, ID_STOP, ID_ADVANCED_SEARCH_OPTIONS})
        m_wndSearchBar.SetButtonDisplay(m_wndSearchBar.CommandToIndex(nID), nullptr, TRUE, TRUE);
    return TRUE;
}

BOOL CMainFrame::CreateStatusBar() {
    if (!m_wndStatusBar.Create(this, kStatusBarStyle, ID_STATUS_BAR) ||
        !m_wndStatusBar.SetIndicators(kIndicators, static_cast<int>(std::size(kIndicators))))
        return FALSE;
    // Published only once the bar and its panes exist, so a pointer that is not null names a
    // usable status bar.
    pStatusBar = &m_wndStatusBar;
    // The message pane takes the width the other panes leave, which keeps those at the right end.
    m_wndStatusBar.SetPaneStyle(0, SBPS_STRETCH | SBPS_NOBORDERS);
    m_wndStatusBar.SetPaneStyle(1, SBPS_POPOUT);
    // The widest count as the bar's own font draws it, since a search of a whole disk finds
    // millions and fonts differ in their digits' widths.
    CClientDC dc(&m_wndStatusBar);
    // GetTextExtent measures with the font selected into the device context, so the bar's own font
    // is selected first and the old one is put back before the context goes.
    CFont* pOldFont =
        dc.SelectObject(CFont::FromHandle(reinterpret_cast<HFONT>(m_wndStatusBar.SendMessage(WM_GETFONT))));
    // CountText also makes the text for the real count, so the width covers whatever it puts
    // around the digits as well as the nine digits.
    m_wndStatusBar.SetPaneWidth(kCountPane, dc.GetTextExtent(COrvane2View::CountText(kWidestCount)).cx);
    dc.SelectObject(pOldFont);
    m_wndStatusBar.SetPaneText(kCountPane, COrvane2View::CountText(0));
    return TRUE;
}

void CMainFrame::AddTrayIcon() {
    CString strTip;
    strTip.LoadString(IDS_PRODUCT_NAME);
    // An icon from LoadIcon is shared and belongs to the system, so it is not destroyed here.
    const HICON hIcon = ::LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDR_MAINFRAME));
    // The option is read when the icon is added; the icon gets its style in the call below.
    const UINT nStyle = theOptions.bMinimizeToTray ? TRAYICON_HIDEMINIMIZED : 0;
    // Without an icon the window keeps its own behaviour and the icon's menu has no place to go.
    if (!TrayIconAdd(m_hWnd, nStyle, ID_TRAY_ICON, strTip, hIcon))
        return;
    // The entries send ordinary command ids to this window, so ID_TRAY_OPEN arrives through the
    // message map at OnTrayOpen.
    TrayIconAppendMenu(m_hWnd, ID_TRAY_OPEN, L"&Open Orvane");
    TrayIconAppendMenu(m_hWnd, ID_APP_EXIT, L"&Exit");
}

// Both panes start at 250 by 250 and are only created here. DockBars gives them their places,
// which is why docking is enabled for each of them now.
BOOL CMainFrame::CreatePanes() {
    const std::pair<CQXVPDockingControlBar*, std::pair<const wchar_t*, UINT>> panes[] = {
        {&m_wndSearchArea, {L"Search Area", ID_SEARCH_AREA_PANE}},
        {&m_wndOptionsPane, {L"Advanced Search Options", ID_OPTIONS_PANE}}};
    for (const auto& [pPane, caption] : panes) {
        if (!pPane->Create(caption.first, this, CRect(0, 0, 250, 250), TRUE, caption.second, kPaneStyle,
                           kPaneTabStyle, kPaneBarStyle))
            return FALSE;
        pPane->EnableDocking(CBRS_ALIGN_ANY);
    }
    return TRUE;
}

// The order of the calls sets the first arrangement: the menu bar, the tabbed toolbars, the search
// toolbar, then the panes.
void CMainFrame::DockBars() {
    DockControlBar(&m_wndMenuBar);
    DockControlBar(&m_wndTabbedBar);
    m_wndTabbedBar.AdjustLayout();
    DockControlBar(&m_wndSearchBar);
    DockControlBar(&m_wndSearchArea);
    DockControlBar(&m_wndOptionsPane);
    // The search area has to be docked already, since the options pane takes its place below it.
    m_wndOptionsPane.DockNextToBar(&m_wndSearchArea, CBRS_ALIGN_BOTTOM);
}

// wParam is the resource id of the toolbar that was rebuilt. Only the search and result toolbars
// have a combo box to put back; the others return at once.
LRESULT CMainFrame::OnToolbarReset(WPARAM wParam, LPARAM) {
    // A toolbar rebuilt from its resource has plain buttons where its boxes were.
    UINT nCommand = 0;
    int nWidth = 0;
    switch (wParam) {
    case IDR_SEARCH_TOOLBAR:
        nCommand = ID_FILE_MASK;
        nWidth = kMaskBoxWidth;
        break;
    case IDR_RESULT_TOOLBAR:
        nCommand = ID_FIND_COMBO;
        nWidth = kFindBoxWidth;
        break;
    default:
        return 0;
    }
    // Describes the box to put in place of the plain button, with that command's own picture.
    // ID_FILE_MASK gets a width of 400 and ID_FIND_COMBO one of 150.
    const CQXVPToolbarComboBoxButton box(nCommand, GetCommandImage(nCommand), CBS_DROPDOWN, nWidth);
    // Only the bar whose resource id matches is changed. For IDR_RESULT_TOOLBAR the search bar is
    // passed over and the result bar gets the find box.
    for (CQXVPToolBar* pBar : {&m_wndSearchBar, &m_wndResultBar}) {
        if (pBar->GetResourceID() == wParam)
            pBar->ReplaceButton(nCommand, box, TRUE);
    }
    return 0;
}

// More than one toolbar can carry the same command; the first box found is used. The result is
// null when no toolbar has one, so callers have to test it.
CQXVPToolbarComboBoxButton* CMainFrame::FindComboButton(UINT id) {
    const auto boxes = CQXVPToolBar::GetCommandButtonsOf<CQXVPToolbarComboBoxButton>(id);
    return boxes.empty() ? nullptr : boxes.front();
}

// Works as FindComboButton does but accepts plain buttons too, and has the same null result when
// the command is on no toolbar.
CQXVPToolbarButton* CMainFrame::FindToolbarButton(UINT id) {
    const auto buttons = CQXVPToolBar::GetCommandButtonsOf<CQXVPToolbarButton>(id);
    return buttons.empty() ? nullptr : buttons.front();
}

CQXVPToolbarComboBoxButton* CMainFrame::GetMaskBox() {
    return FindComboButton(ID_FILE_MASK);
}

// Finds the list through the active view at each call instead of keeping a pointer, so it gives
// null while there is no view window, during creation or closing for example.
CMyQXVPListCtrl* CMainFrame::GetResultList() const {
    CView* pView = GetActiveView();
    if (pView == nullptr || pView->GetSafeHwnd() == nullptr)
        return nullptr;
    HWND hList = ::GetDlgItem(pView->GetSafeHwnd(), IDC_RESULT_LIST);
    // FromHandlePermanent finds only windows that a C++ object is attached to, and makes no
    // temporary wrapper. The cast then gives null for a control of another class.
    return dynamic_cast<CMyQXVPListCtrl*>(CWnd::FromHandlePermanent(hList));
}

// Stops the search while the view, the list and the bars are still whole, before the base class
// starts to take the windows apart.
BOOL CMainFrame::DestroyWindow() {
    StopBeforeClosing();
    return CQXVPFrameWnd::DestroyWindow();
}

// Either sign is enough, the frame's own flag or the engine's answer. DestroyWindow and OnDestroy
// both call this, and the second call does nothing once neither sign is set.
void CMainFrame::StopBeforeClosing() {
    // The engine's threads call back into this window until the search has ended.
    if (bRunning || engine::Searching())
        OnStop();
}

// The tray icon is known by this window's handle, so it is removed while the handle is valid; the
// base class may destroy the window.
void CMainFrame::OnClose() {
    TrayIconRemove(m_hWnd);
    CQXVPFrameWnd::OnClose();
}

void CMainFrame::OnDestroy() {
    // A window destroyed without DestroyWindow's own call still waits for the search.
    StopBeforeClosing();
    // Cleared after the search has been stopped and while the list window still exists, so the
    // engine is not left with a pointer to a list that is gone.
    COrvane::pResultList = nullptr;
    // Cleared only if it still names this frame's bar, so that the bar of another frame is not
    // lost.
    if (pStatusBar == &m_wndStatusBar)
        pStatusBar = nullptr;
    CQXVPFrameWnd::OnDestroy();
}
