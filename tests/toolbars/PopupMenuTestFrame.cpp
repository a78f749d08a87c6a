/*
 * Plays the frame's part for popup menus under test. ShowPopupMenu records each popup it accepts,
 * and OnClosePopupMenu drops that record. Meanwhile OnCmdMsg decides by id whether a command is
 * unhandled, disabled or enabled, using sets that a test can change at any time because they are
 * read on each call.
 */
#include "tests/toolbars/PopupMenuTestFrame.h"

#include "platform/afx/CmdUI.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/User.h"
#include "tests/support/ui/TestFrame.h"

namespace popuptest {

CPopupTestFrame* CPopupTestFrame::Make(const RECT& rect) {
    auto* pFrame = uitest::MakeFrame<CPopupTestFrame>(
        rect, uitest::CreateWith(L"Menus", WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    if (pFrame == nullptr)
        return nullptr;
    ::SetFocus(pFrame->GetSafeHwnd());
    return pFrame;
}

BOOL CPopupTestFrame::ShowPopupMenu(CQXVPPopupMenu* pMenuPopup) {
    m_pShownPopup = pMenuPopup;
    if (m_nLogoWidth > 0)
        pMenuPopup->SetLogo(m_nLogoWidth, m_nLogoSide);
    return TRUE;
}

void CPopupTestFrame::OnDrawMenuLogo(CDC* pDC, CQXVPPopupMenu*, const CRect& rectLogo) {
    pDC->FillSolidRect(rectLogo, m_clrLogo);
}

void CPopupTestFrame::OnClosePopupMenu(CQXVPPopupMenu* pMenuPopup) {
    // Only the recorded popup clears the record: if A is accepted and then B, A's closing leaves B
    // in place.
    if (m_pShownPopup == pMenuPopup)
        m_pShownPopup = nullptr;
}

BOOL CPopupTestFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    // Comes before the update branch, so an id in both sets counts as having no handler and Enable
    // is never called for it.
    if (m_setNoHandler.count(nID) != 0)
        return FALSE;
    // Ids from 0xE000 up skip both sets' defaults here and go on to CFrameWnd.
    if (nCode == static_cast<int>(CN_UPDATE_COMMAND_UI) && pExtra != nullptr && nID < 0xE000) {
        static_cast<CCmdUI*>(pExtra)->Enable(m_setDisabled.count(nID) == 0);
        return TRUE;
    }
    // Every other command of the menus has a handler: its WM_COMMAND is counted.
    if (nCode == static_cast<int>(CN_COMMAND) && nID < 0xE000)
        return TRUE;
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

LRESULT CPopupTestFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The frame stands for a document window: white, so that shadows over it show.
    if (message == WM_ERASEBKGND) {
        RECT rect{};
        ::GetClientRect(m_hWnd, &rect);
        ::FillRect(reinterpret_cast<HDC>(wParam), &rect, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        // Nonzero tells the window system that the background is already erased.
        return 1;
    }
    // The frame hands its keys to the menu that is open.
    if (message == WM_KEYDOWN) {
        // With no active popup, or one without a window, the key falls through to CFrameWnd.
        if (CQXVPPopupMenu* pPopup = CQXVPPopupMenu::GetActiveMenu();
            pPopup != nullptr && pPopup->GetSafeHwnd()) {
            pPopup->SendMessage(WM_KEYDOWN, wParam, lParam);
            return 0;
        }
    }
    return CFrameWnd::WindowProc(message, wParam, lParam);
}

} // namespace popuptest
