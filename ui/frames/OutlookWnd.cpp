/*
 * Creates the tab window with its scroll buttons and icon toolbar, switches between pages and
 * handles the commands that change which page buttons show. Changes to the border, the button
 * count or the toolbar images set a member first and then call RecalcLayout, which has to see the
 * new value. SetActiveTab is the central path: it hides the old page, records the new index, lays
 * out and only then shows the new page. Scroll clicks go on to the parent outlook bar, so
 * GetOutlookBar is tested for null wherever it is used here.
 */
#include "ui/frames/OutlookWnd.h"

#include "platform/afx/CmdUI.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/View.h"
#include "ui/docking/DockManager.h"
#include "ui/docking/GlobalUtils.h"
#include "ui/docking/MiniFrameWnd.h"
#include "ui/foundation/GlyphImages.h"
#include "ui/frames/OutlookBar.h"
#include "ui/frames/OutlookBarDockingPane.h"
#include "ui/frames/OutlookOptionsDlg.h"
#include "ui/toolbars/OutlookButton.h"

IMPLEMENT_DYNCREATE(CQXVPOutlookWnd, CQXVPBaseTabWnd)

BEGIN_MESSAGE_MAP(CQXVPOutlookWnd, CQXVPBaseTabWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SETCURSOR()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_CANCELMODE()
ON_COMMAND(ID_QXV_OUTLOOK_SHOW_MORE, &CQXVPOutlookWnd::OnShowMorePageButtons)
ON_COMMAND(ID_QXV_OUTLOOK_SHOW_FEWER, &CQXVPOutlookWnd::OnShowFewerPageButtons)
ON_COMMAND(ID_QXV_OUTLOOK_OPTIONS, &CQXVPOutlookWnd::OnShowOptions)
ON_UPDATE_COMMAND_UI(ID_QXV_OUTLOOK_SHOW_MORE, &CQXVPOutlookWnd::OnUpdateShowMore)
ON_UPDATE_COMMAND_UI(ID_QXV_OUTLOOK_SHOW_FEWER, &CQXVPOutlookWnd::OnUpdateShowFewer)
ON_UPDATE_COMMAND_UI(ID_QXV_OUTLOOK_OPTIONS, &CQXVPOutlookWnd::OnUpdateOptions)
END_MESSAGE_MAP()

namespace {
constexpr UINT kOutlookToolBarId = 59392;
constexpr UINT kScrollAutoRepeat = 100;
} // namespace

// The toolbar's constructor only stores the pointer, so it can be given this object before its
// construction is complete.
CQXVPOutlookWnd::CQXVPOutlookWnd() : m_wndToolBar(this) {}

CQXVPOutlookWnd::~CQXVPOutlookWnd() = default;

BOOL CQXVPOutlookWnd::Create(const CRect& rect, CWnd* pParentWnd, UINT nID) {
    // OnCreate runs inside this call, so the scroll buttons and the toolbar exist before the tab
    // height is worked out.
    if (!CWnd::Create(nullptr, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, rect,
                      pParentWnd, nID))
        return FALSE;
    CalcTabsHeight();
    return TRUE;
}

// A child that cannot be created makes this return -1, on which Windows destroys the window and
// Create returns FALSE.
int CQXVPOutlookWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CQXVPBaseTabWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    for (auto [pButton, nGlyph] :
         {std::pair{&m_btnUp, static_cast<int>(CQXVPGlyphImages::ArrowUpWide)},
          std::pair{&m_btnDown, static_cast<int>(CQXVPGlyphImages::ArrowDownWide)}}) {
        // Both buttons have the id -1, which is why OnCommand tells them apart by window handle.
        if (!pButton->Create(this, static_cast<UINT>(-1), CQXVPOutlookSrcrollButton::Face::Outlook))
            return -1;
        pButton->SetStdImage(nGlyph);
        pButton->SetAutoRepeatDelay(kScrollAutoRepeat);
    }
    if (!m_wndToolBar.Create(this,
                             WS_CHILD | WS_VISIBLE | CBRS_GRIPPER | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM |
                                 CBRS_HIDE_INPLACE,
                             kOutlookToolBarId))
        return -1;
    // A toolbar sends its commands to its owner, so the choices of the drop-down reach this
    // window's message map.
    m_wndToolBar.SetOwner(this);
    // Takes off the gripper and the edge given at creation; with the borders at 0 too, the buttons
    // have the whole bar.
    m_wndToolBar.SetBarStyle(m_wndToolBar.GetBarStyle() & ~(CBRS_GRIPPER | CBRS_BORDER_ANY));
    m_wndToolBar.SetBorders(0, 0, 0, 0);
    return 0;
}

void CQXVPOutlookWnd::OnSize(UINT nType, int cx, int cy) {
    CWnd::OnSize(nType, cx, cy);
    RecalcLayout();
}

CQXVPOutlookBar* CQXVPOutlookWnd::GetOutlookBar() const {
    // Looked up at each call instead of stored, so the answer stays right if the window gets
    // another parent.
    return DYNAMIC_DOWNCAST(CQXVPOutlookBar, GetParent());
}

BOOL CQXVPOutlookWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    const HWND hButton = reinterpret_cast<HWND>(lParam);
    // For a menu or accelerator command lParam is 0. The null tests keep such a command from
    // matching a button that has no window yet.
    const BOOL bUp = hButton != nullptr && hButton == m_btnUp.GetSafeHwnd();
    const BOOL bDown = hButton != nullptr && hButton == m_btnDown.GetSafeHwnd();
    if (!bUp && !bDown)
        return CQXVPBaseTabWnd::OnCommand(wParam, lParam);
    if (CQXVPOutlookBar* pBar = GetOutlookBar()) {
        pBar->OnScrollPage(bDown);
        CQXVPOutlookSrcrollButton& button = bDown ? m_btnDown : m_btnUp;
        // A button the scroll disabled cannot keep the focus.
        if (!button.IsWindowEnabled())
            ::SetFocus(m_hWnd);
    }
    return TRUE;
}

BOOL CQXVPOutlookWnd::IsPtInTabArea(CPoint point) const {
    CRect rectTop;
    CRect rectBottom;
    GetTabArea(rectTop, rectBottom);
    // GetTabArea answers in screen coordinates, so the client point has to be converted before the
    // test.
    ClientToScreen(&point);
    return rectTop.PtInRect(point) || rectBottom.PtInRect(point);
}

void CQXVPOutlookWnd::GetTabArea(CRect& rectTabAreaTop, CRect& rectTabAreaBottom) const {
    rectTabAreaTop.SetRectEmpty();
    rectTabAreaBottom.SetRectEmpty();
    // The first button with the buttons adjacent to it, then the rest.
    BOOL bTopDone = FALSE;
    for (int i = 0; i < GetTabsNum(); ++i) {
        const CRect& rect = GetTabInfo(i)->m_rect;
        if (rect.IsRectEmpty())
            continue;
        // With buttons 30 high at 0, 30 and 340, the top area is 0 to 60 and the bottom one 340 to
        // 370. The first gap ends the top area for good, and a single unbroken stack leaves the
        // bottom area empty.
        if (rectTabAreaTop.IsRectEmpty()) {
            rectTabAreaTop = rect;
        } else if (!bTopDone && rect.top == rectTabAreaTop.bottom) {
            rectTabAreaTop.bottom = rect.bottom;
        } else {
            bTopDone = TRUE;
            rectTabAreaBottom.UnionRect(rectTabAreaBottom, rect);
        }
    }
    ClientToScreen(rectTabAreaTop);
    ClientToScreen(rectTabAreaBottom);
}

BOOL CQXVPOutlookWnd::IsTabDetachable(int iTab) const {
    return !m_bMode2003 && CQXVPBaseTabWnd::IsTabDetachable(iTab);
}

BOOL CQXVPOutlookWnd::DetachTab(int nDockMethod, int nTabNum, BOOL bHide) {
    // Resolved once, so that the test, the icon and the base call all concern the same page.
    const int iTab = GetTabOrActive(nTabNum);
    // The 2003 layout keeps its pages whatever their tabs were made with.
    if (!IsTabDetachable(iTab))
        return FALSE;
    // The icon is fetched while iTab still stands for this page; once the base class has detached
    // the tab, the index may be another's.
    if (auto* pPane = DYNAMIC_DOWNCAST(CQXVPOutlookBarDockingPane, GetTabWnd(iTab)))
        pPane->KeepPageIcon(GetTabHicon(iTab));
    return CQXVPBaseTabWnd::DetachTab(nDockMethod, iTab, bHide);
}

BOOL CQXVPOutlookWnd::SetActiveTab(int iTab) {
    CQXVPTabInfo* pTab = TabAt(iTab);
    if (pTab == nullptr)
        return FALSE;
    // A repeated call leaves the page and the focus alone. OnDragOver counts on this, as it calls
    // here again and again while the mouse rests on one button.
    if (iTab == m_iActiveTab)
        return TRUE;
    CQXVPOutlookBar* pBar = GetOutlookBar();
    // The bar hears of the change while the old page is still active and showing.
    if (pBar != nullptr)
        pBar->OnBeforePageAnimation(iTab);
    const int iOldActive = m_iActiveTab;
    // The old page has to be fetched and hidden before m_iActiveTab changes. RecalcLayout comes
    // after the change, as the page rectangle depends on which page is active.
    if (CWnd* pOld = GetActiveWnd(); pOld != nullptr && pOld->GetSafeHwnd() != nullptr)
        pOld->ShowWindow(SW_HIDE);
    m_iActiveTab = iTab;
    RecalcLayout();

    CWnd* pPage = pTab->m_pWnd;
    if (pPage->GetSafeHwnd() != nullptr) {
        // The dock manager's recalculation is held back while the page is shown and resized. The
        // TRUE needs its matching FALSE below, so no return may be put between them.
        CQXVPDockManager* pDockManager = GlobalUtilsInstance().GetDockManager(GetTopLevelFrame());
        if (pDockManager != nullptr)
            pDockManager->SuspendRecalc(TRUE);
        pPage->ShowWindow(SW_SHOW);
        ::BringWindowToTop(pPage->GetSafeHwnd());
        // One pixel wider and back, so that a page that lays itself out on WM_SIZE does so now.
        for (int nExtra : {1, 0})
            pPage->SetWindowPos(nullptr, 0, 0, m_rectPage.Width() + nExtra, m_rectPage.Height(),
                                SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        if (pDockManager != nullptr)
            pDockManager->SuspendRecalc(FALSE);
    }
    if (pBar != nullptr && pBar->IsCaptionFromActiveTab()) {
        pBar->SetWindowText(pTab->m_strText);
        // For a floating bar the mini frame is redrawn in place of the bar, and it may be null.
        CWnd* pRedraw = pBar->IsFloating() ? static_cast<CWnd*>(pBar->GetParentMiniFrame()) : pBar;
        if (pRedraw != nullptr)
            ::RedrawWindow(pRedraw->GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
    }
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    // The first activation, from -1, leaves the focus where it is, so filling a new window does
    // not take it from the user. A view is activated through its frame, because MFC routes
    // commands by the frame's active view; any other page just gets the focus.
    if (iOldActive != -1 && pPage->GetSafeHwnd() != nullptr) {
        if (auto* pView = DYNAMIC_DOWNCAST(CView, pPage)) {
            if (CFrameWnd* pFrame = GetTopLevelFrame())
                pFrame->SetActiveView(pView);
        } else {
            ::SetFocus(pPage->GetSafeHwnd());
        }
    }
    return TRUE;
}

CWnd* CQXVPOutlookWnd::FindTargetWnd(const CPoint& point) {
    for (int i = 0; i < GetTabsNum(); ++i) {
        const CQXVPTabInfo* pTab = GetTabInfo(i);
        if (pTab->m_bVisible && pTab->m_rect.PtInRect(point))
            return nullptr;
    }
    return GetParent();
}

DROPEFFECT CQXVPOutlookWnd::OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) {
    return OnDragOver(pDataObject, dwKeyState, point);
}

DROPEFFECT CQXVPOutlookWnd::OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) {
    // Each call builds a new button from the drag data just to look at its class, and the
    // unique_ptr frees it on every return.
    const std::unique_ptr<CQXVPToolbarButton> pButton(CQXVPToolbarButton::CreateFromOleData(pDataObject));
    if (pButton == nullptr || !pButton->IsKindOf(RUNTIME_CLASS(CQXVPOutlookButton)))
        return DROPEFFECT_NONE;
    // An outlook button brings up the page it is held over, so that it can go on to that page.
    const int iTab = GetTabFromPoint(point);
    if (iTab >= 0)
        SetActiveTab(iTab);
    return (dwKeyState & MK_CONTROL) != 0 ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

void CQXVPOutlookWnd::OnShowMorePageButtons() {
    // Tested here as well as in OnUpdateShowMore, since a direct call does not go through the
    // menu's enabled state.
    if (!CanShowMorePageButtons())
        return;
    ++m_nVisiblePageButtons;
    RecalcLayout();
}

void CQXVPOutlookWnd::OnShowFewerPageButtons() {
    // The count stops at 0, where no large button is left and the pages are reached by their
    // toolbar icons.
    if (!CanShowFewerPageButtons())
        return;
    --m_nVisiblePageButtons;
    RecalcLayout();
}

void CQXVPOutlookWnd::OnShowOptions() {
    CQXVPOutlookOptionsDlg dlg(*this);
    // On IDOK the dialog has already applied the order and the ticks, so only the layout is left
    // to do.
    if (dlg.DoModal() == IDOK)
        RecalcLayout();
}

void CQXVPOutlookWnd::OnUpdateShowMore(CCmdUI* pCmdUI) {
    pCmdUI->Enable(CanShowMorePageButtons());
}

void CQXVPOutlookWnd::OnUpdateShowFewer(CCmdUI* pCmdUI) {
    pCmdUI->Enable(CanShowFewerPageButtons());
}

void CQXVPOutlookWnd::OnUpdateOptions(CCmdUI* pCmdUI) {
    pCmdUI->Enable(TRUE);
}

void CQXVPOutlookWnd::EnableScrollButtons(BOOL bEnable, BOOL bIsUpEnabled, BOOL bIsDownEnabled) {
    if (GetSafeHwnd() == nullptr)
        return;
    // The 2003 mode has no scroll buttons, so any request made in it hides them.
    const BOOL bShow = m_bMode2003 ? FALSE : bEnable;
    // Compared before the member is overwritten. Only showing or hiding alters the layout; a call
    // that merely turns Down off while both buttons show ends without one.
    const BOOL bChanged = bShow != m_bScrollButtons;
    m_bScrollButtons = bShow;
    for (auto [pButton, bButtonEnabled] :
         {std::pair{&m_btnUp, bIsUpEnabled}, std::pair{&m_btnDown, bIsDownEnabled}}) {
        if (bShow) {
            pButton->ShowWindow(SW_SHOWNOACTIVATE);
            pButton->EnableWindow(bButtonEnabled);
        } else {
            pButton->ShowWindow(SW_HIDE);
        }
        ::RedrawWindow(pButton->GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    }
    if (bChanged)
        RecalcLayout();
}

void CQXVPOutlookWnd::SetBorderSize(int nBorderSize) {
    m_nBorderSize = nBorderSize;
    RecalcLayout();
}

BOOL CQXVPOutlookWnd::SetToolbarImageList(UINT uiID, int cx, COLORREF clrTransp) {
    // The old images go first, so a failed load leaves the toolbar list empty and DrawPageIcon
    // falls back to the tab's own icon or image.
    m_imagesToolbar.DeleteImageList();
    if (!m_imagesToolbar.Create(uiID, cx, 0, clrTransp))
        return FALSE;
    // ImageList_GetIconSize overwrites cx as well, so the size kept is the list's real one and not
    // the width asked for.
    int cy = 0;
    ::ImageList_GetIconSize(m_imagesToolbar.GetSafeHandle(), &cx, &cy);
    m_sizeToolbarImage = CSize(cx, cy);
    RecalcLayout();
    return TRUE;
}
