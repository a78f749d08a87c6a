#pragma once
// CQXVPCustomizeMenuButton: one line of a toolbar's "Add or Remove Buttons" list. It stands for one
// button of the toolbar and shows with a check box whether that button is visible; a click shows or
// hides the button, or puts back a button that was taken off the bar, while the popup stays open so
// that several buttons can be switched in a row. The same class serves "Reset Toolbar" at the end of
// the list (index kResetItem), which asks before the bar goes back to its resource.
//
// The frame fills the list as it opens (CQXVPFrameImpl) and names the toolbar it shows as the
// current toolbar. A line for a button no longer on the bar owns a copy of that button until a click
// hands it to the bar, so the button has one owner at any time. The current toolbar is forgotten as
// soon as its window goes, even while the list is still open. User-interface thread only.

#include "ui/toolbars/ToolbarMenuButton.h"

#include <memory>

class CQXVPToolBar;

class CQXVPCustomizeMenuButton : public CQXVPToolbarMenuButton {
    DECLARE_DYNCREATE(CQXVPCustomizeMenuButton)
public:
    // The index that stands for "Reset Toolbar".
    static constexpr int kResetItem = 17016;
    // The command of the lines that stand for no command of their own.
    static constexpr UINT kNoCommand = static_cast<UINT>(-20);

    CQXVPCustomizeMenuButton();
    CQXVPCustomizeMenuButton(UINT uiID, HMENU hMenu, int iImage, LPCTSTR lpszText = nullptr,
                             BOOL bUserButton = FALSE);
    ~CQXVPCustomizeMenuButton() override;

    // The line stands for the button at the index of the current toolbar (or is the reset line),
    // which is on the bar or was taken off it; putting it back adds a separator after it with
    // bSeparatorAfter. The check mark follows the button's visible flag.
    void SetItemData(int iIndex, BOOL bOnToolbar, BOOL bSeparatorAfter);
    // A line for a button taken off the bar keeps the button to put back.
    void SetStoredButton(std::unique_ptr<CQXVPToolbarButton> pButton) {
        m_pStoredButton = std::move(pButton);
    }
    void SetEnabled(BOOL bEnabled) { m_bIsEnabled = bEnabled; }
    BOOL IsEnabled() const { return m_bIsEnabled; }
    int GetIndex() const { return m_iIndex; }
    BOOL IsButtonVisible() const { return m_bShow; }
    BOOL IsOnToolbar() const { return m_bExist; }

    // The base's copy, the line's fields and a copy of a kept button.
    void CopyFrom(const CQXVPToolbarButton& src) override;
    void OnDraw(CDC* pDC, const CRect& rect, CQXVPToolBarImages* pImages, BOOL bHorz, BOOL bCustomizeMode,
                BOOL bHighlight, BOOL bDrawBorder, BOOL bGrayDisabledButtons) override;
    SIZE OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    // TRUE keeps the popup open: a click shows, hides or puts back the button; the reset line asks
    // the toolbar to reset itself and lets the popup close.
    BOOL OnClickMenuItem() override;

    // The image and the text right of the check box.
    virtual void DrawMenuItemContent(CDC* pDC, const CRect& rect, COLORREF clrText,
                                     CQXVPToolBarImages* pImages, BOOL bHighlight, BOOL bGrayDisabledButtons);
    // The check box, with its mark while the button is visible.
    virtual void DrawCheckBox(CDC* pDC, const CRect& rect, BOOL bHighlight);

    // The toolbar whose list is open; null once its window has gone.
    static CQXVPToolBar* GetCurrentToolbar();
    static void SetCurrentToolbar(CQXVPToolBar* pToolBar) { s_pCurrentToolbar = pToolBar; }

protected:
    // The check box at the line's left edge.
    CRect CheckBoxRect(const CRect& rect) const;
    // The shortcut of the line's command in the keys of the frame the list belongs to; FALSE for no
    // command, a system command, or a command without keys.
    BOOL FindCommandKeys(CString& strKeys) const;
    // The bar's layout after a button was shown, hidden or put back, with the list repainted.
    void RelayoutToolbar(CQXVPToolBar* pToolBar) const;
    // A button put back at iIndex moves the other lines' buttons at or after it one further on.
    void ShiftFollowingItems(int iIndex) const;

    int m_iIndex = -1;
    BOOL m_bShow = FALSE;
    BOOL m_bSeparator = FALSE;
    BOOL m_bExist = FALSE;
    BOOL m_bAddSpr = FALSE;
    BOOL m_bIsEnabled = TRUE;
    BOOL m_bBrothersBtn = FALSE;
    std::unique_ptr<CQXVPToolbarButton> m_pStoredButton;

    static CQXVPToolBar* s_pCurrentToolbar;
};
