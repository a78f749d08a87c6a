#pragma once
// CQXVPToolbarEditBoxButton: a toolbar button that hosts a single-line edit in horizontal bars. The
// text (the contents) lives in the button, so it survives moving the button, storing it and making
// its window again; while the button sits on a toolbar window it keeps an edit window there. Typing
// in any button of a command gives every other edit-box button of that command the same text, and
// reaches the frame as the command; text the program writes with SetContents does not. In a
// vertical bar the edit is hidden and the button is an ordinary image or text button.
//
// Sources: ToolbarEditBoxButton.cpp (contents, storage, the window), ToolbarEditBoxButtonDraw.cpp.
// User-interface thread only.

#include "platform/afx/Edit.h"
#include "ui/toolbars/ToolbarButton.h"

#include <memory>

class CQXVPToolbarEditBoxButton : public CQXVPToolbarButton {
    DECLARE_SERIAL(CQXVPToolbarEditBoxButton)

public:
    // WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL.
    static constexpr DWORD kDefaultEditStyle = 0x50000080;

    CQXVPToolbarEditBoxButton();
    // A width of 0 becomes 150.
    CQXVPToolbarEditBoxButton(UINT uiID, int iImage, DWORD dwStyle = ES_AUTOHSCROLL, int iWidth = 0);
    ~CQXVPToolbarEditBoxButton() override;

    // After the base's fields: width, edit style, contents, context menu id and calculator flag.
    void Serialize(CArchive& ar) override;
    void CopyFrom(const CQXVPToolbarButton& src) override;
    void OnDraw(CDC* pDC, const CRect& rect, CQXVPToolBarImages* pImages, BOOL bHorz, BOOL bCustomizeMode,
                BOOL bHighlight, BOOL bDrawBorder, BOOL bGrayDisabledButtons) override;
    SIZE OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    // While the edit shows, the click is the edit's.
    BOOL OnClick(CWnd* pWnd, BOOL bDelay = TRUE) override;
    // Makes the edit window on a new toolbar window; the text goes from the old window to the new.
    void OnChangeParentWnd(CWnd* pWndParent) override;
    void OnMove() override;
    void OnSize(int iSize) override;
    HWND GetHwnd() override;
    // Answers whether the toolbar passes the notification on to the frame as the command.
    BOOL NotifyCommand(int iNotifyCode) override;
    // Takes the contents and settings of the first button of the command on any toolbar.
    void OnAddToCustomizePage() override;
    HBRUSH OnCtlColor(CDC* pDC, UINT nCtlColor) override;
    BOOL HaveHotBorder() const override;
    void OnGlobalFontsChanged() override;
    int OnDrawOnCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected) override;
    void OnShow(BOOL bShow) override;
    const CRect GetInvalidateRect() const override;
    void SetStyle(UINT nStyle) override;
    // The tip of the edit window.
    BOOL OnUpdateToolTip(CWnd* pWndParent, int iButtonIndex, CToolTipCtrl& wndToolTip, CString& str) override;

    // The new virtual operations.

    // A CQXVPToolbarEditCtrl of this button with the edit style at the rectangle; null on failure.
    virtual CEdit* CreateEdit(CWnd* pWndParent, const CRect& rect);
    // Writes a changed text into the contents and the edit window; the change is not a command.
    virtual void SetContents(const CString& strContents);
    // The edit window's rectangle in the toolbar's client coordinates, 1 pixel wider on every side.
    virtual const CRect GetEditBorder() const;
    // Called whenever the edit window is shown or hidden.
    virtual void OnShowEditbox(BOOL bShow);

    // Lights the button while the mouse is over the edit or the edit has the focus.
    void SetHotEdit(BOOL bHot = TRUE);
    BOOL IsHotEdit() const { return m_bIsHotEdit; }
    CEdit* GetEditBox() const { return m_pWndEdit.get(); }
    const CString& GetContents() const { return m_strContents; }
    int GetWidth() const { return m_iWidth; }
    DWORD GetEditStyle() const { return m_dwStyle; }
    BOOL IsCalculatorEnabled() const { return m_bCalculator; }
    void EnableCalculator(BOOL bEnable = TRUE) { m_bCalculator = bEnable; }

    // A menu resource whose first submenu is the edit's context menu; 0 for the edit's own.
    UINT m_uiMenuResID = 0;

protected:
    // The button counts as disabled: in customize mode when it cannot be stored, else by its style.
    BOOL IsDisabled() const;
    BOOL HasVisibleEdit() const;
    BOOL HasEdit() const;
    // The edit's text goes into the contents.
    void TakeContentsFromEdit();
    // Shows or hides the edit without activating it and tells the hook.
    void ShowEdit(BOOL bShow);

    DWORD m_dwStyle = kDefaultEditStyle;
    std::unique_ptr<CEdit> m_pWndEdit;
    CString m_strContents;
    BOOL m_bChangingText = FALSE;
    int m_iWidth = 150;
    BOOL m_bIsHotEdit = FALSE;
    // With the calculator flag a window of the controls' edit kind would add a calculator browse
    // button; the toolbars' own edit keeps the flag for it and for the stored form.
    BOOL m_bCalculator = FALSE;
};
