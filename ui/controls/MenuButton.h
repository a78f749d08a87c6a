#pragma once
// CQXVPMenuButton: a push button with an arrow at its right that drops a menu when pressed (by the
// mouse, Space or Down). The command chosen is kept in the button, and the parent hears
// BN_CLICKED as for any click; a menu dismissed without a choice tells the parent nothing and
// leaves the command at 0. The menu is the caller's: the button never destroys it.
//
// User-interface thread only.

#include "ui/controls/Button.h"

class CQXVPMenuButton : public CQXVPButton {
    DECLARE_DYNCREATE(CQXVPMenuButton)
public:
    CQXVPMenuButton() = default;

    CSize SizeToContent(BOOL bCalcOnly = FALSE) override;
    void OnDraw(CDC* pDC, const CRect& rect, UINT uiState) override;
    void OnShowMenu() override;

    // The arrow points right and the menu opens at the button's right edge.
    BOOL m_bRightArrow = FALSE;
    HMENU m_hMenu = nullptr;
    // The command chosen from the last menu shown, 0 when it was dismissed.
    int m_nMenuResult = 0;
    // The button shows pushed for as long as its menu is open.
    BOOL m_bStayPressed = FALSE;
    // The platform's menu rather than the framework's popup menu.
    BOOL m_bOSMenu = TRUE;

    BOOL IsMenuOpen() const { return m_bMenuIsActive; }

protected:
    // The width the arrow takes at the right: the glyph and room around it.
    static int ArrowPartWidth();

    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKillFocus(CWnd* pNewWnd);
    UINT OnGetDlgCode();
    // Pressed with the menu still open: the press belongs to the menu, not to a click.
    BOOL IsHeldByOpenMenu() const { return m_bStayPressed && m_bMenuIsActive && m_bPushed; }

    BOOL m_bMenuIsActive = FALSE;

    DECLARE_MESSAGE_MAP()
};
