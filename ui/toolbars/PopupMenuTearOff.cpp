// Tearing a menu off: the strip at the top of a popup whose menu may be torn off, pressed and dragged
// away, turns the menu into a floating toolbar of the framework frame that follows the mouse until the
// button is released. Tearing the same menu off again brings back the toolbar made the first time.

#include "ui/toolbars/PopupMenu.h"

#include "platform/afx/BarStyles.h"
#include "platform/controls/ToolTipTypes.h"
#include "platform/gdi/SystemImages.h"
#include "platform/user/Capture.h"
#include "platform/user/MenuApi.h"
#include "ui/docking/MiniFrameWnd.h"
#include "ui/foundation/GlobalData.h"
#include "ui/frames/FrameWnd.h"
#include "ui/toolbars/TearOffIdManager.h"
#include "ui/toolbars/ToolbarMenuButton.h"

#include <memory>

namespace {

// The torn-off toolbar's window: child, visible, gripper, aligned at the top, with a bottom border.
constexpr DWORD kTearOffBarStyle = 0x50402808;
// "Drag to make this menu float"
constexpr UINT kIdsTearOffTip = 16028;
constexpr UINT_PTR kTearOffToolId = 1;

// A toolbar button shows no accelerator: the text up to its tab.
CString TextBeforeTab(const CString& strText) {
    const int iTab = strText.Find(L'\t');
    return iTab < 0 ? strText : strText.Left(iTab);
}

// Takes the bar out of the frame's list of torn-off bars and away.
void DiscardTearOffBar(CQXVPFrameWnd* pFrame, CQXVPControlBar* pBar) {
    pFrame->GetFrameImpl().RemoveTearOffBar(pBar);
    if (CQXVPMiniFrameWnd* pMiniFrame = pBar->GetParentMiniFrame(TRUE))
        pMiniFrame->RemoveControlBar(pBar);
    pBar->DestroyWindow();
    delete pBar;
}

} // namespace

// ---- The strip ----

BOOL CQXVPPopupMenu::CanTearOff() const {
    // Only a framework frame keeps torn-off bars: elsewhere the menu shows no strip.
    return m_pParentBtn != nullptr && m_pParentBtn->IsTearOffMenu() && !CQXVPToolBar::IsCustomizeMode() &&
           DYNAMIC_DOWNCAST(CQXVPFrameWnd, GetTopLevelFrame()) != nullptr;
}

void CQXVPPopupMenu::UpdateTearOffTip() {
    const CRect rectStrip = MenuParts().tearOff;
    if (rectStrip.IsRectEmpty() || CQXVPToolBar::IsCustomizeMode())
        return;
    if (m_wndToolTip.GetSafeHwnd() == nullptr) {
        if (!m_wndToolTip.Create(this))
            return;
        CString strTip;
        strTip.LoadString(kIdsTearOffTip);
        m_wndToolTip.AddTool(this, strTip, rectStrip, kTearOffToolId);
        m_wndToolTip.Activate(TRUE);
        if (GlobalDataInstance().maxTipWidth > 0)
            m_wndToolTip.SetMaxTipWidth(GlobalDataInstance().maxTipWidth);
        return;
    }
    m_wndToolTip.SetToolRect(this, kTearOffToolId, rectStrip);
}

BOOL CQXVPPopupMenu::PreTranslateMessage(MSG* pMsg) {
    if (m_wndToolTip.GetSafeHwnd() != nullptr && pMsg->message >= WM_MOUSEFIRST &&
        pMsg->message <= WM_MOUSELAST)
        m_wndToolTip.RelayEvent(pMsg);
    return CMiniFrameWnd::PreTranslateMessage(pMsg);
}

BOOL CQXVPPopupMenu::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    const auto* pHeader = reinterpret_cast<const NMHDR*>(lParam);
    if (pHeader != nullptr && pHeader->hwndFrom == m_wndToolTip.GetSafeHwnd()) {
        // The strip is lit while its tip shows, and while it is pressed.
        if (pHeader->code == TTN_SHOW)
            SetTearOffHighlight(TRUE);
        else if (pHeader->code == TTN_POP && !m_bTearOffTracking)
            SetTearOffHighlight(FALSE);
    }
    return CMiniFrameWnd::OnNotify(wParam, lParam, pResult);
}

void CQXVPPopupMenu::SetTearOffHighlight(BOOL bActive) {
    if (m_bIsTearOffCaptionActive == bActive)
        return;
    m_bIsTearOffCaptionActive = bActive;
    ::InvalidateRect(m_hWnd, MenuParts().tearOff, TRUE);
    UpdateWindow();
}

void CQXVPPopupMenu::OnLButtonDown(UINT nFlags, CPoint point) {
    if (!CQXVPToolBar::IsCustomizeMode() && MenuParts().tearOff.PtInRect(point)) {
        m_bTearOffTracking = TRUE;
        SetTearOffHighlight(TRUE);
        ::SetCapture(m_hWnd);
        return;
    }
    CMiniFrameWnd::OnLButtonDown(nFlags, point);
}

void CQXVPPopupMenu::OnLButtonUp(UINT nFlags, CPoint point) {
    if (m_bTearOffTracking) {
        m_bTearOffTracking = FALSE;
        ::ReleaseCapture();
        SetTearOffHighlight(FALSE);
        return;
    }
    CMiniFrameWnd::OnLButtonUp(nFlags, point);
}

BOOL CQXVPPopupMenu::TrackTearOff(CPoint point) {
    if (!m_bTearOffTracking || MenuParts().tearOff.PtInRect(point))
        return FALSE;
    m_bTearOffTracking = FALSE;
    ::ReleaseCapture();
    SetTearOffHighlight(FALSE);
    ClientToScreen(&point);
    TearOff(point);
    return TRUE;
}

BOOL CQXVPPopupMenu::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    CPoint point;
    ::GetCursorPos(&point);
    if (!CQXVPToolBar::IsCustomizeMode() && HitTest(point) == kHitTearOff) {
        static const HCURSOR hSizeAll = ::LoadCursorW(nullptr, IDC_SIZEALL);
        ::SetCursor(hSizeAll);
        return TRUE;
    }
    return CMiniFrameWnd::OnSetCursor(pWnd, nHitTest, message);
}

// ---- The toolbar ----

BOOL CQXVPPopupMenu::TearOff(CPoint point) {
    if (m_pParentBtn == nullptr || !m_pParentBtn->IsTearOffMenu())
        return FALSE;
    const UINT uiID = m_pParentBtn->GetTearOffBarID();
    auto* pFrame = DYNAMIC_DOWNCAST(CQXVPFrameWnd, GetTopLevelFrame());
    if (pFrame == nullptr)
        return FALSE;
    auto* pBar = DYNAMIC_DOWNCAST(CQXVPControlBar, pFrame->GetControlBar(uiID));
    if (pBar == nullptr) {
        CString strName = m_pParentBtn->m_strText;
        strName.Remove(L'&');
        pBar = CreateTearOffBar(pFrame, uiID, strName);
        if (pBar == nullptr)
            return FALSE;
        pFrame->GetFrameImpl().AddTearOffBar(pBar);
    } else {
        pBar->ShowControlBar(TRUE, FALSE, FALSE);
    }
    if (!pFrame->OnTearOffMenu(this, pBar)) {
        DiscardTearOffBar(pFrame, pBar);
        return FALSE;
    }
    const CRect rectFloat(point, pBar->CalcSize(FALSE));
    if (CQXVPMiniFrameWnd* pMiniFrame = pBar->GetParentMiniFrame(TRUE);
        pMiniFrame != nullptr && pBar->IsFloating())
        pMiniFrame->SetWindowPos(nullptr, point.x, point.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    else
        pBar->FloatControlBar(rectFloat);
    pFrame->RecalcLayout();
    CQXVPMiniFrameWnd* pMiniFrame = pBar->GetParentMiniFrame(TRUE);
    // The drag closes this popup when the menu is torn off: nothing of it is touched afterwards.
    return pMiniFrame != nullptr && pMiniFrame->MoveTearOffFrame(this);
}

CQXVPToolBar* CQXVPPopupMenu::CreateTearOffBar(CFrameWnd* pWndMain, UINT uiID, LPCTSTR lpszName) {
    if (m_hMenu == nullptr || !::IsMenu(m_hMenu) || pWndMain == nullptr)
        return nullptr;
    auto pBar = std::make_unique<CQXVPToolBar>();
    if (!pBar->Create(pWndMain, kTearOffBarStyle, uiID))
        return nullptr;
    pBar->SetWindowText(lpszName);
    const int nCount = ::GetMenuItemCount(m_hMenu);
    for (int i = 0; i < nCount; ++i) {
        const UINT uiState = ::GetMenuState(m_hMenu, static_cast<UINT>(i), MF_BYPOSITION);
        if ((uiState & MF_SEPARATOR) != 0) {
            if (i < nCount - 1)
                pBar->InsertSeparator();
            continue;
        }
        UINT uiTearOffID = 0;
        const CString strText = TextBeforeTab(QXVMenuItemText(m_hMenu, i, &uiTearOffID));
        CQXVPToolbarButton* pButton = nullptr;
        if (HMENU hSubMenu = ::GetSubMenu(m_hMenu, i)) {
            auto* pMenuButton = new CQXVPToolbarMenuButton(static_cast<UINT>(-1), hSubMenu, -1, strText);
            pMenuButton->SetTearOff(uiTearOffID);
            pButton = pMenuButton;
        } else {
            const UINT uiCmd = ::GetMenuItemID(m_hMenu, i);
            if (IsStandardCommand(uiCmd))
                continue;
            pButton = new CQXVPToolbarButton(uiCmd, -1, strText);
        }
        pButton->m_bText = TRUE;
        pButton->m_bImage = FALSE;
        if (pBar->InsertButton(pButton) < 0)
            delete pButton;
    }
    pBar->SetBarStyle(pBar->GetBarStyle() | CBRS_SIZE_DYNAMIC | CBRS_TOOLTIPS | CBRS_FLYBY);
    pBar->EnableDocking(CBRS_ALIGN_ANY);
    return pBar.release();
}
