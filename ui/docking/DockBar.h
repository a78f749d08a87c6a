#pragma once
// The dock site along one edge of a frame: a thin child window that holds the docked toolbars and
// other fixed bars of that edge in rows, placed one after another from the frame edge inward. Its
// thickness always equals the sum of its visible rows' heights: every row that comes, goes, changes
// height or turns hidden resizes the dock bar, which then asks its frame for a new layout.

#include "platform/base/ObList.h"
#include "ui/docking/BaseControlBar.h"
#include "ui/foundation/PointerView.h"

#include <memory>
#include <vector>

class CQXVPControlBar;
class CQXVPDockBarRow;

class CQXVPDockBar : public CQXVPBaseControlBar {
    DECLARE_DYNCREATE(CQXVPDockBar)
public:
    CQXVPDockBar();
    // The rows go with the dock bar, never the bars.
    ~CQXVPDockBar() override;

    // A row index that names no row: as the place of a new row, after the last one.
    static constexpr int kNoRow = -1;

    virtual BOOL IsAnyBarDragged() const;
    virtual std::unique_ptr<CQXVPDockBarRow> CreateRow(int nOffset, int nHeight);
    virtual void DockControlBar(CQXVPControlBar* pBar, int nDockMethod, LPCRECT lpRect = nullptr);
    virtual BOOL DockControlBarBefore(CQXVPControlBar* pBar, CQXVPControlBar* pTargetBar);
    virtual void RemoveControlBar(CQXVPBaseControlBar* pBar);
    // A docked bar dragged in immediate mode by (dx, dy); TRUE when it floated.
    virtual BOOL MoveControlBar(CQXVPControlBar* pBar, UINT nFlags, int dx, int dy);
    virtual void ShiftRowsAfter(int nRow);
    virtual void UnshiftRowsAfter(int nRow, BOOL bForce);
    virtual int ResizeRow(CQXVPDockBarRow* pRow, int nDelta);
    virtual void OnShowRow(int nRow, BOOL bShow);
    virtual void OnClientSizeChanged(CRect rectNew);
    virtual void StoreBarRects();
    virtual BOOL ShowControlBarInRow(CQXVPBaseControlBar* pBar, BOOL bShow, BOOL bDelay);
    virtual CQXVPBaseControlBar* ControlBarFromPoint(CPoint pt) const;
    virtual void AdjustDockSiteLayout();
    virtual UINT GetDockBarID() const { return m_nDockBarID; }
    virtual BOOL MoveDockBar(HDWP hdwp, const CRect& rect, UINT nFlags);
    using CQXVPBaseControlBar::CreateEx;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, DWORD dwControlBarStyle,
                        CCreateContext* pContext = nullptr);
    virtual BOOL CreateEx(DWORD dwStyleEx, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                          DWORD dwControlBarStyle, CCreateContext* pContext = nullptr);

    BOOL CanAcceptBar(const CQXVPBaseControlBar* pBar) const override { return pBar != nullptr; }
    void RecalcLayout() override;
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;

    // The new row goes before the row of that index; kNoRow or an index past the last puts it last.
    CQXVPDockBarRow* AddRow(int nRowBefore, int nHeight);
    void RemoveRow(CQXVPDockBarRow* pRow);
    int ResizeRowTo(CQXVPDockBarRow* pRow, int nNewHeight, BOOL bAdjustLayout = TRUE);
    void ResizeDockBar(int nDelta, BOOL bAdjustLayout);
    void OnRowVisibilityChanged(CQXVPDockBarRow* pRow, BOOL bShown, BOOL bAdjustLayout);
    void SwapRows(CQXVPDockBarRow* pFirstRow, CQXVPDockBarRow* pSecondRow);
    CQXVPDockBarRow* RowFromPoint(CPoint pt, BOOL& bBeforeAll) const;
    CQXVPDockBarRow* RowFromRect(const CRect& rect) const;
    CQXVPDockBarRow* FindRowOfBar(const CQXVPBaseControlBar* pBar) const;
    // The next visible row after nRow (from the first or, backwards, the last for kNoRow); nRow
    // becomes its index, kNoRow when there is none.
    CQXVPDockBarRow* GetNextVisibleRow(int& nRow, BOOL bForward) const;
    int GetRowIndex(const CQXVPDockBarRow* pRow) const;
    CQXVPBaseControlBar* FindBarByID(UINT nID) const;

    const CObList& GetControlBarList() const { return m_lstControlBars; }
    QXVPointerView<CQXVPDockBarRow> GetDockBarRows() const {
        return QXVPointerView<CQXVPDockBarRow>(m_lstDockBarRows);
    }

protected:
    void PostNcDestroy() override;
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnContextMenu(CWnd* pWnd, CPoint point);
    void OnDestroy();
    // The look's bar background over the whole client area (the DC clips it to what is due).
    void FillBackground(CDC* pDC);
    // The row's index; kNoRow when the row is not this dock bar's.
    int FindRow(const CQXVPDockBarRow* pRow) const;
    void MoveRowsAfter(int nRow, int nDelta);

    CObList m_lstControlBars;
    std::vector<std::unique_ptr<CQXVPDockBarRow>> m_lstDockBarRows;
    UINT m_nDockBarID = 0;

    DECLARE_MESSAGE_MAP()
};
