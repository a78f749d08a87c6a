// The popup menu on the screen besides its items: its border and drop shadow, the logo and tear-off
// strips, the scroll strips of a menu taller than the work area and scrolling through them, with the
// mouse and as keys move the hot item.

#include "ui/toolbars/PopupMenu.h"

#include "platform/afx/PaintDC.h"
#include "platform/afx/WindowDC.h"
#include "platform/gdi/DC.h"
#include "platform/user/MouseApi.h"
#include "platform/user/PaintApi.h"
#include "platform/user/WindowApi.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/LookDrawing.h"
#include "ui/foundation/VisualManager.h"
#include "ui/toolbars/PopupMenuMath.h"
#include "ui/toolbars/ToolbarMenuButton.h"

#include <vector>

namespace {

constexpr int kMenuFrameMargin = 2;
// Automatic scrolling moves by one item a tick, so this period sets its speed at about twelve
// items a second.
constexpr UINT kAutoScrollMs = 80;
// The glyphs of the scroll strips.
constexpr int kGlyphScrollUp = 7;
constexpr int kGlyphScrollDown = 0;

} // namespace

// ---- Geometry ----

CRect CQXVPPopupMenu::MenuRect() const {
    // The client area without the band kept for the shadow. Customize mode draws no shadow, so
    // nothing is taken off there; DrawMenu tests the same condition, and the two must agree.
    CRect rect;
    GetClientRect(rect);
    if (m_iShadowSize > 0 && !CQXVPToolBar::IsCustomizeMode()) {
        if ((GetExStyle() & WS_EX_LAYOUTRTL) != 0)
            rect.left += m_iShadowSize;
        else
            rect.right -= m_iShadowSize;
        rect.bottom -= m_iShadowSize;
    }
    return rect;
}

// Layout and painting both take their rectangles from here, so the item bar, the logo and the
// tear-off strip cannot overlap.
popupmenu::MenuParts CQXVPPopupMenu::MenuParts() const {
    CRect rect = MenuRect();
    rect.DeflateRect(kMenuFrameMargin, kMenuFrameMargin);
    return popupmenu::SplitMenuArea(rect, m_iLogoWidth, m_nLogoLocation, CanTearOff());
}

BOOL CQXVPPopupMenu::CanScrollUp() const {
    return m_wndMenuBar.GetOffset() > 0;
}

// Compares the last button with the bar's client area, so the answer holds only after
// AdjustLocations has run for the current size and offset.
BOOL CQXVPPopupMenu::CanScrollDown() const {
    const int nCount = m_wndMenuBar.GetCount();
    if (nCount == 0 || m_wndMenuBar.GetSafeHwnd() == nullptr)
        return FALSE;
    CRect rectBar;
    m_wndMenuBar.GetClientRect(rectBar);
    return m_wndMenuBar.GetButton(nCount - 1)->Rect().bottom > rectBar.bottom;
}

// Decides which scroll strips are needed and gives the item bar the remaining room. It has to run
// after each change of the offset, because both strips depend on it.
void CQXVPPopupMenu::UpdateScrollButtons() {
    if (GetSafeHwnd() == nullptr || GetMenuBar()->GetSafeHwnd() == nullptr)
        return;
    CRect rect = MenuParts().items;
    m_iScrollBtnHeight = qxvlook::GlyphSize().cy + 2 * VisualManagerInstance()->GetMenuGlyphMargin();
    // The old strips are remembered so that the places they leave are repainted as well as the new
    // ones.
    const CRect rectOldUp = m_rectScrollUp;
    const CRect rectOldDown = m_rectScrollDn;
    m_rectScrollUp.SetRectEmpty();
    m_rectScrollDn.SetRectEmpty();
    if (m_bScrollable) {
        // The up strip depends on the offset alone, so it can be settled before any layout. It
        // takes its height from the bar, which may push the last item out and so call for the down
        // strip.
        if (CanScrollUp()) {
            m_rectScrollUp = CRect(rect.left, rect.top, rect.right, rect.top + m_iScrollBtnHeight);
            rect.top += m_iScrollBtnHeight;
        }
        // Whether the last item fits depends on the room left: lay the bar out without the down strip
        // first.
        GetMenuBar()->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
        // Moves the buttons to their places for this size and offset; without it CanScrollDown
        // would judge by the previous layout.
        GetMenuBar()->AdjustLocations();
        if (CanScrollDown()) {
            m_rectScrollDn = CRect(rect.left, rect.bottom - m_iScrollBtnHeight, rect.right, rect.bottom);
            rect.bottom -= m_iScrollBtnHeight;
        }
    } else if (m_iScrollMode != 0) {
        // A menu that no longer scrolls has no strip to hold the pointer, so a scroll still under
        // way ends here.
        KillTimer(kTimerAutoScroll);
        m_iScrollMode = 0;
    }
    // A bar still hidden by the animation is shown by its last step, not painted now.
    GetMenuBar()->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                               SWP_NOZORDER | SWP_NOACTIVATE | (m_bAnimationIsDone ? 0 : SWP_NOREDRAW));
    GetMenuBar()->AdjustLocations();
    // ScrollHotItemIntoView uses this height as the visible part, so it must be the final one,
    // with both strips taken off.
    m_nMenuBarHeight = rect.Height();
    if (rectOldUp != m_rectScrollUp || rectOldDown != m_rectScrollDn) {
        ::InvalidateRect(m_hWnd, rectOldUp, TRUE);
        ::InvalidateRect(m_hWnd, rectOldDown, TRUE);
        ::InvalidateRect(m_hWnd, m_rectScrollUp, TRUE);
        ::InvalidateRect(m_hWnd, m_rectScrollDn, TRUE);
        UpdateWindow();
    }
}

// ---- Painting ----

void CQXVPPopupMenu::OnPaint() {
    CPaintDC dc(this);
    if (m_bAnimationIsDone || CQXVPToolBar::IsCustomizeMode())
        DrawMenu(&dc);
    else
        DrawAnimation(&dc);
}

// Paints from the back to the front: shadow, border, logo, tear-off strip and scroll strips. The
// items are not drawn here, as the bar is a window of its own.
void CQXVPPopupMenu::DrawMenu(CDC* pDC) {
    CQXVPVisualManager* pLook = VisualManagerInstance();
    const QXVGlobalData& data = GlobalDataInstance();
    CRect rect = MenuRect();
    const BOOL bRTL = (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    if (m_iShadowSize > 0 && !CQXVPToolBar::IsCustomizeMode()) {
        // The shadow darkens what the screen showed beneath the popup before it appeared.
        if (m_bmpShadowRight.GetSafeHandle() == nullptr && m_bmpBeneath.GetSafeHandle() != nullptr) {
            // Without a shadow bitmap yet, the captured pixels are first copied into the side and
            // bottom bands, so that the shadow is laid over a fresh background and not over an
            // earlier shadow. If the capture failed there is no bitmap, and the copy is skipped.
            CDC dcBeneath;
            dcBeneath.CreateCompatibleDC(pDC);
            CBitmap* pOld = dcBeneath.SelectObject(&m_bmpBeneath);
            CRect rectClient;
            GetClientRect(rectClient);
            pDC->BitBlt(bRTL ? 0 : rect.right, 0, m_iShadowSize, rectClient.Height(), &dcBeneath,
                        bRTL ? 0 : rect.right, 0, SRCCOPY);
            pDC->BitBlt(0, rect.bottom, rectClient.Width(), m_iShadowSize, &dcBeneath, 0, rect.bottom,
                        SRCCOPY);
            // A bitmap can be selected into only one device context at a time, so it is released
            // before this one goes away.
            dcBeneath.SelectObject(pOld);
        }
        // For a popup opened from a toolbar button the button's area is handed over as an
        // exclusion, converted from the bar's coordinates through the screen to the popup's. It
        // stays empty for a submenu.
        CRect rectExclude;
        if (m_pParentBtn != nullptr && GetParentPopupMenu() == nullptr && !m_bNoShadowUnderButton) {
            if (CQXVPToolBar* pBar = GetParentToolBar()) {
                rectExclude = m_pParentBtn->Rect();
                rectExclude.right--;
                rectExclude.bottom--;
                pBar->ClientToScreen(rectExclude);
                ScreenToClient(rectExclude);
            }
        }
        pLook->OnDrawMenuShadow(pDC, rect, rectExclude, m_iShadowSize, 100, 65, &m_bmpShadowBottom,
                                &m_bmpShadowRight, bRTL);
    }
    pLook->OnDrawMenuBorder(pDC, this, rect);
    const popupmenu::MenuParts parts = MenuParts();
    if (!parts.logo.IsRectEmpty()) {
        // The logo is drawn by the top-level frame, and only if it implements the site interface;
        // otherwise the strip keeps its room and just stays without a picture.
        if (auto* pSite = dynamic_cast<CQXVPPopupMenuSite*>(GetTopLevelFrame()))
            pSite->OnDrawMenuLogo(pDC, this, parts.logo);
    }
    if (!parts.tearOff.IsRectEmpty())
        pLook->OnDrawTearOffCaption(pDC, parts.tearOff, m_bIsTearOffCaptionActive);
    // An empty rectangle means the strip is not needed. The pressed edge follows the scroll mode,
    // whose sign gives the direction: negative for up, positive for down.
    const auto drawStrip = [&](const CRect& rectStrip, int iGlyph, BOOL bPressed) {
        if (rectStrip.IsRectEmpty())
            return;
        CRect rectFill = rectStrip;
        rectFill.InflateRect(0, 1);
        pDC->FillRect(rectFill, const_cast<CBrush*>(&data.brushBtnFace));
        qxvlook::DrawGlyphCentered(pDC, iGlyph, rectStrip, qxvlook::GlyphBlack);
        if (bPressed)
            pDC->Draw3dRect(rectStrip, data.colorBtnHighlight, data.colorBtnShadow);
    };
    drawStrip(m_rectScrollUp, kGlyphScrollUp, m_iScrollMode < 0);
    drawStrip(m_rectScrollDn, kGlyphScrollDown, m_iScrollMode > 0);
    m_bShown = TRUE;
}

// ---- The shadow ----

void CQXVPPopupMenu::KeepShadowInsideFrame() {
    // Drops the shadow when the popup reaches outside its top-level frame, unless shadows are
    // forced.
    if (m_iShadowSize <= 0)
        return;
    CFrameWnd* pFrame = GetTopLevelFrame();
    CRect rectFrame;
    CRect rectWindow;
    GetWindowRect(rectWindow);
    if (pFrame != nullptr && pFrame->GetSafeHwnd() != nullptr)
        pFrame->GetWindowRect(rectFrame);
    CRect rectUnion;
    rectUnion.UnionRect(rectFrame, rectWindow);
    // The union equals the frame's rectangle only when the popup lies wholly inside it. A popup
    // that sticks out by even one pixel loses its shadow.
    if (rectUnion != rectFrame && !s_bForceShadow) {
        m_iShadowSize = 0;
        // The window shrinks to the size without the shadow, since MenuRect no longer takes the
        // band off once the shadow size is 0.
        SetWindowPos(nullptr, 0, 0, m_FinalSize.cx, m_FinalSize.cy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    // The frame paints what it has pending now, so that a capture made afterwards reads current
    // pixels from it.
    if (pFrame != nullptr && pFrame->GetSafeHwnd() != nullptr)
        pFrame->UpdateWindow();
}

// Rebuilds the picture of what lies under the popup from the windows below it. The shadow bitmaps
// go first: they were made over the old background, and their absence makes DrawMenu copy the new
// one.
void CQXVPPopupMenu::CaptureBeneath() {
    DeleteShadowBitmaps();
    m_bmpBeneath.DeleteObject();
    // The shadow darkens what lies beneath, and the animation shows it around the growing menu.
    if (m_iShadowSize <= 0 && m_bAnimationIsDone)
        return;
    CRect rectWindow;
    GetWindowRect(rectWindow);
    CWindowDC dcPopup(this);
    CDC dcMem;
    if (!dcMem.CreateCompatibleDC(&dcPopup) ||
        !m_bmpBeneath.CreateCompatibleBitmap(&dcPopup, rectWindow.Width(), rectWindow.Height()))
        return;
    CBitmap* pOld = dcMem.SelectObject(&m_bmpBeneath);
    // Parts that no window covers keep the desktop's background colour.
    dcMem.FillSolidRect(CRect(CPoint(0, 0), rectWindow.Size()), ::GetSysColor(COLOR_BACKGROUND));
    // The windows below the popup, from the top down; each one's own pixels, painted bottom first, are
    // what the screen shows there. Only the popup's rectangle is read, never the whole screen.
    std::vector<HWND> beneath;
    BOOL bBelow = FALSE;
    // The desktop's first child is the topmost window and each next one lies lower, so everything
    // met before the popup itself is above it and left out.
    for (HWND hwnd = ::GetWindow(::GetDesktopWindow(), GW_CHILD); hwnd != nullptr;
         hwnd = ::GetWindow(hwnd, GW_HWNDNEXT)) {
        if (hwnd == m_hWnd) {
            bBelow = TRUE;
            continue;
        }
        CRect rectOther;
        ::GetWindowRect(hwnd, rectOther);
        CRect rectPart;
        if (bBelow && ::IsWindowVisible(hwnd) && rectPart.IntersectRect(rectOther, rectWindow))
            beneath.push_back(hwnd);
    }
    // Going backwards starts with the lowest window, so each higher one overwrites what it hides.
    for (auto it = beneath.rbegin(); it != beneath.rend(); ++it) {
        CRect rectOther;
        ::GetWindowRect(*it, rectOther);
        CRect rectPart;
        rectPart.IntersectRect(rectOther, rectWindow);
        // A window's device context starts at that window's own corner, so source and target need
        // different offsets. With the popup at (100, 100) and the other window at (40, 60),
        // reading starts at (60, 40) and lands at (0, 0).
        const HDC hdcOther = ::GetWindowDC(*it);
        ::BitBlt(dcMem.GetSafeHdc(), rectPart.left - rectWindow.left, rectPart.top - rectWindow.top,
                 rectPart.Width(), rectPart.Height(), hdcOther, rectPart.left - rectOther.left,
                 rectPart.top - rectOther.top, SRCCOPY);
        ::ReleaseDC(*it, hdcOther);
    }
    dcMem.SelectObject(pOld);
}

void CQXVPPopupMenu::DeleteShadowBitmaps() {
    m_bmpShadowRight.DeleteObject();
    m_bmpShadowBottom.DeleteObject();
}

// Refreshes the shadow after the screen beneath changed. With a rectangle given, nothing happens
// unless it meets one of the shadow bands; null refreshes in any case.
void CQXVPPopupMenu::UpdateShadow(LPRECT lprectScreen) {
    if (m_iShadowSize <= 0 || GetSafeHwnd() == nullptr)
        return;
    const CRect rectMenu = MenuRect();
    CRect rectClient;
    GetClientRect(rectClient);
    CRect rectRight(rectMenu.right, rectClient.top, rectClient.right, rectClient.bottom);
    CRect rectBottom(rectClient.left, rectMenu.bottom, rectClient.right, rectClient.bottom);
    ClientToScreen(rectRight);
    ClientToScreen(rectBottom);
    if (lprectScreen != nullptr) {
        CRect rectMeet;
        if (!rectMeet.IntersectRect(rectRight, lprectScreen) &&
            !rectMeet.IntersectRect(rectBottom, lprectScreen))
            return;
    }
    // The capture must come before the repaint, because DrawMenu takes the background from it.
    CaptureBeneath();
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    UpdateWindow();
}

// Starts at the active popup and follows the parents up to the first menu, skipping popups without
// a visible window.
void CQXVPPopupMenu::UpdateAllShadows(LPRECT lprectScreen) {
    for (CQXVPPopupMenu* pPopup = s_pActivePopupMenu; pPopup != nullptr;
         pPopup = pPopup->GetParentPopupMenu()) {
        if (pPopup->GetSafeHwnd() != nullptr && pPopup->IsWindowVisible())
            pPopup->UpdateShadow(lprectScreen);
    }
}

// ---- Scrolling ----

void CQXVPPopupMenu::OnMouseMove(UINT nFlags, CPoint point) {
    // Tear-off tracking comes first and may use up the move, in which case no scrolling starts.
    CMiniFrameWnd::OnMouseMove(nFlags, point);
    if (TrackTearOff(point))
        return;
    // While a scroll is running its timer is left alone; setting it again on each mouse move would
    // restart the period and could hold back the next step.
    if (!m_bScrollable || m_iScrollMode != 0)
        return;
    if (m_rectScrollUp.PtInRect(point) && CanScrollUp())
        StartAutoScroll(-1);
    else if (m_rectScrollDn.PtInRect(point) && CanScrollDown())
        StartAutoScroll(1);
}

// The mode is set before the repaint, because it is what makes DrawMenu show the strip pressed.
// The first item moves only when the timer fires.
void CQXVPPopupMenu::StartAutoScroll(int iDirection) {
    m_iScrollMode = iDirection;
    ::InvalidateRect(m_hWnd, iDirection < 0 ? m_rectScrollUp : m_rectScrollDn, TRUE);
    UpdateWindow();
    SetTimer(kTimerAutoScroll, kAutoScrollMs, nullptr);
}

void CQXVPPopupMenu::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent == kTimerAutoScroll) {
        StepAutoScroll();
        return;
    }
    if (nIDEvent == kTimerAnimation) {
        StepAnimation();
        return;
    }
    CMiniFrameWnd::OnTimer(nIDEvent);
}

// One tick of automatic scrolling. It goes on while the pointer stays on the active strip and
// items remain in that direction, and otherwise stops the timer.
void CQXVPPopupMenu::StepAutoScroll() {
    // Open submenus are closed first, since the items they belong to are about to move.
    for (int i = 0; i < m_wndMenuBar.GetCount(); ++i) {
        if (auto* pButton = DYNAMIC_DOWNCAST(CQXVPToolbarMenuButton, m_wndMenuBar.GetButton(i));
            pButton != nullptr && pButton->IsDroppedDown())
            pButton->OnCancelMode();
    }
    // The pointer is read afresh at each tick, so leaving the strip is noticed even if this window
    // receives no further mouse move.
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    const CRect rectActive = m_iScrollMode < 0 ? m_rectScrollUp : m_rectScrollDn;
    const BOOL bCanGo = m_iScrollMode < 0 ? CanScrollUp() : CanScrollDown();
    if (rectActive.PtInRect(point) && bCanGo) {
        m_wndMenuBar.SetOffset(m_wndMenuBar.GetOffset() + m_iScrollMode);
        // This moves the strips to fit the new offset and repaints the popup only if they changed,
        // so the bar is invalidated separately.
        UpdateScrollButtons();
        ::InvalidateRect(m_wndMenuBar.GetSafeHwnd(), nullptr, TRUE);
        m_wndMenuBar.UpdateWindow();
        // Asked again because the step may have reached the end; then the scroll stops now and not
        // a tick later.
        if (m_iScrollMode < 0 ? CanScrollUp() : CanScrollDown())
            return;
    }
    KillTimer(kTimerAutoScroll);
    m_iScrollMode = 0;
    ::InvalidateRect(m_hWnd, m_rectScrollUp, TRUE);
    ::InvalidateRect(m_hWnd, m_rectScrollDn, TRUE);
    UpdateWindow();
}

// Brings the highlighted item into view by changing the offset. With no item highlighted nothing
// moves.
void CQXVPPopupMenu::ScrollHotItemIntoView() {
    const CQXVPToolbarButton* pHot = m_wndMenuBar.GetButton(m_wndMenuBar.GetHighlightedButton());
    if (pHot == nullptr)
        return;
    CRect rectWindow;
    GetWindowRect(rectWindow);
    const int iFirst = popupmenu::FirstItemToShow(
        m_wndMenuBar.GetOffset(), pHot->Rect().top, pHot->Rect().bottom, m_nMenuBarHeight,
        m_wndMenuBar.GetRowHeight(), m_wndMenuBar.GetCount(), rectWindow.Height());
    // An unchanged offset means the item is already in view or the limit is reached, so the layout
    // and the repaint are spared.
    if (iFirst == m_wndMenuBar.GetOffset())
        return;
    m_wndMenuBar.SetOffset(iFirst);
    UpdateScrollButtons();
    ::InvalidateRect(m_wndMenuBar.GetSafeHwnd(), nullptr, TRUE);
    m_wndMenuBar.UpdateWindow();
}
