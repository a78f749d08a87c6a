/*
 * Makes the tab window inside a tabbed pane, sets it up from the shared static style and colours,
 * and controls how tabs leave or close. Each pane enters its window handle in a static list once
 * creation has succeeded and takes it out on destruction. ResetTabs walks that list to apply the
 * style, border and colours again to the panes that exist. Most other methods first check for the
 * tab window, which is missing until creation has finished.
 */
#include "ui/docking/TabbedControlBar.h"

#include "platform/afx/FrameWnd.h"
#include "ui/docking/MiniFrameWnd.h"
#include "ui/docking/TabWnd.h"
#include "ui/foundation/RegisteredMessages.h"
#include "ui/foundation/SerialSchemas.h"
#include "ui/foundation/VisualManager.h"

IMPLEMENT_SERIAL(CQXVPTabbedControlBar, CQXVPBaseTabbedBar, QXVSerialSchemaOf("CQXVPTabbedControlBar"))

BEGIN_MESSAGE_MAP(CQXVPTabbedControlBar, CQXVPBaseTabbedBar)
ON_WM_CREATE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

int CQXVPTabbedControlBar::s_nTabStyle = 0;
BOOL CQXVPTabbedControlBar::s_bTabsAutoColor = FALSE;
CArray<COLORREF, COLORREF> CQXVPTabbedControlBar::s_arTabsAutoColors;
CList<HWND, HWND> CQXVPTabbedControlBar::s_lstTabbedControlBars;

CQXVPTabbedControlBar::CQXVPTabbedControlBar(BOOL bAutoDestroy) : CQXVPBaseTabbedBar(bAutoDestroy) {}

int CQXVPTabbedControlBar::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CQXVPDockingControlBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    // Held locally until it is fully set up: if Create fails, the window object is freed here,
    // m_pTabWnd stays null and the -1 makes the pane's own creation fail.
    auto pTabWnd = std::make_unique<CQXVPTabWnd>();
    if (!pTabWnd->Create(s_nTabStyle, CRect(0, 0, lpCreateStruct->cx, lpCreateStruct->cy), this, kTabWndID, 0,
                         FALSE))
        return -1;
    pTabWnd->m_bActivateTabOnRightClick = TRUE;
    if (s_bTabsAutoColor) {
        pTabWnd->EnableAutoColor(TRUE);
        pTabWnd->SetAutoColors(s_arTabsAutoColors);
    }
    // The pages are panes that live on when they leave the tabs.
    pTabWnd->m_bAutoDestroyWindow = FALSE;
    pTabWnd->HideSingleTab(TRUE);
    pTabWnd->SetTabBorderSize(VisualManagerInstance()->GetDockingTabsBordersSize(), FALSE);
    pTabWnd->m_bEnableWrapping = TRUE;
    m_pTabWnd = std::move(pTabWnd);
    // Entered last, so that a handle in the list stands for a pane with its tab window in place.
    s_lstTabbedControlBars.AddTail(m_hWnd);
    return 0;
}

// Taken off the list before the base class tears the window down, so ResetTabs does not meet a
// handle on its way out.
void CQXVPTabbedControlBar::OnDestroy() {
    if (POSITION pos = s_lstTabbedControlBars.Find(m_hWnd))
        s_lstTabbedControlBars.RemoveAt(pos);
    CQXVPDockingControlBar::OnDestroy();
}

void CQXVPTabbedControlBar::ResetTabs() {
    // Without a tabbed pane the look is not asked, so that no look is made before it is wanted.
    if (s_lstTabbedControlBars.IsEmpty())
        return;
    const int nBorder = VisualManagerInstance()->GetDockingTabsBordersSize();
    for (POSITION pos = s_lstTabbedControlBars.GetHeadPosition(); pos != nullptr;) {
        // GetNext returns this handle and moves the position on in one step, so the continue
        // statements below cannot stall the loop.
        HWND hWnd = s_lstTabbedControlBars.GetNext(pos);
        // Looks only among permanent window objects; a handle without one gives null and is passed
        // over, with no temporary object made for it.
        auto* pBar = DYNAMIC_DOWNCAST(CQXVPTabbedControlBar, CWnd::FromHandlePermanent(hWnd));
        if (!::IsWindow(hWnd) || pBar == nullptr)
            continue;
        auto* pTabWnd = DYNAMIC_DOWNCAST(CQXVPTabWnd, pBar->GetTabWnd());
        if (pTabWnd == nullptr)
            continue;
        pTabWnd->SetTabBorderSize(nBorder);
        pTabWnd->SetTabStyle(s_nTabStyle);
        pTabWnd->RecalcLayout();
        pTabWnd->EnableAutoColor(s_bTabsAutoColor);
        // With automatic colours off, an empty array replaces the colours set earlier.
        if (s_bTabsAutoColor)
            pTabWnd->SetAutoColors(s_arTabsAutoColors);
        else
            pTabWnd->SetAutoColors(CArray<COLORREF, COLORREF>());
    }
}

// Refuses to float a tab out of a pane that has fewer than two, whereas DetachTab also lets the
// last one go. Hidden tabs may count too, as GetTabsNum is asked and not GetVisibleTabsNum.
BOOL CQXVPTabbedControlBar::FloatTab(CWnd* pBar, int nTabID, int nDockMethod, BOOL bHide) {
    if (m_pTabWnd == nullptr || m_pTabWnd->GetTabsNum() < 2)
        return FALSE;
    return CQXVPBaseTabbedBar::FloatTab(pBar, nTabID, nDockMethod, bHide);
}

BOOL CQXVPTabbedControlBar::DetachTab(CWnd* pBar, BOOL bHide) {
    if (m_pTabWnd == nullptr || m_pTabWnd->GetTabsNum() < 1)
        return FALSE;
    return CQXVPBaseTabbedBar::DetachTab(pBar, bHide);
}

// At most one rectangle is filled, in screen coordinates, so the caller learns the strip's side
// from which one is not empty. Both stay empty without a tab window.
void CQXVPTabbedControlBar::GetTabArea(CRect& rectTabAreaTop, CRect& rectTabAreaBottom) const {
    rectTabAreaTop.SetRectEmpty();
    rectTabAreaBottom.SetRectEmpty();
    if (m_pTabWnd == nullptr || m_pTabWnd->GetSafeHwnd() == nullptr)
        return;
    CRect rectStrip;
    m_pTabWnd->GetTabsRect(rectStrip);
    m_pTabWnd->ClientToScreen(rectStrip);
    (IsTabLocationBottom() ? rectTabAreaBottom : rectTabAreaTop) = rectStrip;
}

BOOL CQXVPTabbedControlBar::IsTabLocationBottom() const {
    return m_pTabWnd != nullptr && m_pTabWnd->GetLocation() == 0;
}

// The frame is asked first, and a nonzero answer means it has dealt with the press, so nothing is
// closed here. Otherwise the active tab is hidden, not removed.
void CQXVPTabbedControlBar::OnPressCloseButton() {
    if (m_pTabWnd == nullptr)
        return;
    // Tab and page are noted before the frame is asked, so the tab hidden below is the one that
    // was active at the press.
    const int iActive = m_pTabWnd->GetActiveTab();
    CWnd* pPage = m_pTabWnd->GetActiveWnd();
    // The frame that owns the pane, also when the pane floats in a frame of its own.
    CWnd* pFrame = GetDockSiteFrameWnd();
    if (pFrame != nullptr &&
        pFrame->SendMessage(QXVM_ON_PRESS_CLOSE_BUTTON, 0, reinterpret_cast<LPARAM>(pPage)) != 0)
        return;
    // Counted before the tab is hidden: one visible tab means that the pane would be left with
    // none, so the pane is closed as well.
    if (m_pTabWnd->GetVisibleTabsNum() == 1)
        CQXVPDockingControlBar::OnPressCloseButton();
    m_pTabWnd->ShowTab(iActive, FALSE, TRUE, FALSE);
}
