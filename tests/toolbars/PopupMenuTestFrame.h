#pragma once
// The frame the popup menu tests open menus over: a plain frame that answers the commands of the
// menus and counts them, disables the commands a test asks through its update handlers (or by having
// none for them), records the
// popup it accepted as the menus' frame does, and hands its keys to the active popup.

#include "platform/afx/FrameWnd.h"
#include "tests/support/ui/CommandsHeard.h"
#include "ui/toolbars/PopupMenu.h"

#include <set>

namespace popuptest {

class CPopupTestFrame : public testsupport::CCommandsHeard<CFrameWnd>, public CQXVPPopupMenuSite {
public:
    // A visible frame at the rectangle (screen coordinates) with the focus; null when none could be
    // made. The frame deletes itself with its window.
    static CPopupTestFrame* Make(const RECT& rect);

    BOOL ShowPopupMenu(CQXVPPopupMenu* pMenuPopup) override;
    void OnClosePopupMenu(CQXVPPopupMenu* pMenuPopup) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // Fills the logo strip with m_clrLogo.
    void OnDrawMenuLogo(CDC* pDC, CQXVPPopupMenu* pMenuPopup, const CRect& rectLogo) override;

    std::set<UINT> m_setDisabled;
    // Commands the frame has no handler for: its menus disable them.
    std::set<UINT> m_setNoHandler;
    // Popups the frame accepts get a logo strip of this width (none at 0) on this side.
    int m_nLogoWidth = 0;
    int m_nLogoSide = 0;
    COLORREF m_clrLogo = RGB(0, 96, 160);
    // The popup the frame accepted last and has not yet heard closing.
    CQXVPPopupMenu* m_pShownPopup = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

} // namespace popuptest
