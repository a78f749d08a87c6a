#pragma once
// CQXVPToolbarComboBoxButton: a toolbar button that hosts a combo box: a list of texts, each with a
// 32-bit value, a selected index and an edit text. The lists live in the button, so it exists
// without windows (in a stored layout); while it sits on a toolbar window it keeps a hidden combo
// window there for the drop-down list and, for the editable style, an edit window over its text
// area, and paints the flat frame, drop-down button and text itself. Buttons of the same command on
// other toolbars follow its selection and typed text.
//
// Sources: ToolbarComboBoxButton.cpp (items, storage, windows), ToolbarComboBoxButtonDraw.cpp.
// User-interface thread only.

#include "platform/afx/ComboBox.h"
#include "platform/base/DWordArray.h"
#include "platform/base/StringList.h"
#include "ui/toolbars/ComboEdit.h"
#include "ui/toolbars/ToolbarButton.h"

#include <memory>

class CQXVPToolbarComboBoxButton : public CQXVPToolbarButton {
    DECLARE_SERIAL(CQXVPToolbarComboBoxButton)

public:
    // WS_CHILD | WS_VISIBLE | WS_VSCROLL with a drop-down list that is not cut to whole items.
    static constexpr DWORD kDefaultStyle = 0x50200403;

    CQXVPToolbarComboBoxButton();
    // The style gets WS_CHILD | WS_VISIBLE | WS_VSCROLL; a width of 0 becomes 150.
    CQXVPToolbarComboBoxButton(UINT uiID, int iImage, DWORD dwStyle = CBS_DROPDOWNLIST, int iWidth = 0);
    ~CQXVPToolbarComboBoxButton() override;

    // After the base's fields: width, style, selection, edit text, drop-down height, the context
    // menu id (from data version 1.41), the item texts and one value per text.
    void Serialize(CArchive& ar) override;
    void CopyFrom(const CQXVPToolbarButton& src) override;
    void OnDraw(CDC* pDC, const CRect& rect, CQXVPToolBarImages* pImages, BOOL bHorz, BOOL bCustomizeMode,
                BOOL bHighlight, BOOL bDrawBorder, BOOL bGrayDisabledButtons) override;
    SIZE OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    // Drops the list down in a horizontal bar.
    BOOL OnClick(CWnd* pWnd, BOOL bDelay = TRUE) override;
    // Makes the windows on a new toolbar window and fills them from the lists.
    void OnChangeParentWnd(CWnd* pWndParent) override;
    BOOL ExportToMenuButton(CQXVPToolbarMenuButton& menuButton) const override;
    void OnMove() override;
    void OnSize(int iSize) override;
    HWND GetHwnd() override;
    BOOL CanBeStretched() const override;
    // Answers whether the toolbar passes the notification on to the frame as the command.
    BOOL NotifyCommand(int iNotifyCode) override;
    void OnAddToCustomizePage() override;
    void OnGlobalFontsChanged() override;
    void OnShow(BOOL bShow) override;
    void SetStyle(UINT nStyle) override;
    void EnableWindow(BOOL bEnable = TRUE) override;
    BOOL IsWindowVisible() override;
    BOOL IsOwnerOf(HWND hwnd) override;
    BOOL HasFocus() override;
    // In a horizontal bar an editable combo's tooltip belongs to its edit window.
    BOOL OnUpdateToolTip(CWnd* pWndParent, int iButtonIndex, CToolTipCtrl& wndToolTip, CString& str) override;

    // The new virtual operations.

    // Adds the text unless one equal but for case is there; answers the item count - 1.
    virtual int AddItem(LPCTSTR lpszItem, DWORD_PTR dwData = 0);
    // Adds the text before the first item that Compare puts after it; answers where it went.
    virtual int AddSortedItem(LPCTSTR lpszItem, DWORD_PTR dwData = 0);
    virtual CComboBox* CreateCombo(CWnd* pWndParent, const CRect& rect);
    virtual CEdit* CreateEdit(CWnd* pWndParent, const CRect& rect, DWORD dwEditStyle);
    CEdit* GetEditCtrl() { return m_pWndEdit.get(); }
    // Hooks for derived buttons that keep more per item: after the lists were copied or loaded, and
    // after the texts were removed (before the values are).
    virtual void DuplicateData();
    virtual void ClearData();
    // Case-sensitive: -1, 0 or 1.
    virtual int Compare(LPCTSTR lpszItem1, LPCTSTR lpszItem2);
    // The text shown in an empty edit; none here.
    virtual CString GetPrompt() const;

    // Puts the text at the index (0 is the top; the count or beyond is the end) in the lists and the
    // combo window unless one equal but for case is there, keeping the selected item selected and
    // the edit text as it is; answers where the text is.
    int InsertItemAt(int iIndex, LPCTSTR lpszItem, DWORD_PTR dwData = 0);
    // FALSE for an index at or beyond the count; one below -1 becomes -1.
    BOOL SelectItem(int iIndex, BOOL bNotify = TRUE);
    // The index of the text compared without case, -1 when absent.
    int FindItem(LPCTSTR lpszText) const;
    void SetHotEdit(BOOL bHot = TRUE);
    // Places the windows over the button and the button around the combo.
    void AdjustRect();

    int GetCount() const { return static_cast<int>(m_lstItems.GetCount()); }
    LPCTSTR GetItem(int iIndex) const;
    DWORD_PTR GetItemData(int iIndex) const;
    int GetCurSel() const { return m_iSelIndex; }
    const CString& GetText() const { return m_strEdit; }
    CComboBox* GetComboBox() const { return m_pWndCombo.get(); }
    int GetWidth() const { return m_iWidth; }
    DWORD GetComboStyle() const { return m_dwStyle; }
    BOOL IsHotEdit() const { return m_bIsHotEdit; }

    int m_nDropDownHeight = 150;
    // A menu resource whose first submenu is the edit's context menu; 0 for the edit's own.
    UINT m_uiMenuResID = 0;

protected:
    // The button counts as disabled: in customize mode when it cannot be stored, else by its style.
    BOOL IsDisabled() const;
    // Writes the edit text into the edit window when it differs.
    void ShowEditText();
    // Adds the text at the end, or sorted; answers where it is in the lists.
    int InsertItem(LPCTSTR lpszItem, DWORD_PTR dwData, BOOL bSorted);
    // Puts a text that is not there yet into the lists at the index (at most the count).
    void PutInLists(int iIndex, LPCTSTR lpszItem, DWORD_PTR dwData);
    // Reads the lists back from the combo window, in its order.
    void ReadItemsFromCombo();
    // Every other combo button of the command, on any toolbar.
    template <class Visit> void ForEachTwin(Visit&& visit);

    DWORD m_dwStyle = kDefaultStyle;
    std::unique_ptr<CComboBox> m_pWndCombo;
    std::unique_ptr<CQXVPComboEdit> m_pWndEdit;
    CStringList m_lstItems;
    CDWordArray m_lstItemData;
    int m_iWidth = 150;
    int m_iSelIndex = -1;
    BOOL m_bHorz = TRUE;
    CString m_strEdit;
    CRect m_rectCombo;
    CRect m_rectButton;
    BOOL m_bIsHotEdit = FALSE;
};
