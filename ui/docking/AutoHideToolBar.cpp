/*
 * Runs a strip of buttons, each standing for one docking pane, and owns those buttons. Moving the
 * mouse over a button whose pane is hidden starts a wait; when the timer fires, the cursor is
 * tested again and the pane slides out only if a button still lies under it. Removing the last
 * button takes the strip out of its dock bar and destroys the window, and with it the object.
 * Nothing may touch a strip after a call that can remove its last pane.
 */
#include "ui/docking/AutoHideToolBar.h"

#include "platform/afx/AfxWin.h"
#include "platform/base/ObList.h"
#include "ui/docking/AutoHideButton.h"
#include "ui/docking/CreateOfClass.h"
#include "ui/docking/DockBar.h"
#include "ui/docking/DockBarRow.h"
#include "ui/docking/DockingControlBar.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CQXVPAutoHideToolBar, CQXVPControlBar)

int CQXVPAutoHideToolBar::s_hoverDelay = 400;
CRuntimeClass* CQXVPAutoHideToolBar::s_buttonClass = RUNTIME_CLASS(CQXVPAutoHideButton);

namespace {

constexpr UINT_PTR kHoverTimer = 1;

} // namespace

BEGIN_MESSAGE_MAP(CQXVPAutoHideToolBar, CQXVPControlBar)
ON_WM_CREATE()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_TIMER()
ON_WM_NCDESTROY()
END_MESSAGE_MAP()

CQXVPAutoHideToolBar::CQXVPAutoHideToolBar() = default;

CQXVPAutoHideToolBar::~CQXVPAutoHideToolBar() = default;

int CQXVPAutoHideToolBar::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    return CWnd::OnCreate(lpCreateStruct) == -1 ? -1 : 0;
}

// The button is created from s_buttonClass, so a derived class set there is used for new buttons.
// If Create fails, the unique_ptr frees the button on return and the strip stays as it was.
CQXVPAutoHideButton* CQXVPAutoHideToolBar::AddAutoHideWindow(CQXVPDockingControlBar* pAutoHideWnd,
                                                             DWORD dwAlignment) {
    if (pAutoHideWnd == nullptr || !pAutoHideWnd->IsKindOf(RUNTIME_CLASS(CQXVPDockingControlBar)))
        return nullptr;
    std::unique_ptr<CQXVPAutoHideButton> pButton = CreateOfClass<CQXVPAutoHideButton>(s_buttonClass);
    if (pButton == nullptr || !pButton->Create(this, pAutoHideWnd, dwAlignment))
        return nullptr;
    // Only the first button gives the window its size here; later ones leave it alone until
    // StretchBar runs.
    if (m_lstAutoHideButtons.empty()) {
        const CSize size = pButton->GetRect().Size();
        SetWindowPosDeferred(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
    }
    m_lstAutoHideButtons.push_back(std::move(pButton));
    // The vector owns pointers, not button objects, so the returned address stays valid when the
    // vector grows and ends only when the button is removed.
    return m_lstAutoHideButtons.back().get();
}

void CQXVPAutoHideToolBar::KillHoverTimer() {
    if (m_nDisplayAHWndTimerID != 0) {
        KillTimer(m_nDisplayAHWndTimerID);
        m_nDisplayAHWndTimerID = 0;
    }
}

BOOL CQXVPAutoHideToolBar::RemoveAutoHideWindow(CQXVPDockingControlBar* pAutoHideWnd) {
    KillHoverTimer();
    CQXVPAutoHideButton* pButton = ButtonOfPane(pAutoHideWnd);
    if (pButton == nullptr)
        return FALSE;
    if (m_pHighlightedButton == pButton)
        m_pHighlightedButton = nullptr;
    // Erasing the owner deletes the button, so pButton must not be followed after this line; the
    // highlight was cleared above for the same reason.
    std::erase_if(m_lstAutoHideButtons, [pButton](const auto& pOwned) { return pOwned.get() == pButton; });
    pAutoHideWnd->SetAutoHideStrip(nullptr, nullptr);
    if (!m_lstAutoHideButtons.empty())
        return TRUE;
    // The last pane is gone: the strip leaves its dock bar, the strips after it close up, and the
    // object goes with its window.
    if (CQXVPDockBar* pDockBar = GetParentDockBar()) {
        // The strip leaves the bar before the row is arranged again, so that no room is kept for
        // it.
        pDockBar->RemoveControlBar(this);
        CRect rectClient;
        pDockBar->GetClientRect(&rectClient);
        pDockBar->OnClientSizeChanged(rectClient);
    }
    // Destroying the window ends in PostNcDestroy, which deletes this object; after it only a
    // constant may be returned.
    DestroyWindow();
    return TRUE;
}

void CQXVPAutoHideToolBar::ShowAutoHideWindows(CQXVPDockingControlBar* pFirstBarInGroup) {
    // Each pane's leaving removes its button, and the last one destroys this strip: walk a copy.
    const std::vector<CQXVPAutoHideButton*> buttons(GetButtons().begin(), GetButtons().end());
    for (CQXVPAutoHideButton* pButton : buttons)
        pButton->UnSetAutoHideMode(pFirstBarInGroup);
}

int CQXVPAutoHideToolBar::GetVisibleButtonCount() const {
    int nCount = 0;
    for (const auto& pButton : m_lstAutoHideButtons)
        nCount += pButton->IsVisible() ? 1 : 0;
    return nCount;
}

CQXVPAutoHideButton* CQXVPAutoHideToolBar::ButtonOfPane(const CQXVPDockingControlBar* pAutoHideWnd) const {
    for (CQXVPAutoHideButton* pButton : GetButtons()) {
        if (pButton->GetAutoHideWindow() == pAutoHideWnd)
            return pButton;
    }
    return nullptr;
}

CQXVPDockingControlBar* CQXVPAutoHideToolBar::GetFirstPane() const {
    return m_lstAutoHideButtons.empty() ? nullptr : m_lstAutoHideButtons.front()->GetAutoHideWindow();
}

CQXVPAutoHideButton* CQXVPAutoHideToolBar::ButtonFromPoint(CPoint pt) const {
    // An active button overlaps its neighbours, so it is asked first.
    for (BOOL bActiveOnly : {TRUE, FALSE}) {
        for (CQXVPAutoHideButton* pButton : GetButtons()) {
            if (pButton->IsVisible() && (!bActiveOnly || pButton->IsActive()) &&
                pButton->GetRect().PtInRect(pt))
                return pButton;
        }
    }
    return nullptr;
}

// With bDelay the strip's own visibility is left to a later UpdateVisibility call, so several
// buttons can change with one layout of the row.
BOOL CQXVPAutoHideToolBar::ShowButton(CQXVPDockingControlBar* pAutoHideWnd, BOOL bShow, BOOL bDelay) {
    CQXVPAutoHideButton* pButton = ButtonOfPane(pAutoHideWnd);
    if (pButton == nullptr)
        return FALSE;
    pButton->SetVisible(bShow);
    if (!bDelay)
        UpdateVisibility();
    return TRUE;
}

void CQXVPAutoHideToolBar::UpdateVisibility() {
    CQXVPDockBar* pDockBar = GetParentDockBar();
    if (pDockBar == nullptr)
        return;
    if (GetVisibleButtonCount() == 0)
        pDockBar->ShowControlBarInRow(this, FALSE, FALSE);
    else if (!IsWindowVisible())
        pDockBar->ShowControlBarInRow(this, TRUE, FALSE);
}

CSize CQXVPAutoHideToolBar::UpdateButtonSizes() {
    CSize size(0, 0);
    for (CQXVPAutoHideButton* pButton : GetButtons()) {
        size = pButton->CalcSize();
        pButton->SetRect(CRect(CPoint(0, 0), size));
    }
    return size;
}

// Both arguments are ignored, as the size comes from the buttons alone. A strip without buttons
// yields (0, 0) and its window keeps its present size.
CSize CQXVPAutoHideToolBar::StretchBar(int, BOOL) {
    const CSize size = UpdateButtonSizes();
    if (GetSafeHwnd() != nullptr && size != CSize(0, 0))
        SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return size;
}

BOOL CQXVPAutoHideToolBar::OnShowControlBarMenu(CPoint point) {
    CPoint ptClient = point;
    ScreenToClient(&ptClient);
    const CQXVPAutoHideButton* pButton = ButtonFromPoint(ptClient);
    CQXVPDockingControlBar* pPane = pButton != nullptr ? pButton->GetAutoHideWindow() : nullptr;
    // The pane's choices may take it out of auto-hide, which destroys this strip: nothing of the
    // strip is touched after.
    return pPane != nullptr && pPane->OnShowControlBarMenu(point);
}

// Reports the window as it stands and computes nothing, so the button size must already have been
// applied to the window before a row measures the strip.
CSize CQXVPAutoHideToolBar::CalcFixedLayout(BOOL, BOOL) {
    CRect rect;
    GetWindowRect(&rect);
    return rect.Size();
}

void CQXVPAutoHideToolBar::SetThirdStateFlag(BOOL bFlag) {
    CQXVPControlBar::SetThirdStateFlag(bFlag);
    for (const auto& pButton : m_lstAutoHideButtons)
        pButton->SetActive(bFlag);
    // Clearing the flag ends here. That is what stops the calls with FALSE below from walking the
    // group again.
    if (!bFlag)
        return;
    // One active strip per group of panes that were tabbed together: the others of the group lose
    // their titles, and the row is laid out anew. The strips of other panes keep theirs.
    CQXVPDockBarRow* pRow = GetDockBarRow();
    if (pRow == nullptr)
        return;
    CObList lstGroup;
    pRow->CollectGroup(this, lstGroup);
    for (POSITION pos = lstGroup.GetHeadPosition(); pos != nullptr;) {
        auto* pOther = static_cast<CQXVPControlBar*>(lstGroup.GetNext(pos));
        if (pOther != this)
            pOther->SetThirdStateFlag(FALSE);
    }
    if (CQXVPDockBar* pDockBar = GetParentDockBar())
        pDockBar->OnClientSizeChanged(CRect(0, 0, 0, 0));
}

void CQXVPAutoHideToolBar::DoPaint(CDC* pDC) {
    CQXVPBaseControlBar::DoPaint(pDC);
    CQXVPAutoHideButton* pActive = nullptr;
    for (CQXVPAutoHideButton* pButton : GetButtons()) {
        if (!pButton->IsVisible())
            continue;
        if (pButton->IsActive())
            pActive = pButton;
        else
            pButton->OnDraw(pDC);
    }
    // The active button overlaps the others: it is drawn last.
    if (pActive != nullptr)
        pActive->OnDraw(pDC);
}

void CQXVPAutoHideToolBar::OnMouseMove(UINT nFlags, CPoint point) {
    CQXVPAutoHideButton* pButton = ButtonFromPoint(point);
    // While a wait is running, further moves do not restart it: with the default delay, the 400 ms
    // count from the first move over a button and not from the last.
    if (pButton != nullptr && !m_bReadyToDisplayAHWnd && pButton->GetAutoHideWindow() != nullptr &&
        !pButton->GetAutoHideWindow()->IsWindowVisible()) {
        m_bReadyToDisplayAHWnd = TRUE;
        KillHoverTimer();
        m_nDisplayAHWndTimerID = SetTimer(kHoverTimer, static_cast<UINT>(s_hoverDelay), nullptr);
    }
    CQXVPControlBar::OnMouseMove(nFlags, point);
}

void CQXVPAutoHideToolBar::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent != kHoverTimer) {
        CWnd::OnTimer(nIDEvent);
        return;
    }
    // A timer message carries no mouse position, so the cursor is read afresh. If it has moved on
    // to another button, that button's pane is the one shown.
    CPoint pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    CQXVPAutoHideButton* pButton = ButtonFromPoint(pt);
    // A window timer repeats until it is killed, so it is stopped before the pane is shown.
    KillHoverTimer();
    if (m_bReadyToDisplayAHWnd && pButton != nullptr && pButton->GetAutoHideWindow() != nullptr &&
        !pButton->GetAutoHideWindow()->IsWindowVisible())
        pButton->ShowAttachedWindow(TRUE);
    // Cleared whether or not a pane was shown, so that the next mouse move can start a new wait.
    m_bReadyToDisplayAHWnd = FALSE;
}

void CQXVPAutoHideToolBar::OnLButtonDown(UINT nFlags, CPoint point) {
    if (CQXVPAutoHideButton* pButton = ButtonFromPoint(point)) {
        // The click shows nothing itself; it gives the pane the keyboard focus.
        if (CQXVPDockingControlBar* pPane = pButton->GetAutoHideWindow())
            ::SetFocus(pPane->GetSafeHwnd());
    }
    CQXVPControlBar::OnLButtonDown(nFlags, point);
}

void CQXVPAutoHideToolBar::OnNcDestroy() {
    // The timer belongs to the window, so it is killed while the handle is still attached; the
    // base handler detaches it.
    KillHoverTimer();
    CQXVPControlBar::OnNcDestroy();
}

void CQXVPAutoHideToolBar::PostNcDestroy() {
    // The object's life ends with its window, so a strip must be allocated with new and have no
    // other owner.
    delete this;
}
