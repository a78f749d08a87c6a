/*
 * Items are addressed by index, while their left-to-right order on screen is kept separately and
 * reached through the order calls, so dragging a column need not renumber items.
 */
#pragma once
// CHeaderCtrl: the framework's object for a header control.

#include "platform/afx/Wnd.h"
#include "platform/controls/CommCtrl.h"

class CImageList;

class CHeaderCtrl : public CWnd {
    DECLARE_DYNAMIC(CHeaderCtrl)
public:
    CHeaderCtrl() = default;

    // Registers the common controls first.
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int GetItemCount() const;
    BOOL GetItem(int nPos, HDITEM* pHeaderItem) const;
    BOOL SetItem(int nPos, HDITEM* pHeaderItem);
    int InsertItem(int nPos, HDITEM* phdi);
    BOOL DeleteItem(int nPos);
    BOOL GetItemRect(int nIndex, LPRECT lpRect) const;
    BOOL Layout(HDLAYOUT* pHeaderLayout);
    int HitTest(LPHDHITTESTINFO pHeaderHitTestInfo);
    // Turns a place on screen into an item index: with the order {2, 0, 1}, place 0 gives 2.
    int OrderToIndex(int nOrder) const;
    BOOL GetOrderArray(int* piArray, int iCount = -1) const;
    BOOL SetOrderArray(int iCount, int* piArray);
    CImageList* GetImageList() const;
    CImageList* SetImageList(CImageList* pImageList);
};
