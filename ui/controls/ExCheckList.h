#pragma once
// CQXVPExCheckList: the platform's check list box, where the check of each item can be locked.
// A click on a locked item's box, a double click on it or Space on the item sounds the default
// beep and changes nothing; a click on its text still selects it. The locks follow the items as
// they are added, inserted, deleted and cleared; an add that fails changes none of them.
//
// User-interface thread only.

#include "platform/afx/CheckListBox.h"

#include <vector>

class CQXVPExCheckList : public CCheckListBox {
    DECLARE_DYNAMIC(CQXVPExCheckList)
public:
    CQXVPExCheckList() = default;

    // Locks (FALSE) or frees the item's check; an index outside the list is refused.
    void EnableCheck(int nIndex, BOOL bEnable = TRUE);
    // FALSE for a locked check and for an index outside the list.
    BOOL IsCheckEnabled(int nIndex) const;

protected:
    LRESULT OnAddString(WPARAM wParam, LPARAM lParam);
    LRESULT OnInsertString(WPARAM wParam, LPARAM lParam);
    LRESULT OnDeleteString(WPARAM wParam, LPARAM lParam);
    LRESULT OnResetContent(WPARAM wParam, LPARAM lParam);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);

    // The list took a new item at the index (or failed, with LB_ERR or LB_ERRSPACE): its check is free.
    LRESULT OnItemAdded(LRESULT nIndex);
    // The point (client coordinates) is on the box of an item whose check is locked.
    BOOL IsLockedCheckAt(CPoint point) const;

    // One per item, TRUE while the item's check may change.
    std::vector<BOOL> m_arCheckData;

    DECLARE_MESSAGE_MAP()
};
