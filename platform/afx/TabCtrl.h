/*
 * Declares the tab control wrapper, whose methods forward to the control's own messages. Tabs are
 * addressed by zero-based index, so an index kept by a caller goes stale once a tab before it is
 * inserted or deleted.
 */
#pragma once
// CTabCtrl: the framework's object for a tab control.

#include "platform/afx/Wnd.h"
#include "platform/controls/CommCtrl.h"

class CImageList;

class CTabCtrl : public CWnd {
    DECLARE_DYNAMIC(CTabCtrl)
public:
    CTabCtrl() = default;

    // Registers the common controls first.
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int GetItemCount() const;
    BOOL GetItem(int nItem, TCITEM* pTabCtrlItem) const;
    BOOL SetItem(int nItem, TCITEM* pTabCtrlItem);
    // Returns the index of the new tab, or -1 on failure; the text overloads end here too.
    LONG InsertItem(int nItem, TCITEM* pTabCtrlItem);
    LONG InsertItem(int nItem, LPCTSTR lpszItem);
    LONG InsertItem(int nItem, LPCTSTR lpszItem, int nImage);
    BOOL DeleteItem(int nItem);
    BOOL DeleteAllItems();
    // Gives -1 when no tab is selected.
    int GetCurSel() const;
    int SetCurSel(int nItem);
    int GetCurFocus() const;
    void SetCurFocus(int nItem);
    BOOL GetItemRect(int nItem, LPRECT lpRect) const;
    int HitTest(TCHITTESTINFO* pHitTestInfo) const;
    void AdjustRect(BOOL bLarger, LPRECT lpRect);
    CSize SetItemSize(CSize size);
    void SetPadding(CSize size);
    int GetRowCount() const;
    CImageList* GetImageList() const;
    CImageList* SetImageList(CImageList* pImageList);
};
