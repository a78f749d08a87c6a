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
#include "ui/toolbars/TearOffIdManager.h"
#include "ui/toolbars/TearOffSite.h"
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

CQXVPTearOffSite* TearOffSiteOf(CWnd* pFrame) {
    return dynamic_cast<CQXVPTearOffSite*>(pFrame);
}

// Takes the bar out of the frame's list of torn-off bars (when there is a frame), out of its
// floating frame and away.
void DiscardTearOffBar(CQXVPTearOffSite* pSite, CQXVPMiniFrameWnd* pMiniFrame, CQXVPControlBar* pBar) {
    if (pSite != nullptr)
        pSite->RemoveTearOffBar(pBar);
    if (pMiniFrame != nullptr)
        pMiniFrame->RemoveControlBar(pBar);
    pBar->DestroyWindow();
    delete pBar;
}

// The popup's button loses its open look, and the shadow beside it.
void RedrawParentButton(CQXVPToolbarMenuButton* pButton) {
    if (pButton == nullptr || pButton->GetParentWnd() == nullptr || !pButton->GetParentWnd()->GetSafeHwnd())
        return;
    CWnd* pBar = pButton->GetParentWnd();
    CRect rect = pButton->Rect();
    rect.InflateRect(4, 4);
    ::InvalidateRect(pBar->GetSafeHwnd(), rect, TRUE);
    pBar->UpdateWindow();
}

// Moves the floating frame of the bar just torn off the popup with the mouse, the popup hidden
// meanwhile. Released, the bar stays where it lies and the popup closes; cancelled, the popup shows
// again and the bar goes, and with it its frame. TRUE when the bar stays: the popup is then gone.
BOOL MoveTearOffBar(CQXVPPopupMenu* pMenuPopup, CQXVPMiniFrameWnd* pMiniFrame, CQXVPControlBar* pBar) {
    const HWND hPopup = pMenuPopup->GetSafeHwnd();
    if (hPopup != nullptr) {
        pMenuPopup->ShowWindow(SW_HIDE);
        RedrawParentButton(pMenuPopup->GetParentButton());
    }
    const CQXVPMiniFrameWnd::TearOffMove move = pMiniFrame->MoveTearOffFrame();
    if (move == CQXVPMiniFrameWnd::kTearOffNotMoved)
        return FALSE;
    const BOOL bTornOff = move == CQXVPMiniFrameWnd::kTearOffReleased;
    CWnd* pDockSite = pMiniFrame->GetDockSiteFrameWnd();
    CFrameWnd* pTopFrame = pDockSite != nullptr ? pDockSite->GetTopLevelFrame() : nullptr;
    if (::IsWindow(hPopup)) {
        if (bTornOff) {
            ::SendMessageW(hPopup, WM_CLOSE, 0, 0);
            if (pTopFrame != nullptr)
                ::SetFocus(pTopFrame->GetSafeHwnd());
        } else {
            ::ShowWindow(hPopup, SW_SHOWNOACTIVATE);
        }
    }
    if (!bTornOff)
        DiscardTearOffBar(TearOffSiteOf(pTopFrame), pMiniFrame, pBar);
    return bTornOff;
}

} // namespace

// ---- The strip ----

BOOL CQXVPPopupMenu::CanTearOff() const {
    // Only a framework frame keeps torn-off bars: elsewhere the menu shows no strip.
    return m_pParentBtn != nullptr && m_pParentBtn->IsTearOffMenu() && !CQXVPToolBar::IsCustomizeMode() &&
           TearOffSiteOf(GetTopLevelFrame()) != nullptr;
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
    CFrameWnd* pFrame = GetTopLevelFrame();
    CQXVPTearOffSite* pSite = TearOffSiteOf(pFrame);
    if (pSite == nullptr)
        return FALSE;
    auto* pBar = DYNAMIC_DOWNCAST(CQXVPControlBar, pSite->GetControlBar(uiID));
    if (pBar == nullptr) {
        CString strName = m_pParentBtn->m_strText;
        strName.Remove(L'&');
        pBar = CreateTearOffBar(pFrame, uiID, strName);
        if (pBar == nullptr)
            return FALSE;
        pSite->AddTearOffBar(pBar);
    } else {
        pBar->ShowControlBar(TRUE, FALSE, FALSE);
    }
    if (!pSite->OnTearOffMenu(this, pBar)) {
        DiscardTearOffBar(pSite, pBar->GetParentMiniFrame(TRUE), pBar);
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
    return pMiniFrame != nullptr && MoveTearOffBar(this, pMiniFrame, pBar);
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
        std::unique_ptr<CQXVPToolbarButton> pButton;
        if (HMENU hSubMenu = ::GetSubMenu(m_hMenu, i)) {
            auto pMenuButton =
                std::make_unique<CQXVPToolbarMenuButton>(static_cast<UINT>(-1), hSubMenu, -1, strText);
            pMenuButton->SetTearOff(uiTearOffID);
            pButton = std::move(pMenuButton);
        } else {
            const UINT uiCmd = ::GetMenuItemID(m_hMenu, i);
            if (IsStandardCommand(uiCmd))
                continue;
            pButton = std::make_unique<CQXVPToolbarButton>(uiCmd, -1, strText);
        }
        pButton->m_bText = TRUE;
        pButton->m_bImage = FALSE;
        pBar->InsertButton(std::move(pButton));
    }
    pBar->SetBarStyle(pBar->GetBarStyle() | CBRS_SIZE_DYNAMIC | CBRS_TOOLTIPS | CBRS_FLYBY);
    pBar->EnableDocking(CBRS_ALIGN_ANY);
    return pBar.release();
}
