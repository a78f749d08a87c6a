// The menu bar's MDI side: the maximised document window's system-menu icon and its minimise,
// restore and close buttons, and the help combo box at the bar's right end.

#include "ui/toolbars/MenuBar.h"

#include "platform/afx/MDIChildWnd.h"
#include "platform/afx/MDIFrameWnd.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Image.h"
#include "platform/user/MenuApi.h"
#include "platform/user/MenuBar.h"
#include "platform/user/SystemApi.h"
#include "platform/user/WindowApi.h"
#include "ui/toolbars/CustomizeButton.h"
#include "ui/toolbars/HelpComboBoxButton.h"
#include "ui/toolbars/ToolbarMenuButtonsButton.h"
#include "ui/toolbars/ToolbarSystemMenuButton.h"

#include <memory>

namespace {

// Whether the system menu offers an enabled Close: a menu that cannot be read offers none.
BOOL OffersClose(HMENU hSysMenu) {
    if (hSysMenu == nullptr || !::IsMenu(hSysMenu))
        return FALSE;
    const UINT uiState = ::GetMenuState(hSysMenu, SC_CLOSE, MF_BYCOMMAND);
    return uiState != static_cast<UINT>(-1) && (uiState & (MF_GRAYED | MF_DISABLED)) == 0;
}

HICON SmallIconOf(HWND hWnd) {
    if (const auto hIcon = reinterpret_cast<HICON>(::SendMessageW(hWnd, WM_GETICON, ICON_SMALL, 0)))
        return hIcon;
    if (const auto hIcon = reinterpret_cast<HICON>(::GetClassLongPtrW(hWnd, GCLP_HICONSM)))
        return hIcon;
    // A class registered with its large icon only: drawn at the menu size, it serves.
    return reinterpret_cast<HICON>(::GetClassLongPtrW(hWnd, GCLP_HICON));
}

// The document's buttons are the bar's last, before the chevron when the bar has one.
int LastMDIButtonIndex(const CQXVPMenuBar& bar) {
    return bar.GetCount() - 1 - (bar.GetCustomizeButton() != nullptr ? 1 : 0);
}

// Once the document's buttons came or went: the bar places its buttons, then the frame lays out
// its bars around the bar's new size, and the bar is painted anew.
void LayOutAfterMDIButtons(CQXVPMenuBar& bar, CFrameWnd* pParentFrame) {
    bar.RecalcLayout();
    if (pParentFrame != nullptr)
        pParentFrame->RecalcLayout();
    ::InvalidateRect(bar.GetSafeHwnd(), nullptr, TRUE);
}

} // namespace

void CQXVPMenuBar::MeasureMDIButtons() {
    // The caption buttons' glyph rectangle inside a menu-sized square.
    const int nSize = ::GetSystemMetrics(SM_CXMENUSIZE);
    CRect rect(0, 0, nSize, nSize);
    const HDC hDC = ::CreateCompatibleDC(nullptr);
    const HBITMAP hBitmap = ::CreateCompatibleBitmap(hDC, nSize, nSize);
    const HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
    ::DrawFrameControl(hDC, rect, DFC_CAPTION, DFCS_ADJUSTRECT);
    ::SelectObject(hDC, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hDC);
    m_nMDIChildButtonWidth = rect.Width();
    m_nMDIChildButtonHeight = rect.Height();
}

void CQXVPMenuBar::OnSettingChange(UINT uFlags, LPCTSTR lpszSection) {
    CQXVPToolBar::OnSettingChange(uFlags, lpszSection);
    MeasureMDIButtons();
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

CQXVPToolbarSystemMenuButton* CQXVPMenuBar::GetSystemMenuButton() const {
    return m_bMaximizeMode && GetCount() > 0 ? DYNAMIC_DOWNCAST(CQXVPToolbarSystemMenuButton, GetButton(0))
                                             : nullptr;
}

void CQXVPMenuBar::EnableHelpCombobox(UINT uiID, LPCTSTR lpszPrompt, int nComboBoxWidth) {
    m_uiHelpComboID = uiID;
    m_nHelpComboWidth = nComboBoxWidth;
    m_strHelpComboPrompt = lpszPrompt != nullptr ? lpszPrompt : L"";
}

CHelpComboBoxButton* CQXVPMenuBar::GetHelpCombobox() const {
    if (m_uiHelpComboID == 0)
        return nullptr;
    const int iIndex = CommandToIndex(m_uiHelpComboID);
    return iIndex >= 0 ? DYNAMIC_DOWNCAST(CHelpComboBoxButton, GetButton(iIndex)) : nullptr;
}

void CQXVPMenuBar::AddMDIButtons(HMENU hSysMenu, HICON hSysIcon, DWORD dwChildStyle) {
    InsertButton(std::make_unique<CQXVPToolbarSystemMenuButton>(hSysMenu, hSysIcon), 0);
    m_hSysMenu = hSysMenu;
    m_hSysIcon = hSysIcon;
    int nAdded = 0;
    const auto add = [&](UINT uiCommand, BOOL bEnabled) {
        auto pButton = std::make_unique<CQXVPToolbarMenuButtonsButton>(uiCommand);
        if (!bEnabled)
            pButton->SetStyle(pButton->m_nStyle | TBBS_DISABLED);
        if (InsertButton(std::move(pButton)) >= 0)
            ++nAdded;
    };
    if ((dwChildStyle & WS_MINIMIZEBOX) != 0)
        add(SC_MINIMIZE, TRUE);
    if ((dwChildStyle & WS_MAXIMIZEBOX) != 0)
        add(SC_RESTORE, TRUE);
    add(SC_CLOSE, OffersClose(hSysMenu));
    m_nSystemButtonsNum = nAdded;
}

void CQXVPMenuBar::SetMaximizeMode(BOOL bMax, CWnd* pWnd, BOOL bRecalcLayout) {
    if (m_bMaximizeMode == bMax)
        return;
    if (!bMax) {
        if (GetSystemMenuButton() != nullptr)
            RemoveButton(0);
        for (int i = 0; i < m_nSystemButtonsNum && LastMDIButtonIndex(*this) >= 0; ++i)
            RemoveButton(LastMDIButtonIndex(*this));
        m_nSystemButtonsNumSaved = m_nSystemButtonsNum;
        m_nSystemButtonsNum = 0;
        m_bMaximizeMode = FALSE;
    } else {
        if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
            return;
        const HWND hChild = pWnd->GetSafeHwnd();
        const DWORD dwStyle = static_cast<DWORD>(::GetWindowLongW(hChild, GWL_STYLE));
        const HMENU hSysMenu = ::GetSystemMenu(hChild, FALSE);
        // A window without a system menu shows no buttons of its own.
        if ((dwStyle & WS_SYSMENU) == 0 || hSysMenu == nullptr || !::IsMenu(hSysMenu))
            return;
        AddMDIButtons(hSysMenu, SmallIconOf(hChild), dwStyle);
        m_bMaximizeMode = TRUE;
    }
    if (bRecalcLayout && m_hWnd != nullptr)
        LayOutAfterMDIButtons(*this, m_pParentFrame);
}

void CQXVPMenuBar::RestoreMaximizeMode(BOOL bRecalcLayout) {
    if (m_bMaximizeMode || m_hSysMenu == nullptr)
        return;
    auto* pMDIFrame = DYNAMIC_DOWNCAST(CMDIFrameWnd, m_pParentFrame);
    CMDIChildWnd* pChild = pMDIFrame != nullptr ? pMDIFrame->MDIGetActive() : nullptr;
    if (pChild == nullptr)
        return;
    // The remembered menu went with its window: the active one's serves instead.
    const HMENU hSysMenu = ::IsMenu(m_hSysMenu) ? m_hSysMenu : ::GetSystemMenu(pChild->m_hWnd, FALSE);
    AddMDIButtons(hSysMenu, m_hSysIcon, pChild->GetStyle());
    m_bMaximizeMode = TRUE;
    // The buttons that come back need their places on the bar, or no click reaches them.
    if (bRecalcLayout && m_hWnd != nullptr)
        LayOutAfterMDIButtons(*this, m_pParentFrame);
}

BOOL CQXVPMenuBar::OnSendCommand(const CQXVPToolbarButton* pButton) {
    const auto* pMDIButton =
        DYNAMIC_DOWNCAST(CQXVPToolbarMenuButtonsButton, const_cast<CQXVPToolbarButton*>(pButton));
    if (pMDIButton == nullptr)
        return FALSE;
    SendToActiveChild(pMDIButton->GetSysCommand());
    return TRUE;
}

void CQXVPMenuBar::SendToActiveChild(UINT uiSysCommand) const {
    auto* pMDIFrame = DYNAMIC_DOWNCAST(CMDIFrameWnd, m_pParentFrame);
    CMDIChildWnd* pChild = pMDIFrame != nullptr ? pMDIFrame->MDIGetActive() : nullptr;
    if (pChild == nullptr) {
        ::MessageBeep(static_cast<UINT>(-1));
        return;
    }
    // Posted: the command takes the buttons away (restore, close) while the click that sent it is
    // still being handled on one of them.
    pChild->PostMessage(WM_SYSCOMMAND, uiSysCommand);
}

void CQXVPMenuBar::AdjustLocations() {
    CQXVPToolBar::AdjustLocations();
    if (m_hWnd == nullptr)
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    const BOOL bHorz = IsHorizontal();
    int nEdge = bHorz ? rectClient.right : rectClient.bottom;
    // The chevron keeps the bar's end; the document's buttons stand just before it.
    if (const CCustomizeButton* pChevron = GetCustomizeButton();
        pChevron != nullptr && !pChevron->Rect().IsRectEmpty())
        nEdge = (bHorz ? pChevron->Rect().left : pChevron->Rect().top) - 1;
    if (m_bMaximizeMode) {
        const int iLast = LastMDIButtonIndex(*this);
        for (int i = 0; i < m_nSystemButtonsNum; ++i) {
            CQXVPToolbarButton* pButton = GetButton(iLast - i);
            if (pButton == nullptr)
                break;
            CRect rect;
            if (bHorz) {
                const int nTop = rectClient.top + (GetRowHeight() - m_nMDIChildButtonHeight) / 2 + 1;
                rect = CRect(nEdge - m_nMDIChildButtonWidth, nTop, nEdge, nTop + m_nMDIChildButtonHeight);
                nEdge = rect.left - 1;
            } else {
                const int nLeft = rectClient.left + (rectClient.Width() - m_nMDIChildButtonWidth) / 2;
                rect = CRect(nLeft, nEdge - m_nMDIChildButtonHeight, nLeft + m_nMDIChildButtonWidth, nEdge);
                nEdge = rect.top - 1;
            }
            pButton->SetRect(rect);
        }
    }
    CHelpComboBoxButton* pCombo = GetHelpCombobox();
    if (pCombo == nullptr)
        return;
    if (!bHorz) {
        pCombo->OnShow(FALSE);
        return;
    }
    CRect rectCombo = pCombo->Rect();
    rectCombo.OffsetRect(nEdge - rectCombo.right - 1, 0);
    pCombo->SetRect(rectCombo);
    pCombo->OnShow(TRUE);
}
