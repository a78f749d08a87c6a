#pragma once
// CQXVPHeaderCtrl: the column header of the framework's list control. It stays the platform's
// header for layout, tracking and clicks, and paints itself through the current look: each item's
// face and border, the item under the mouse highlighted, a sort arrow on every sorted column (one,
// or several when multiple sort is allowed), then the item's image, bitmap and text.
//
// User-interface thread only.

#include "platform/afx/HeaderCtrl.h"
#include "platform/base/Map.h"
#include "platform/base/Rect.h"
#include "ui/foundation/LookSubjects.h"

class CQXVPHeaderCtrl : public CHeaderCtrl, public CQXVPHeaderSubject {
    DECLARE_DYNAMIC(CQXVPHeaderCtrl)
public:
    BOOL UsesButtonColors() const override { return IsDialogControl(); }

    CQXVPHeaderCtrl();
    ~CQXVPHeaderCtrl() override;

    // A column >= 0 becomes sorted (ascending or descending); the other columns lose their mark
    // unless bAdd is set and multiple sort is allowed. A negative column clears every mark.
    void SetSortColumn(int iColumn, BOOL bAscending = TRUE, BOOL bAdd = FALSE);
    // +1 ascending, -1 descending, 0 not sorted.
    int GetColumnState(int iColumn) const;
    void EnableMultipleSort(BOOL bEnable = TRUE) { m_bMultipleSort = bEnable; }
    BOOL IsMultipleSort() const { return m_bMultipleSort; }
    BOOL IsDialogControl() const { return m_bIsDlgControl; }

    // Where a sorted item shows its arrow: a square at the right end of the item less 5 pixels all
    // round, one pixel larger to the right and down while pressed, then shortened at top and bottom
    // so that the arrow is not taller than it is wide. The item's content ends one pixel left of
    // the square, whose left edge the shortening keeps.
    static CRect SortArrowRect(CRect rectItem, BOOL bIsPressed);

    // iItem -1 is the empty area right of the last item.
    virtual void OnDrawItem(CDC* pDC, int iItem, CRect rect, BOOL bIsPressed, BOOL bIsHighlighted);
    virtual void OnFillBackground(CDC* pDC);
    virtual void OnDrawSortArrow(CDC* pDC, CRect rectArrow);

protected:
    void PreSubclassWindow() override;

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnMouseLeave();
    void OnCancelMode();
    LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);

    // The item whose face the point is on (not its divider's gap beyond the row), -1 for none.
    int ItemOnHeaderAt(CPoint point);
    void SetHighlightedItem(int iItem);
    BOOL IsInDialog() const;
    void RedrawNow();
    // The item's image, bitmap and text, from the left edge of rectContent on.
    void DrawItemContent(CDC* pDC, int iItem, CRect rectContent);

    CMap<int, int, int, int> m_mapColumnsStatus;
    BOOL m_bIsMousePressed = FALSE;
    // The item the press began on; a press on a divider, or one that wandered onto another item,
    // shows no item pressed, since releasing it there clicks nothing.
    int m_nPressedItem = -1;
    BOOL m_bMultipleSort = FALSE;
    // The direction of the arrow being drawn, set for each sorted item while painting.
    BOOL m_bAscending = TRUE;
    int m_nHighlightedItem = -1;
    BOOL m_bTracked = FALSE;
    BOOL m_bIsDlgControl = FALSE;
    HFONT m_hFont = nullptr;

    DECLARE_MESSAGE_MAP()
};
