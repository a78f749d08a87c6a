/*
 * Draws the button through the visual manager and runs its menu: ShowMenu sets the pushed state,
 * repaints the caption, waits for the menu to close, then clears the state and repaints.
 */
#include "ui/toolbars/CaptionMenuButton.h"

#include "platform/afx/Wnd.h"
#include "platform/user/PopupMenu.h"
#include "platform/user/WinUser.h"
#include "ui/foundation/VisualManager.h"
#include "ui/toolbars/ContextMenuManager.h"

void CQXVPCaptionMenuButton::OnDraw(CDC* pDC, BOOL bActive, BOOL, BOOL bMaximized, BOOL bDisabled) {
    if (m_bHidden)
        return;
    VisualManagerInstance()->OnDrawCaptionButton(pDC, this, bActive, FALSE, bMaximized,
                                                 bDisabled || !m_bEnabled, -1);
}

UINT CQXVPCaptionMenuButton::ShowMenu(HMENU hMenu, CWnd* pWnd) {
    CRect rectWindow;
    pWnd->GetWindowRect(rectWindow);
    // In screen coordinates: a window at (100, 50), m_ptOrg (200, 4) and a 16 x 16 button give
    // (316, 70).
    const CPoint ptAnchor = rectWindow.TopLeft() + m_ptOrg + GetSize();

    m_bPushed = TRUE;
    m_bFocused = TRUE;
    m_bMenuIsActive = TRUE;
    // Taken before the menu opens, since the window may be destroyed meanwhile; afterwards only
    // the handle is used.
    const HWND hWnd = pWnd->GetSafeHwnd();
    pWnd->SendMessage(WM_NCPAINT);

    if (m_bUseContextMenuManager && g_pContextMenuManager != nullptr) {
        m_nMenuResult = g_pContextMenuManager->TrackPopupMenu(hMenu, ptAnchor.x, ptAnchor.y, pWnd, TRUE);
    } else {
        m_nMenuResult = static_cast<UINT>(
            ::TrackPopupMenu(hMenu, TPM_NONOTIFY | TPM_RETURNCMD, ptAnchor.x, ptAnchor.y, 0, hWnd, nullptr));
    }

    m_bPushed = FALSE;
    m_bFocused = FALSE;
    m_bMenuIsActive = FALSE;
    // The menu's loop may have seen the window go.
    if (::IsWindow(hWnd))
        ::SendMessageW(hWnd, WM_NCPAINT, 0, 0);
    return m_nMenuResult;
}
