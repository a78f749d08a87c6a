#pragma once
// CQXVPEditListBox: the edit list over a report list view of one column without a heading. The
// user edits an item in place by a click on the selected item, a double click, Space or F2; a
// double click where no item is selected makes a new one when the list has a New button.
//
// User-interface thread only.

#include "platform/afx/ListCtrl.h"
#include "ui/controls/EditListBase.h"
#include "ui/controls/EditListEdit.h"

class CQXVPEditListBox : public CQXVPEditListBase {
    DECLARE_DYNAMIC(CQXVPEditListBox)
public:
    CQXVPEditListBox() = default;
    ~CQXVPEditListBox() override;

    // A new item at the index (appended for one below 0): its index, -1 when it could not be added.
    // The first item of the list comes selected.
    int AddItem(const CString& strText, DWORD_PTR dwData = 0, int iIndex = -1) override;
    // The item after a selected one removed, or the last, takes the selection.
    BOOL RemoveItem(int iIndex) override;
    int GetCount() const override;
    int GetSelItem() const override;
    BOOL SelectItem(int iItem) override;
    CString GetItemText(int iIndex) const override;
    void SetItemText(int iIndex, const CString& strText) override;
    DWORD_PTR GetItemData(int iIndex) const override;
    void SetItemData(int iIndex, DWORD_PTR dwData) override;
    BOOL EditItem(int iIndex) override;
    HWND GetListHwnd() const override { return m_wndList.GetSafeHwnd(); }
    // The in-place editor while an item is edited, null otherwise.
    CQXVPEditListEdit* GetEditControl();

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    BOOL CreateList() override;
    void AdjustColumnWidth() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    CListCtrl m_wndList;
    // Where a press on the selected item began, which a release near it makes an edit; (-1, -1)
    // when none.
    CPoint m_ptClick{-1, -1};
    CQXVPEditListEdit m_wndEdit;
};
