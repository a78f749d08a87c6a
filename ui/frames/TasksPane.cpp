// Creation, the model of pages, groups and tasks, the operations the program calls, fonts and the
// Enter and Escape commands of hosted controls.

#include "ui/frames/TasksPane.h"

#include "platform/afx/AfxMsg.h"
#include "platform/afx/FrameWnd.h"
#include "platform/base/Exception.h"
#include "platform/controls/CommCtrl.h"
#include "platform/user/ResourceApi.h"
#include "platform/user/WinUser.h"
#include "ui/docking/DockManager.h"
#include "ui/docking/MultiMiniFrameWnd.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/LocalResource.h"
#include "ui/foundation/VisualManager.h"
#include "ui/frames/Task.h"
#include "ui/frames/TaskPaneMiniFrameWnd.h"
#include "ui/frames/TasksGroup.h"
#include "ui/frames/TasksPaneHistoryButton.h"
#include "ui/frames/TasksPaneMenuButton.h"
#include "ui/frames/TasksPaneNavigateButton.h"
#include "ui/frames/TasksPanePage.h"

IMPLEMENT_SERIAL(CQXVPTasksPane, CQXVPDockingControlBar, VERSIONABLE_SCHEMA | 1)

namespace {

constexpr UINT kIdsTasksPane = 17019;
// The navigation toolbar's images: four of 16 x 16 or of 12 x 12 (Back, Forward, Home, Close).
constexpr UINT kNavigationImages16 = 17052;
constexpr UINT kNavigationImages12 = 17019;
// Tooltips, flyby prompts, hidden while in place.
constexpr DWORD kToolbarBarStyles = 0x38;

} // namespace

// The navigation toolbar is owned by this pane and does not route through the frame, so the
// QXV_ID_TASKS entries here answer its buttons. IDOK and IDCANCEL come from Enter and Escape in
// hosted controls.
BEGIN_MESSAGE_MAP(CQXVPTasksPane, CQXVPDockingControlBar)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_SETTINGCHANGE()
ON_WM_SETCURSOR()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_CANCELMODE()
ON_WM_VSCROLL()
ON_WM_MOUSEWHEEL()
ON_WM_TIMER()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_DESTROY()
ON_MESSAGE(WM_SETFONT, &CQXVPTasksPane::OnSetFont)
ON_MESSAGE(WM_GETFONT, &CQXVPTasksPane::OnGetFont)
ON_MESSAGE(WM_SETTEXT, &CQXVPTasksPane::OnSetText)
ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, &CQXVPTasksPane::OnNeedTipText)
ON_COMMAND(IDOK, &CQXVPTasksPane::OnOKCommand)
ON_COMMAND(IDCANCEL, &CQXVPTasksPane::OnCancelCommand)
ON_COMMAND(QXV_ID_TASKS_BACK, &CQXVPTasksPane::OnBack)
ON_COMMAND(QXV_ID_TASKS_FORWARD, &CQXVPTasksPane::OnForward)
ON_COMMAND(QXV_ID_TASKS_HOME, &CQXVPTasksPane::OnHome)
ON_COMMAND(QXV_ID_TASKS_CLOSE, &CQXVPTasksPane::OnClose)
ON_COMMAND(QXV_ID_TASKS_OTHER, &CQXVPTasksPane::OnOther)
ON_UPDATE_COMMAND_UI(QXV_ID_TASKS_BACK, &CQXVPTasksPane::OnUpdateBack)
ON_UPDATE_COMMAND_UI(QXV_ID_TASKS_FORWARD, &CQXVPTasksPane::OnUpdateForward)
ON_UPDATE_COMMAND_UI(QXV_ID_TASKS_HOME, &CQXVPTasksPane::OnUpdateAlways)
ON_UPDATE_COMMAND_UI(QXV_ID_TASKS_CLOSE, &CQXVPTasksPane::OnUpdateClose)
ON_UPDATE_COMMAND_UI(QXV_ID_TASKS_OTHER, &CQXVPTasksPane::OnUpdateAlways)
END_MESSAGE_MAP()

CQXVPTasksPane::CQXVPTasksPane() {
    // The history starts on the home page before any page exists.
    m_arrHistoryStack.Add(0);
    // Animation is off in a remote session.
    m_bAnimationEnabled = !GlobalDataInstance().isRemoteSession;
    m_rectTasks.SetRectEmpty();
    m_rectToolbar.SetRectEmpty();
    m_rectScrollUp.SetRectEmpty();
    m_rectScrollDn.SetRectEmpty();
}

CQXVPTasksPane::~CQXVPTasksPane() {
    // OnDestroy has normally emptied the list already; this covers a pane that never had a window.
    RemoveAllGroups();
}

// ---- Creation ----

BOOL CQXVPTasksPane::CreateEx(DWORD dwStyleEx, LPCTSTR lpszCaption, CWnd* pParentWnd, const RECT& rect,
                              BOOL bHasGripper, UINT nID, DWORD dwStyle, DWORD dwTabbedStyle,
                              DWORD dwControlBarStyle, CCreateContext* pContext) {
    // The docking pane gives its window the caption only once it is made, and page 0 is named after
    // the caption while it is made.
    m_strCaption = lpszCaption != nullptr ? lpszCaption : L"";
    return CQXVPDockingControlBar::CreateEx(dwStyleEx, lpszCaption, pParentWnd, rect, bHasGripper, nID,
                                            dwStyle, dwTabbedStyle, dwControlBarStyle, pContext);
}

int CQXVPTasksPane::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CQXVPDockingControlBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    CString strText;
    // The caption comes from the first source that has one: the window's own text, then the text
    // CreateEx stored, then the resource string.
    GetWindowText(strText);
    if (!strText.IsEmpty())
        m_strCaption = strText;
    if (m_strCaption.IsEmpty()) {
        CQXVPLocalResource localRes;
        m_strCaption.LoadString(kIdsTasksPane);
    }
    // Tools 4 to 6 of the caption's tooltips stand for Back, Forward and the pages menu.
    if (m_ToolTip.GetSafeHwnd() != nullptr) {
        // The tools start without an area and with a text callback, so the text is asked for
        // through TTN_NEEDTEXT when a tip is about to show.
        const CRect rectEmpty;
        for (UINT_PTR nTool = 4; nTool <= 6; ++nTool)
            m_ToolTip.AddTool(this, LPSTR_TEXTCALLBACK, &rectEmpty, nTool);
    }
    // Makes page 0, which the history started in the constructor refers to. The navigation toolbar
    // has no window yet, so whatever AddPage calls on it has to work without one.
    AddPage(m_strCaption);
    SetCaption(m_strCaption);

    if (CreateNavigationToolbar()) {
        CreateFonts();
        QXVGlobalData& data = GlobalDataInstance();
        // The link cursor is shared through the global data: the first pane loads it and later
        // ones find it there.
        if (data.cursorLink == nullptr) {
            CQXVPLocalResource localRes;
            data.cursorLink = ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(16919));
        }
        // The scroll bar starts with an empty rectangle, so it shows nothing until it is given a
        // size.
        m_wndScrollVert.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 0, 0), this, 1);
    }
    return 0;
}

// Creates the toolbar, picks image and button sizes, and fills it in the fixed order Back,
// Forward, Home, separator, pages menu, Close. The image indices 0 to 3 given to the buttons
// follow the order of the images in the bitmap, so a bitmap set through m_uiToolbarBmpRes needs
// the same order.
BOOL CQXVPTasksPane::CreateNavigationToolbar() {
    const DWORD dwStyle =
        WS_CHILD | WS_VISIBLE | CBRS_GRIPPER | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM | kToolbarBarStyles;
    if (!m_wndToolBar.Create(this, dwStyle, 1))
        return FALSE;
    m_wndToolBar.SetBarStyle(m_wndToolBar.GetBarStyle() & ~CBRS_GRIPPER);
    // Owner and routing belong together: they bring the button commands to this pane's message map
    // instead of the frame's.
    m_wndToolBar.SetOwner(this);
    m_wndToolBar.SetRouteCommandsViaFrame(FALSE);

    const QXVGlobalData& data = GlobalDataInstance();
    // The larger images need all three conditions; otherwise the 12 x 12 set is used. Buttons are
    // 4 larger than their image each way, so 16 gives 20 x 20 and 12 gives 16 x 16.
    const BOOL bHiColor = data.useHiColorImages && data.bitsPerPixel >= 16 && !data.highContrastBlack;
    const int nImage = bHiColor ? 16 : 12;
    CSize sizeImage(nImage, nImage);
    CSize sizeButton = sizeImage + CSize(4, 4);
    UINT uiBitmap = bHiColor ? kNavigationImages16 : kNavigationImages12;
    if (m_uiToolbarBmpRes != 0) {
        // A bitmap of the program's own without an image size keeps the sizes chosen above, and
        // m_sizeToolbarButton is then ignored. With an image size of 24 x 24 and no button size,
        // the buttons become 28 x 28.
        if (m_sizeToolbarImage != CSize(0, 0)) {
            sizeImage = m_sizeToolbarImage;
            sizeButton = m_sizeToolbarButton != CSize(0, 0) ? m_sizeToolbarButton : sizeImage + CSize(4, 4);
        }
        uiBitmap = m_uiToolbarBmpRes;
    }
    m_wndToolBar.SetLockedSizes(sizeButton, sizeImage);
    {
        CQXVPLocalResource localRes;
        m_wndToolBar.LoadBitmap(uiBitmap, 0, 0, TRUE);
    }

    CString strBack, strForward, strHome, strClose;
    {
        CQXVPLocalResource localRes;
        strBack.LoadString(QXV_ID_TASKS_BACK);
        strForward.LoadString(QXV_ID_TASKS_FORWARD);
        strHome.LoadString(QXV_ID_TASKS_HOME);
        strClose.LoadString(QXV_ID_TASKS_CLOSE);
    }
    // Both branches below set m_pBtnBack and m_pBtnForward anew, so neither pointer is left over
    // from before the removal.
    m_wndToolBar.RemoveAllButtons();
    if (m_bHistoryMenuButtons) {
        m_wndToolBar.m_pBtnBack = m_wndToolBar.InsertAndGetButton(
            std::make_unique<CTasksPaneHistoryButton>(QXV_ID_TASKS_BACK, 0, strBack));
        m_wndToolBar.m_pBtnForward = m_wndToolBar.InsertAndGetButton(
            std::make_unique<CTasksPaneHistoryButton>(QXV_ID_TASKS_FORWARD, 1, strForward));
        // These two drop down a history list, so they need the pane as the window to notify as
        // well as the arrow.
        for (CTasksPaneHistoryButton* pButton : {m_wndToolBar.m_pBtnBack, m_wndToolBar.m_pBtnForward}) {
            pButton->m_pWndMessage = this;
            pButton->OnChangeParentWnd(this);
            pButton->m_bDrawDownArrow = TRUE;
        }
    } else {
        // Plain buttons have no history list; the null pointers tell the rest of the code so.
        m_wndToolBar.m_pBtnBack = m_wndToolBar.m_pBtnForward = nullptr;
        m_wndToolBar.InsertButton(std::make_unique<CTasksPaneNavigateButton>(QXV_ID_TASKS_BACK, 0, strBack));
        m_wndToolBar.InsertButton(
            std::make_unique<CTasksPaneNavigateButton>(QXV_ID_TASKS_FORWARD, 1, strForward));
    }
    m_wndToolBar.InsertButton(std::make_unique<CTasksPaneNavigateButton>(QXV_ID_TASKS_HOME, 2, strHome));
    m_wndToolBar.InsertSeparator();

    auto pNewMenuButton = std::make_unique<CTasksPaneMenuButton>(m_menuOther.GetSafeHmenu());
    pNewMenuButton->m_bText = TRUE;
    pNewMenuButton->m_bImage = FALSE;
    pNewMenuButton->m_strText.Empty();
    pNewMenuButton->m_pWndMessage = this;
    // The bar owns the button from here on and pNewMenuButton is empty after the move, so the
    // remaining settings go through the returned pointer.
    CTasksPaneMenuButton* pMenuButton = m_wndToolBar.InsertAndGetButton(std::move(pNewMenuButton));
    pMenuButton->OnChangeParentWnd(this);
    pMenuButton->m_bText = TRUE;
    pMenuButton->m_bImage = FALSE;

    m_wndToolBar.InsertButton(std::make_unique<CTasksPaneNavigateButton>(QXV_ID_TASKS_CLOSE, 3, strClose));
    return TRUE;
}

void CQXVPTasksPane::CreateFonts() {
    // Each font object holds one handle, so the old fonts go before new ones are made; that lets
    // OnSetFont call this again and again.
    CleanUpFonts();
    LOGFONTW lf{};
    HFONT hFont = m_hFont != nullptr ? m_hFont : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    ::GetObjectW(hFont, sizeof(lf), &lf);
    // One LOGFONT is changed step by step, so the order matters: bold, then bold with underline,
    // then normal weight with the underline still set.
    lf.lfWeight = FW_BOLD;
    m_fontBold.CreateFontIndirect(&lf);
    lf.lfUnderline = TRUE;
    m_fontBoldUnderline.CreateFontIndirect(&lf);
    lf.lfWeight = FW_NORMAL;
    m_fontUnderline.CreateFontIndirect(&lf);
}

void CQXVPTasksPane::CleanUpFonts() {
    m_fontBold.DeleteObject();
    m_fontBoldUnderline.DeleteObject();
    m_fontUnderline.DeleteObject();
}

CQXVPMiniFrameWnd* CQXVPTasksPane::CreateDefaultMiniFrame(CRect rectInitial) {
    // Only a missing or plain frame class is replaced, so a special class chosen by the program
    // stays. The replacement is the frame whose caption carries the navigation buttons.
    if (m_pMiniFrameRTC == nullptr || m_pMiniFrameRTC == RUNTIME_CLASS(CQXVPMiniFrameWnd))
        m_pMiniFrameRTC = RUNTIME_CLASS(CQXVPTaskPaneMiniFrameWnd);
    return CQXVPDockingControlBar::CreateDefaultMiniFrame(rectInitial);
}

// ---- Model ----

CQXVPTasksPanePage* CQXVPTasksPane::GetPage(int nPage) const {
    // An index out of range gives null, which AddGroup relies on to check its page.
    if (nPage < 0 || nPage >= GetPagesCount())
        return nullptr;
    return m_lstTasksPanes[static_cast<size_t>(nPage)].get();
}

int CQXVPTasksPane::AddPage(LPCTSTR lpszPageLabel) {
    m_lstTasksPanes.push_back(std::make_unique<CQXVPTasksPanePage>(lpszPageLabel, this));
    // The pages menu and the history buttons depend on the set of pages, so they are refreshed
    // before the caption and the layout. The return value is the new page's index: the third page
    // gives 2.
    RebuildMenu();
    m_wndToolBar.UpdateHistoryButtons();
    // A second page brings the navigation and the pane's caption back into the caption.
    UpdateCaption();
    AdjustScroll();
    AdjustLayout(FALSE);
    return GetPagesCount() - 1;
}

int CQXVPTasksPane::AddGroup(int nPageIdx, LPCTSTR lpszGroupName, BOOL bBottomLocation, BOOL bSpecial,
                             HICON hIcon) {
    // A bad page index throws here, whereas AddTask and AddWindowTask answer a bad group index
    // with -1.
    CQXVPTasksPanePage* pPage = GetPage(nPageIdx);
    if (pPage == nullptr)
        AfxThrowInvalidArgException();
    // Only the last group of a page may sit at its bottom.
    for (CQXVPTasksGroup* pGroup : Groups()) {
        // The earlier groups of the page lose the flag even when the new group is not a bottom
        // one, as it now follows them.
        if (pGroup->m_pPage == pPage)
            pGroup->m_bIsBottom = FALSE;
    }
    m_lstTaskGroups.push_back(
        std::make_unique<CQXVPTasksGroup>(lpszGroupName, bBottomLocation, bSpecial, FALSE, pPage, hIcon));
    AdjustScroll();
    AdjustLayout(FALSE);
    // The index counts the groups of all pages together: after two groups on page 0, the first
    // group of page 1 gets 2. GetGroup, AddTask and GetTask expect this index.
    return GetGroupCount() - 1;
}

int CQXVPTasksPane::AddTask(int nGroup, LPCTSTR lpszTaskName, int nTaskIcon, UINT uiCommandID,
                            DWORD dwUserData) {
    CQXVPTasksGroup* pGroup = GetGroup(nGroup);
    // With a bad group index no task is made.
    if (pGroup == nullptr)
        return -1;
    const int nTask = pGroup->AddTask(
        std::make_unique<CQXVPTask>(pGroup, lpszTaskName, nTaskIcon, uiCommandID, dwUserData));
    AdjustScroll();
    AdjustLayout(FALSE);
    return nTask;
}

int CQXVPTasksPane::AddWindowTask(int nGroup, HWND hwndTask, int nWndHeight, BOOL bAutoDestroyWindow,
                                  DWORD dwUserData) {
    CQXVPTasksGroup* pGroup = GetGroup(nGroup);
    // On this failure no task takes the window, so it stays with the caller even when
    // bAutoDestroyWindow is set.
    if (pGroup == nullptr)
        return -1;
    // The name is empty rather than null because a null name would make the task a separator.
    // Command 0 means a click on it sends nothing.
    const int nTask = pGroup->AddTask(std::make_unique<CQXVPTask>(pGroup, L"", -1, 0, dwUserData, hwndTask,
                                                                  bAutoDestroyWindow, nWndHeight));
    AdjustScroll();
    AdjustLayout(FALSE);
    return nTask;
}

CQXVPTasksGroup* CQXVPTasksPane::GetGroup(int nGroup) const {
    if (nGroup < 0 || nGroup >= GetGroupCount())
        return nullptr;
    return m_lstTaskGroups[static_cast<size_t>(nGroup)].get();
}

int CQXVPTasksPane::GetGroupIndex(const CQXVPTasksGroup* pGroup) const {
    for (int nIndex = 0; nIndex < GetGroupCount(); ++nIndex) {
        if (GetGroup(nIndex) == pGroup)
            return nIndex;
    }
    return -1;
}

CQXVPTask* CQXVPTasksPane::GetTask(int nGroup, int nTask) const {
    CQXVPTasksGroup* pGroup = GetGroup(nGroup);
    // nTask counts within its group, unlike nGroup, which counts across all pages.
    if (pGroup == nullptr || nTask < 0 || nTask >= static_cast<int>(pGroup->Tasks().size()))
        return nullptr;
    return pGroup->Tasks()[static_cast<size_t>(nTask)];
}

BOOL CQXVPTasksPane::CollapseGroup(CQXVPTasksGroup* pGroup, BOOL bCollapse) {
    // pGroup must not be null. The states are compared as truth values, and asking for the present
    // state also returns TRUE, without layout or painting.
    if ((pGroup->m_bIsCollapsed != FALSE) == (bCollapse != FALSE))
        return TRUE;
    pGroup->m_bIsCollapsed = bCollapse;
    AdjustScroll();
    AdjustLayout(FALSE);
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return TRUE;
}

void CQXVPTasksPane::SetCaption(LPCTSTR lpszName) {
    // SetWindowText comes back through OnSetText, which does not store the text while
    // m_bShowingPageName is set; the assignment here keeps the new caption in that case too.
    m_strCaption = lpszName;
    SetWindowText(lpszName);
    UpdateCaption();
}

void CQXVPTasksPane::RemoveAllGroups() {
    // The hot and pressed items, and the animation, point into the groups.
    m_pHotTask = m_pClickedTask = nullptr;
    // Clearing the list deletes the groups and their tasks, and with them the hosted windows
    // marked auto-destroy. The pages stay, and nothing is laid out or repainted here.
    m_pHotGroupCaption = m_pClickedGroupCaption = nullptr;
    m_pAnimatedGroup = nullptr;
    m_lstTaskGroups.clear();
}

// ---- Metrics ----

int CQXVPTasksPane::GetTasksPaneVertMargin() const {
    // In these getters -1 means "not set" and takes the visual manager's value. An explicit 0
    // counts as a setting and gives no margin at all.
    return m_nVertMargin != -1 ? m_nVertMargin : VisualManagerInstance()->tasksPaneVertMargin;
}
int CQXVPTasksPane::GetTasksPaneHorzMargin() const {
    return m_nHorzMargin != -1 ? m_nHorzMargin : VisualManagerInstance()->tasksPaneHorzMargin;
}
int CQXVPTasksPane::GetGroupVertOffset() const {
    return m_nGroupVertOffset != -1 ? m_nGroupVertOffset : VisualManagerInstance()->tasksGroupSpacing;
}
int CQXVPTasksPane::GetGroupCaptionHeight() const {
    if (m_nGroupCaptionHeight != -1)
        return m_nGroupCaptionHeight;
    // The toolbox height of 18 replaces only the visual manager's value; a height set on the pane
    // comes first.
    return IsToolBox() ? 18 : VisualManagerInstance()->tasksGroupCaptionHeight;
}
int CQXVPTasksPane::GetGroupCaptionHorzOffset() const {
    return m_nGroupCaptionHorzOffset != -1 ? m_nGroupCaptionHorzOffset
                                           : VisualManagerInstance()->tasksGroupCaptionHorzOffset;
}
int CQXVPTasksPane::GetGroupCaptionVertOffset() const {
    const int nOffset = m_nGroupCaptionVertOffset != -1
                            ? m_nGroupCaptionVertOffset
                            : VisualManagerInstance()->tasksGroupCaptionVertOffset;
    // Here the toolbox minimum also applies to a value set on the pane: 3 becomes 5, while 8 stays
    // 8.
    return IsToolBox() ? std::max(nOffset, 5) : nOffset;
}
int CQXVPTasksPane::GetTasksHorzOffset() const {
    return m_nTasksHorzOffset != -1 ? m_nTasksHorzOffset : VisualManagerInstance()->tasksHorzOffset;
}
int CQXVPTasksPane::GetTasksIconHorzOffset() const {
    return m_nTasksIconHorzOffset != -1 ? m_nTasksIconHorzOffset
                                        : VisualManagerInstance()->tasksIconHorzOffset;
}
int CQXVPTasksPane::GetTasksIconVertOffset() const {
    // The fallback is the general spacing between tasks, not an icon value of its own.
    return m_nTasksIconVertOffset != -1 ? m_nTasksIconVertOffset : VisualManagerInstance()->tasksSpacing;
}

// ---- Messages ----

void CQXVPTasksPane::OnDestroy() {
    // Animation and timer stop before the groups go, so no further step of theirs works on deleted
    // groups. The groups go now because WM_DESTROY reaches the parent before its children are
    // destroyed, so auto-destroy windows can still be closed through their own objects.
    StopAnimation();
    KillTimer(kScrollTimer);
    RemoveAllGroups();
    CQXVPDockingControlBar::OnDestroy();
}

LRESULT CQXVPTasksPane::OnSetFont(WPARAM wParam, LPARAM) {
    // The handle still belongs to the sender, who has to keep it alive while the pane uses it;
    // CleanUpFonts deletes only the three derived fonts. A null handle brings back the default GUI
    // font. The layout runs last because it has to work with the new fonts.
    m_hFont = reinterpret_cast<HFONT>(wParam);
    CreateFonts();
    AdjustScroll();
    AdjustLayout(FALSE);
    return 0;
}

LRESULT CQXVPTasksPane::OnGetFont(WPARAM, LPARAM) {
    return reinterpret_cast<LRESULT>(m_hFont != nullptr ? m_hFont : ::GetStockObject(DEFAULT_GUI_FONT));
}

LRESULT CQXVPTasksPane::OnSetText(WPARAM wParam, LPARAM lParam) {
    const LRESULT lResult = CQXVPDockingControlBar::OnSetText(wParam, lParam);
    // While the window shows a page's name, that text must not overwrite the pane's own caption.
    if (!m_bShowingPageName)
        m_strCaption = reinterpret_cast<LPCTSTR>(lParam);
    return lResult;
}

void CQXVPTasksPane::OnSettingChange(UINT uFlags, LPCTSTR lpszSection) {
    CQXVPDockingControlBar::OnSettingChange(uFlags, lpszSection);
    AdjustScroll();
    AdjustLayout(FALSE);
}

int CQXVPTasksPane::GetDockMode() const {
    constexpr int kImmediate = 0x01;
    constexpr int kSmart = 0x80;
    // Docking here is immediate whatever the manager says; only its smart bit is taken over. A
    // manager mode of 0x82 gives 0x81, and 0x02 gives 0x01.
    return kImmediate | (CQXVPDockManager::s_dockMode & kSmart);
}

BOOL CQXVPTasksPane::PreTranslateMessage(MSG* pMsg) {
    // A double click in the pane would float it; only hosted controls take one.
    if (pMsg->message == WM_LBUTTONDBLCLK && pMsg->hwnd == m_hWnd) {
        // The message carries client coordinates, so the point needs no conversion. The macros
        // keep the sign, which matters for points left of or above the client area.
        CPoint point(GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam));
        CRect rectClient;
        GetClientRect(rectClient);
        if (rectClient.PtInRect(point))
            return TRUE;
    }
    return CQXVPDockingControlBar::PreTranslateMessage(pMsg);
}

void CQXVPTasksPane::OnClickTask(int, int, UINT uiCommandID, DWORD) {
    if (uiCommandID == 0)
        return;
    CWnd* pTarget = GetOwner();
    if (pTarget == nullptr)
        pTarget = GetParent();
    // Posted rather than sent, so the command runs after the click has been dealt with and its
    // handler may change the pane's tasks.
    if (pTarget != nullptr)
        pTarget->PostMessage(WM_COMMAND, uiCommandID, 0);
}

void CQXVPTasksPane::SetStatusText(UINT uiStringID) {
    NotifyStatus(uiStringID, FALSE);
}

void CQXVPTasksPane::NotifyStatus(UINT uiStringID, BOOL bOwnerOnly) {
    // -1 stands for "no text of its own" and shows the frame's idle message instead.
    if (uiStringID == static_cast<UINT>(-1))
        uiStringID = AFX_IDS_IDLEMESSAGE;
    CWnd* pTarget = GetOwner();
    // The parent stands in for a missing owner unless bOwnerOnly forbids it; with neither, nothing
    // is sent.
    if (pTarget == nullptr && !bOwnerOnly)
        pTarget = GetParent();
    if (pTarget != nullptr)
        pTarget->SendMessage(WM_SETMESSAGESTRING, uiStringID);
}

// Enter and Escape in a hosted control reach the pane as commands 1 and 2: the control that has the
// focus gets them back, as a dialog's control would.
void CQXVPTasksPane::OnOK() {
    const HWND hWndFocus = ::GetFocus();
    // Only a focus inside the pane counts. IsChild also guarantees that the climb below meets the
    // pane and ends.
    if (hWndFocus == nullptr || hWndFocus == m_hWnd || !::IsChild(m_hWnd, hWndFocus))
        return;
    HWND hWndChild = hWndFocus;
    // The focus may sit deeper, such as in the edit field of a combo box. The climb stops at the
    // pane's direct child, here the combo box, and that window gets the command.
    while (::GetParent(hWndChild) != m_hWnd)
        hWndChild = ::GetParent(hWndChild);
    // The command is passed on with its original parameters, so this works only while a message is
    // being handled.
    const MSG* pMsg = GetCurrentMessage();
    ::SendMessageW(hWndChild, WM_COMMAND, pMsg->wParam, pMsg->lParam);
}

void CQXVPTasksPane::OnCancel() {
    // The control gets its command first: once the focus is on the frame, OnOK would no longer
    // find a focused child.
    OnOK();
    if (CFrameWnd* pFrame = GetTopLevelFrame())
        ::SetFocus(pFrame->GetSafeHwnd());
}

void CQXVPTasksPane::OnOKCommand() {
    OnOK();
}

void CQXVPTasksPane::OnCancelCommand() {
    OnCancel();
}
