#pragma once
// One of the IP range view's two lists, with its check box that opens it and its "Add" and
// "Delete" buttons. Each row shows a range's bounds as dotted text and holds as item data the
// index of its range in the engine's array for this list. A deleted row's range stays in the
// array, marked deleted, so that the other rows' indexes still name their own ranges; Compact
// drops those entries when the engine is about to read the array. The controls are children of
// the view, which hears their clicks. User-interface thread only.

#include "app/IPRangeLayout.h"
#include "engine/IPRange.h"
#include "platform/afx/Button.h"
#include "platform/afx/ListCtrl.h"
#include "platform/base/Array.h"
#include "ui/controls/Button.h"

#include <optional>
#include <vector>

class CIPRangeList {
public:
    struct Ids {
        UINT nCheck;
        UINT nList;
        UINT nAdd;
        UINT nDelete;
    };

    // lpszDuplicateText: what the user is told when Add finds the range in the list already.
    CIPRangeList(CArray<CIPRange>& ranges, LPCWSTR lpszCheckText, LPCWSTR lpszDuplicateText, Ids ids);
    CIPRangeList(const CIPRangeList&) = delete;
    CIPRangeList& operator=(const CIPRangeList&) = delete;

    // The check box, the list (hidden) with its columns and the two buttons with their images.
    BOOL Create(CWnd* pParent);
    BOOL IsOpen() const;
    void SetOpen(BOOL bOpen);
    // The size the "Delete" button asks for; both buttons take it.
    CSize DeleteButtonSize();
    // Moves the controls to the layout's rectangles; the list and the buttons show only while the
    // check box is checked.
    void Place(const IPListLayout& layout);

    // Appends a row for the range unless a row holds an equal one, which the user is told.
    BOOL Add(const CIPRange& range);
    // Deletes every selected row and marks its range deleted; tells the user when none is selected.
    void DeleteSelected();
    BOOL Holds(const CIPRange& range) const;
    // The rows' ranges in row order.
    std::vector<CIPRange> Ranges() const;
    // The array becomes exactly the rows' ranges in row order, each row's item data its position.
    void Compact();
    // Replaces the rows, and the array, by the ranges.
    void Load(const std::vector<CIPRange>& ranges);

private:
    // Read through the row's index while the array has it, else from the row's own text.
    CIPRange RowRange(int nRow) const;
    void AppendRow(const CIPRange& range);

    CArray<CIPRange>& m_ranges;
    CString m_strCheckText;
    CString m_strDuplicateText;
    Ids m_ids;
    CButton m_wndCheck;
    CListCtrl m_wndList;
    CQXVPButton m_wndAdd;
    CQXVPButton m_wndDelete;
};

// Moves the view's control to the rectangle and shows or hides it, keeping its z-order and
// activation.
void PlaceControl(CWnd& wnd, const CRect& rect, BOOL bShow);

// "a.b.c.d" of an address in host order (a in the high byte), and back; nothing for a text that is
// not four numbers of 0 to 255 between dots.
CString FormatIPAddress(DWORD dwAddress);
std::optional<DWORD> ParseIPAddress(const CString& strText);
