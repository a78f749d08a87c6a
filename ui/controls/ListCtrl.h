#pragma once
// CQXVPListCtrl: the framework's report list. It stays the platform's list view and adds a header
// painted by the current look, sorting by a clicked column (Shift adds a column to the header's
// marks when the header allows several), an optional tint of the sorted column, and per-cell text
// colour, background colour and font chosen by a derived class. The rows' order comes from
// OnCompareItems, which a derived class supplies for its own item data.
//
// User-interface thread only.

#include "platform/afx/ListCtrl.h"
#include "ui/controls/HeaderCtrl.h"

class CQXVPListCtrl : public CListCtrl {
    DECLARE_DYNAMIC(CQXVPListCtrl)
public:
    CQXVPListCtrl();
    ~CQXVPListCtrl() override;

    virtual CQXVPHeaderCtrl& GetHeaderCtrl() { return m_wndHeader; }
    // Sorts the rows by a column (the header shows the mark); a negative column clears every mark.
    virtual void Sort(int iColumn, BOOL bAscending = TRUE, BOOL bAdd = FALSE);
    // < 0 when the first row comes first in ascending order; 0 keeps no order.
    virtual int OnCompareItems(LPARAM lParam1, LPARAM lParam2, int iColumn);
    virtual COLORREF OnGetCellTextColor(int nRow, int nColumn);
    virtual COLORREF OnGetCellBkColor(int nRow, int nColumn);
    // A font for this cell only; null keeps the list's.
    virtual HFONT OnGetCellFont(int nRow, int nColumn, DWORD_PTR dwData);
    virtual void InitHeader();

    void EnableMarkSortedColumn(BOOL bMark = TRUE, BOOL bRedraw = TRUE);
    int GetSortColumn() const { return m_iSortedColumn; }
    BOOL IsAscending() const { return m_bAscending; }
    COLORREF GetMarkedColumnColor() const { return m_clrSortedColumn; }

protected:
    void PreSubclassWindow() override;

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnStyleChanged(int nStyleType, LPSTYLESTRUCT lpStyleStruct);
    void OnSize(UINT nType, int cx, int cy);
    void OnSysColorChange();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult);
    void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);

    // The sorted column's tint: the list's background a little darker.
    void InitColors();
    void RedrawNow();
    // The header is subclassed once it exists, whichever of creation and subclassing comes first.
    void InitHeaderOnce();
    static int CompareProc(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort);
    // Puts the rows in the order of the sorted column, by OnCompareItems; a derived list with a
    // quicker way to the same order does it its own way.
    virtual void SortRows();

    CQXVPHeaderCtrl m_wndHeader;
    int m_iSortedColumn = -1;
    BOOL m_bAscending = TRUE;
    BOOL m_bMarkSortedColumn = FALSE;
    COLORREF m_clrSortedColumn = static_cast<COLORREF>(-1);
    HFONT m_hOldFont = nullptr;

    DECLARE_MESSAGE_MAP()
};
