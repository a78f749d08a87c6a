#pragma once
// CColorPopup: the popup a colour menu button drops: one colour bar in place of a menu's items. A
// chosen colour goes to the button and the popup closes, sending the button's command; Escape and
// a press outside close it without a choice. The popup deletes itself when its window goes.

#include "ui/controls/ColorBar.h"
#include "ui/toolbars/PopupMenu.h"

class CColorPopup : public CQXVPPopupMenu {
    DECLARE_DYNAMIC(CColorPopup)
public:
    // The colour bar's arguments (CQXVPColorBar), and whether its other button opens the platform's
    // colour dialog.
    CColorPopup(const std::vector<COLORREF>& colors, COLORREF color, LPCTSTR lpszAutoColor,
                LPCTSTR lpszOtherColor, LPCTSTR lpszDocColors, const std::vector<COLORREF>& lstDocColors,
                int nColumns, int nHorzRows, int nVertColumns, COLORREF colorAutomatic, UINT uiCommandID,
                BOOL bStdColorDlg = FALSE);
    ~CColorPopup() override;

    CQXVPPopupMenuBar* GetMenuBar() override { return &m_wndColorBar; }
    CQXVPColorBar& GetColorBar() { return m_wndColorBar; }
    // A copy of the bar, for the button's command, as a visible child of the frame with the title,
    // docking on any side; null when the popup belongs to no colour menu button or the bar cannot
    // be made.
    CQXVPToolBar* CreateTearOffBar(CFrameWnd* pWndMain, UINT uiID, LPCTSTR lpszName) override;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    // The keys that move among the cells and choose one go to the colour bar.
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);

    CQXVPColorBar m_wndColorBar;

    DECLARE_MESSAGE_MAP()
};
