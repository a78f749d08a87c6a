/*
 * Runs a tab window on top of its base class: creation, style, activation, strip scrolling and
 * mouse input. Create sets the flags that OnCreate reads to build buttons, shared scroll bar and
 * tooltip. SetActiveTab swaps the shown page, and the keyboard reaches it through
 * SelectNeighbourTab. Button clicks arrive in OnCommand, which closes the page, drops the tab menu
 * or calls ScrollBy. The mouse handlers deal with resizing and the splitter first, then use the
 * base class, and pass some clicks off the tabs to the parent.
 */
#include "ui/docking/TabWnd.h"

#include "platform/afx/FrameWnd.h"
#include "platform/afx/View.h"
#include "platform/user/SystemApi.h"
#include "ui/docking/MiniFrameWnd.h"
#include "ui/docking/TabStripMath.h"
#include "ui/docking/TabbedControlBar.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/GlyphImages.h"
#include "ui/foundation/VisualManager.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CQXVPTabWnd, CQXVPBaseTabWnd)

BEGIN_MESSAGE_MAP(CQXVPTabWnd, CQXVPBaseTabWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_WM_SETFOCUS()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_CANCELMODE()
ON_WM_SETCURSOR()
ON_WM_HSCROLL()
ON_WM_SETTINGCHANGE()
ON_WM_WINDOWPOSCHANGING()
END_MESSAGE_MAP()

CQXVPTabWnd::CQXVPTabWnd() = default;
CQXVPTabWnd::~CQXVPTabWnd() = default;

void CQXVPTabWnd::SetStyleFlags(int nStyle) {
    m_nStyle = nStyle;
    m_bFlat = nStyle == 1 || nStyle == 2;
    m_bStyle4 = nStyle == 4;
    m_bStyle5 = nStyle == 5;
    m_bStyle6 = nStyle == 6;
    m_bHighLightTabs = m_bStyle4;
}

BOOL CQXVPTabWnd::Create(int nStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, int location,
                         BOOL bCloseBtn) {
    // The flags have to be set before the window is created, because OnCreate runs inside
    // CWnd::Create and chooses the child windows by them.
    SetStyleFlags(nStyle);
    m_bScroll = nStyle >= 1 && nStyle <= 5;
    m_bSharedScroll = nStyle == 2;
    m_bCloseBtn = bCloseBtn;
    m_location = location;
    if (m_bFlat)
        m_bIsActiveTabBold = FALSE;
    return CWnd::Create(nullptr, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, rect,
                        pParentWnd, nID);
}

int CQXVPTabWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CQXVPBaseTabWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (m_bScroll) {
        // The button ids form one unbroken range from kScrollLeft to kClose; OnCommand relies on
        // the same range.
        for (UINT nID = kScrollLeft; nID <= kClose; ++nID) {
            // The buttons to the first and the last tab belong to the flat look only.
            if (!m_bFlat && (nID == kScrollFirst || nID == kScrollLast))
                continue;
            if (!GetButton(nID).Create(this, nID))
                return -1;
        }
        ConfigureButtons();
    }
    if (m_bSharedScroll &&
        !m_wndScrollBar.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, CRect(0, 0, 0, 0), this, kSharedScrollBarID))
        return -1;
    // The layout has not run yet, so the bar's first width comes from the creation size; OnSize
    // renews it later.
    SetScrollBarWidthFor(lpCreateStruct->cx);
    if (!m_bFlat) {
        m_ToolTip.Create(this);
        m_ToolTip.Activate(TRUE);
        if (GlobalDataInstance().maxTipWidth != -1)
            m_ToolTip.SetMaxTipWidth(GlobalDataInstance().maxTipWidth);
    } else {
        // Flat windows get this brush and no tooltip, the others the reverse, so OnDestroy checks
        // the tooltip's handle before destroying it.
        m_brActiveTab.CreateSolidBrush(GetActiveTabColor());
    }
    CalcTabsHeight();
    return 0;
}

void CQXVPTabWnd::OnDestroy() {
    m_brActiveTab.DeleteObject();
    if (m_ToolTip.GetSafeHwnd() != nullptr)
        m_ToolTip.DestroyWindow();
    CQXVPBaseTabWnd::OnDestroy();
}

// Restyles the strip while keeping the scroll flags and child buttons chosen at creation; the
// existing buttons just get new glyphs and repeat delays.
void CQXVPTabWnd::SetTabStyle(int nStyle) {
    SetStyleFlags(nStyle);
    ConfigureButtons();
    CalcTabsHeight();
}

void CQXVPTabWnd::ConfigureButtons() {
    const int nState = IsOverlapping() ? 0 : 4;
    // A window created without scrolling has no buttons at all, and SetTabStyle calls here
    // regardless, so the left button stands for the whole set.
    if (GetButton(kScrollLeft).GetSafeHwnd() == nullptr)
        return;
    if (m_bTabDocumentsMenu) {
        // The right button drops the menu of the tabs.
        for (UINT nID : {kScrollLeft, kScrollRight})
            GetButton(nID).SetStdImage(CQXVPGlyphImages::CustomizeDown, CQXVPGlyphImages::CustomizeDown,
                                       nState);
    } else {
        GetButton(kScrollLeft)
            .SetStdImage(m_bFlat ? CQXVPGlyphImages::TriangleLeft : CQXVPGlyphImages::TallLeft,
                         m_bFlat ? CQXVPGlyphImages::TriangleLeft : CQXVPGlyphImages::TallLeftOutline,
                         nState);
        GetButton(kScrollRight)
            .SetStdImage(m_bFlat ? CQXVPGlyphImages::TriangleRight : CQXVPGlyphImages::TallRight,
                         m_bFlat ? CQXVPGlyphImages::TriangleRight : CQXVPGlyphImages::TallRightOutline,
                         nState);
    }
    if (GetButton(kScrollFirst).GetSafeHwnd() != nullptr) {
        GetButton(kScrollFirst).SetStdImage(CQXVPGlyphImages::First, CQXVPGlyphImages::First, nState);
        GetButton(kScrollLast).SetStdImage(CQXVPGlyphImages::Last, CQXVPGlyphImages::Last, nState);
    }
    GetButton(kClose).SetStdImage(CQXVPGlyphImages::Close, CQXVPGlyphImages::Close, nState);
    // Held down, the scroll buttons go on scrolling; style 4 scrolls by whole tabs, one a click.
    const int nRepeat = m_bStyle4 || m_bTabDocumentsMenu ? 0 : kScrollRepeatDelay;
    GetButton(kScrollLeft).SetAutoRepeatDelay(nRepeat);
    GetButton(kScrollRight).SetAutoRepeatDelay(nRepeat);
}

void CQXVPTabWnd::SetHideTabsWhenEmpty(BOOL bHide) {
    m_bHideTabsWhenEmpty = bHide;
    RecalcLayout();
}

void CQXVPTabWnd::SetActiveTabBoldFont(BOOL bIsBold) {
    // A flat strip refuses the bold font, as Create also does by clearing the flag.
    m_bIsActiveTabBold = m_bFlat ? FALSE : bIsBold;
    RecalcLayout();
}

void CQXVPTabWnd::HideSingleTab(BOOL bHide) {
    CQXVPBaseTabWnd::HideSingleTab(bHide);
}

void CQXVPTabWnd::EnableInPlaceEdit(BOOL bEnable) {
    m_bIsInPlaceEdit = m_bFlat ? bEnable : FALSE;
}

BOOL CQXVPTabWnd::SetImageList(HIMAGELIST hImageList) {
    return m_bFlat ? FALSE : CQXVPBaseTabWnd::SetImageList(hImageList);
}

BOOL CQXVPTabWnd::LoadImageList(UINT uiID, int cx, COLORREF clrTransp) {
    return m_bFlat ? FALSE : CQXVPBaseTabWnd::LoadImageList(uiID, cx, clrTransp);
}

void CQXVPTabWnd::GetTabArea(CRect& rectTabAreaTop, CRect& rectTabAreaBottom) const {
    rectTabAreaTop.SetRectEmpty();
    rectTabAreaBottom.SetRectEmpty();
    (m_location == 0 ? rectTabAreaBottom : rectTabAreaTop) = m_rectTabsArea;
}

void CQXVPTabWnd::DeflateTabRect(CRect& rect) const {
    // Half the strip's height comes off both the left and right ends: at a height of 24, a tab
    // loses 12 pixels at each end and 1 at top and bottom.
    rect.DeflateRect(m_nTabsHeight / 2, 1);
}

// Finds who should receive a click that hits no tab. Points in the first m_nTabsHeight pixels from
// the top, and points on a visible tab, answer null, which keeps the click here; anything else
// answers the parent.
CWnd* CQXVPTabWnd::FindTargetWnd(const CPoint& point) {
    if (point.y < m_nTabsHeight)
        return nullptr;
    for (int i = 0; i < GetTabsNum(); ++i) {
        const CQXVPTabInfo* pTab = TabAt(i);
        if (pTab->m_bVisible && pTab->m_rect.PtInRect(point))
            return nullptr;
    }
    return GetParent();
}

// ---- Activation ----

BOOL CQXVPTabWnd::SetActiveTab(int iTab) {
    CQXVPTabInfo* pTab = TabAt(iTab);
    if (pTab == nullptr)
        return FALSE;
    // Choosing the active tab again succeeds without any notification or layout; an MDI tab group
    // still activates its tab's window.
    if (iTab == m_iActiveTab) {
        if (IsMDITabGroup())
            ActivateMDITab(iTab);
        return TRUE;
    }
    // A true answer is a veto. It is asked before anything changes, so a refusal leaves the old
    // page shown and active.
    if (FireChangingActiveTab(iTab))
        return FALSE;
    const int iOldActive = m_iActiveTab;
    // The old page is fetched and hidden while m_iActiveTab still names it; after the assignment
    // below, GetActiveWnd would no longer lead to it.
    if (m_bHideInactiveWnd)
        if (CWnd* pOld = GetActiveWnd(); pOld != nullptr && pOld->GetSafeHwnd() != nullptr)
            pOld->ShowWindow(SW_HIDE);
    m_iActiveTab = iTab;

    CWnd* pPage = pTab->m_pWnd;
    // The shared bar scrolls the page: it keeps no bar of its own.
    if (m_bSharedScroll && pPage->GetSafeHwnd() != nullptr)
        pPage->ModifyStyle(WS_HSCROLL, 0, SWP_FRAMECHANGED);
    if (pPage->GetSafeHwnd() != nullptr) {
        // Showing without activation keeps the focus where it is; the focus moves further down,
        // and not on the first activation.
        pPage->ShowWindow(SW_SHOWNOACTIVATE);
        // When inactive pages stay visible they overlap, so the new one must be raised above them.
        if (!m_bHideInactiveWnd)
            ::BringWindowToTop(pPage->GetSafeHwnd());
        if (m_bPlacePages && !m_rectWndArea.IsRectEmpty()) {
            // One pixel wider and back, so that a page that lays itself out on WM_SIZE does so now.
            pPage->SetWindowPos(nullptr, 0, 0, m_rectWndArea.Width() + 1, m_rectWndArea.Height(),
                                SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            pPage->SetWindowPos(nullptr, 0, 0, m_rectWndArea.Width(), m_rectWndArea.Height(),
                                SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    EnsureVisible(iTab);
    SynchronizeScrollBar();

    // A control bar that takes its caption from the active tab gets the new label. While it
    // floats, the mini frame is redrawn in its place, and there may be none.
    if (auto* pBar = DYNAMIC_DOWNCAST(CQXVPBaseTabbedBar, GetParent());
        pBar != nullptr && pBar->IsKindOf(RUNTIME_CLASS(CQXVPTabbedControlBar)) &&
        pBar->IsCaptionFromActiveTab()) {
        pBar->SetWindowText(pTab->m_strText);
        CWnd* pRedraw = pBar->IsFloating() ? static_cast<CWnd*>(pBar->GetParentMiniFrame()) : pBar;
        if (pRedraw != nullptr)
            ::RedrawWindow(pRedraw->GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
    }

    // Bold text changes the width of both the old and the new active tab, so the strip has to be
    // measured again.
    if (m_bIsActiveTabBold)
        RecalcLayout();
    ::InvalidateRect(m_hWnd, nullptr, TRUE);

    // The very first activation leaves the focus alone, so a window being filled with tabs does
    // not steal it. A view goes through its frame's SetActiveView, which keeps the frame's own
    // record right; other pages take the focus directly.
    if (iOldActive != -1 && pPage->GetSafeHwnd() != nullptr) {
        if (auto* pView = DYNAMIC_DOWNCAST(CView, pPage)) {
            if (CFrameWnd* pFrame = GetTopLevelFrame())
                pFrame->SetActiveView(pView);
        } else {
            ::SetFocus(pPage->GetSafeHwnd());
        }
    }
    if (GetButton(kClose).GetSafeHwnd() != nullptr)
        GetButton(kClose).EnableWindow(TRUE);
    // Listeners are told last, when the page, layout and focus are already in their new state.
    FireChangeActiveTab(iTab);
    return TRUE;
}

void CQXVPTabWnd::SelectNeighbourTab(int nStep) {
    const int nCount = GetTabsNum();
    for (int n = 1; n < nCount; ++n) {
        // The remainder of a negative number is negative in C++, so the count is added before a
        // second remainder. With four tabs and tab 0 active, a step of -1 gives -1, then 3. Hidden
        // tabs are passed over, and the loop ends before coming back to the active tab.
        const int i = ((m_iActiveTab + nStep * n) % nCount + nCount) % nCount;
        if (TabAt(i)->m_bVisible) {
            SetActiveTab(i);
            // The page is fetched again because SetActiveTab may have been refused; the focus then
            // goes to the page that stayed active.
            if (CWnd* pPage = GetActiveWnd(); pPage != nullptr && pPage->GetSafeHwnd() != nullptr)
                ::SetFocus(pPage->GetSafeHwnd());
            return;
        }
    }
}

BOOL CQXVPTabWnd::PreTranslateMessage(MSG* pMsg) {
    if (m_ToolTip.GetSafeHwnd() != nullptr && pMsg->message >= WM_MOUSEFIRST && pMsg->message <= WM_MOUSELAST)
        m_ToolTip.RelayEvent(pMsg);
    // Ctrl+Page Up and Ctrl+Page Down are consumed here even if no other visible tab exists, so
    // the page does not see them.
    if (pMsg->message == WM_KEYDOWN && m_iActiveTab != -1 && (::GetKeyState(VK_CONTROL) & 0x8000) &&
        (pMsg->wParam == VK_PRIOR || pMsg->wParam == VK_NEXT)) {
        SelectNeighbourTab(pMsg->wParam == VK_PRIOR ? -1 : 1);
        return TRUE;
    }
    return CQXVPBaseTabWnd::PreTranslateMessage(pMsg);
}

// ---- Buttons ----

BOOL CQXVPTabWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT nID = LOWORD(wParam);
    // Menu commands have no window handle in lParam, and another control could share an id, so the
    // sender must be the button itself. The range is tested first, since GetButton is asked for
    // ids inside it.
    if (lParam == 0 || nID < kScrollLeft || nID > kClose ||
        reinterpret_cast<HWND>(lParam) != GetButton(nID).GetSafeHwnd())
        return CQXVPBaseTabWnd::OnCommand(wParam, lParam);
    if (nID == kClose) {
        // The page is asked to close by message, so it can decline; the tab itself is not removed
        // here.
        if (CWnd* pPage = GetActiveWnd(); pPage != nullptr && pPage->GetSafeHwnd() != nullptr)
            pPage->SendMessage(WM_CLOSE);
        return TRUE;
    }
    if (nID == kScrollRight && m_bTabDocumentsMenu) {
        // The menu drops from the button's lower corner on the strip's side.
        CQXVTabButton& button = GetButton(kScrollRight);
        CRect rectButton;
        button.GetWindowRect(rectButton);
        const BOOL bRTL = (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
        button.SetPushed(TRUE);
        ShowTabsMenu(bRTL ? rectButton.right : rectButton.left, rectButton.bottom);
        // The button's window may be gone once the menu returns, and SetPushed would then
        // invalidate a null handle, which repaints every window.
        if (button.GetSafeHwnd() != nullptr)
            button.SetPushed(FALSE);
        return TRUE;
    }
    ScrollBy(nID);
    return TRUE;
}

void CQXVPTabWnd::ScrollBy(UINT nButton) {
    const int nOldOffset = m_nTabsHorzOffset;
    if (IsOverlapping()) {
        // The part of a tab that does not count as scrolled: in a strip 25 pixels high it is 20,
        // so a tab 120 wide moves the strip by 100.
        const int w = m_rectTabsArea.Height() - 5;
        if (nButton == kScrollLeft && m_nFirstVisibleTab > 0) {
            // Stepping back first means the same tab's width is subtracted that scrolling right
            // had added, so the two directions cancel out.
            --m_nFirstVisibleTab;
            m_nTabsHorzOffset -= TabAt(m_nFirstVisibleTab)->m_rect.Width() - w;
        } else if (nButton == kScrollRight && m_nFirstVisibleTab < GetTabsNum() - 1) {
            m_nTabsHorzOffset += TabAt(m_nFirstVisibleTab)->m_rect.Width() - w;
            ++m_nFirstVisibleTab;
        }
    } else if (nButton == kScrollLeft) {
        m_nTabsHorzOffset -= docking::kScrollStep;
    } else if (nButton == kScrollRight) {
        m_nTabsHorzOffset += docking::kScrollStep;
    } else if (nButton == kScrollFirst) {
        m_nTabsHorzOffset = 0;
    } else if (nButton == kScrollLast) {
        m_nTabsHorzOffset = m_nTabsHorzOffsetMax;
    }
    // Overlapping tabs scroll by whole tabs, which may take the strip past the pixel maximum: the
    // first shown tab and the offset must stay together.
    m_nTabsHorzOffset = IsOverlapping() ? std::max(m_nTabsHorzOffset, 0)
                                        : std::clamp(m_nTabsHorzOffset, 0, std::max(m_nTabsHorzOffsetMax, 0));
    // At either end nothing changes, so the repeats of a held button cause no layout or painting.
    if (m_nTabsHorzOffset != nOldOffset) {
        // The tabs are placed again for the new offset before the scroll state is adjusted to
        // them.
        CalcTabsWidth();
        AdjustTabsScroll();
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
        // Paints at once, so each step of a held button shows.
        UpdateWindow();
    }
}

// ---- Mouse additions ----

void CQXVPTabWnd::OnLButtonDown(UINT nFlags, CPoint point) {
    // The resize area and the splitter come before the tabs, and a press they take goes no
    // further.
    if (m_rectResize.PtInRect(point) && StartResizeTracking(point))
        return;
    if (m_rectSplitter.PtInRect(point)) {
        m_bResizingScrollBar = TRUE;
        ::SetCapture(m_hWnd);
        return;
    }
    m_bMDITabMoved = FALSE;
    if (IsMDITabGroup()) {
        CPoint ptTab = point;
        if (m_iActiveTab >= 0 && GetTabFromPoint(ptTab) == m_iActiveTab)
            ActivateMDITab();
    }
    CQXVPBaseTabWnd::OnLButtonDown(nFlags, point);
    // If the base class took the press as the start of a tab drag, the parent must not get it as
    // well.
    if (m_bTabDrag)
        return;
    // The parent expects its own client coordinates, so the point is converted before the press is
    // sent on.
    if (CWnd* pTarget = FindTargetWnd(point); pTarget != nullptr && pTarget->GetSafeHwnd() != nullptr) {
        CPoint ptTarget = point;
        ::MapWindowPoints(m_hWnd, pTarget->GetSafeHwnd(), &ptTarget, 1);
        pTarget->SendMessage(WM_LBUTTONDOWN, nFlags, MAKELPARAM(ptTarget.x, ptTarget.y));
    }
}

void CQXVPTabWnd::OnLButtonDblClk(UINT nFlags, CPoint point) {
    // Unlike a single press, a double-click meant for the parent skips the base class.
    if (CWnd* pTarget = FindTargetWnd(point); pTarget != nullptr && pTarget->GetSafeHwnd() != nullptr) {
        CPoint ptTarget = point;
        ::MapWindowPoints(m_hWnd, pTarget->GetSafeHwnd(), &ptTarget, 1);
        pTarget->SendMessage(WM_LBUTTONDBLCLK, nFlags, MAKELPARAM(ptTarget.x, ptTarget.y));
        return;
    }
    CQXVPBaseTabWnd::OnLButtonDblClk(nFlags, point);
}

void CQXVPTabWnd::OnMouseMove(UINT nFlags, CPoint point) {
    // At most one mode uses a move: resizing the window, sizing the scroll bar or dragging an MDI
    // tab. Only the remaining moves reach the base class.
    if (m_bTracking) {
        // TrackResize takes screen coordinates, whereas ResizeScrollBarTo works with the client
        // point.
        ClientToScreen(&point);
        TrackResize(point);
        return;
    }
    if (m_bResizingScrollBar) {
        ResizeScrollBarTo(point);
        return;
    }
    if (MDITabDragMove(point))
        return;
    if (!m_bFlat) {
        // The look is asked on every move, as it can change while the window lives. A forced
        // highlight applies to all styles that are not flat, a ban to style 4 alone.
        if (VisualManagerInstance()->IsHighlightTabsForced())
            m_bHighLightTabs = TRUE;
        else if (m_bStyle4 && !VisualManagerInstance()->IsHighlightTabsAllowed())
            m_bHighLightTabs = FALSE;
    }
    CQXVPBaseTabWnd::OnMouseMove(nFlags, point);
}

void CQXVPTabWnd::OnSetFocus(CWnd* pOldWnd) {
    CWnd::OnSetFocus(pOldWnd);
    // The tab window hands the focus on to its page and keeps it only when there is no page
    // window.
    if (CWnd* pPage = GetActiveWnd(); pPage != nullptr && pPage->GetSafeHwnd() != nullptr)
        ::SetFocus(pPage->GetSafeHwnd());
}

void CQXVPTabWnd::OnSize(UINT nType, int cx, int cy) {
    CWnd::OnSize(nType, cx, cy);
    // The shared bar's width depends on the client width, so it is renewed before the layout uses
    // it.
    SetScrollBarWidthFor(cx);
    if (IsOverlapping()) {
        // Offset and first shown tab describe one position in the overlapping styles and are reset
        // together. EnsureVisible then scrolls the active tab back into view, which needs the tab
        // rectangles of the new layout.
        m_nTabsHorzOffset = 0;
        m_nFirstVisibleTab = 0;
        RecalcLayout();
        EnsureVisible(m_iActiveTab);
    } else {
        RecalcLayout();
    }
}
