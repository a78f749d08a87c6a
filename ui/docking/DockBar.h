#pragma once
// The dock site along one edge of a frame: a thin child window that holds the docked toolbars and
// other fixed bars of that edge in rows, placed one after another from the frame edge inward. Its
// thickness always equals the sum of its visible rows' heights: every row that comes, goes, changes
// height or turns hidden resizes the dock bar, which then asks its frame for a new layout.

#include "platform/base/ObList.h"
#include "ui/docking/BaseControlBar.h"

class CQXVPControlBar;
class CQXVPDockBarRow;

class CQXVPDockBar : public CQXVPBaseControlBar {
    DECLARE_DYNCREATE(CQXVPDockBar)
public:
    CQXVPDockBar() = default;
    // Deletes the rows that are left, never the bars.
    ~CQXVPDockBar() override;

    virtual BOOL IsAnyBarDragged() const;
    virtual CQXVPDockBarRow* CreateRow(int nOffset, int nHeight);
    virtual void DockControlBar(CQXVPControlBar* pBar, int nDockMethod, LPCRECT lpRect = nullptr);
    virtual BOOL DockControlBarBefore(CQXVPControlBar* pBar, CQXVPControlBar* pTargetBar);
    virtual void RemoveControlBar(CQXVPBaseControlBar* pBar);
    // A docked bar dragged in immediate mode by (dx, dy); TRUE when it floated.
    virtual BOOL MoveControlBar(CQXVPControlBar* pBar, UINT nFlags, int dx, int dy);
    virtual void ShiftRowsAfter(POSITION posRow);
    virtual void UnshiftRowsAfter(POSITION posRow, BOOL bForce);
    virtual int ResizeRow(CQXVPDockBarRow* pRow, int nDelta);
    virtual void OnShowRow(POSITION posRow, BOOL bShow);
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

    CQXVPDockBarRow* AddRow(POSITION posRowBefore, int nHeight);
    void RemoveRow(CQXVPDockBarRow* pRow);
    int ResizeRowTo(CQXVPDockBarRow* pRow, int nNewHeight, BOOL bAdjustLayout = TRUE);
    void ResizeDockBar(int nDelta, BOOL bAdjustLayout);
    void OnRowVisibilityChanged(CQXVPDockBarRow* pRow, BOOL bShown, BOOL bAdjustLayout);
    void SwapRows(CQXVPDockBarRow* pFirstRow, CQXVPDockBarRow* pSecondRow);
    CQXVPDockBarRow* RowFromPoint(CPoint pt, BOOL& bBeforeAll) const;
    CQXVPDockBarRow* RowFromRect(const CRect& rect) const;
    CQXVPDockBarRow* FindRowOfBar(const CQXVPBaseControlBar* pBar) const;
    CQXVPDockBarRow* GetNextVisibleRow(POSITION& pos, BOOL bForward) const;
    int GetRowIndex(const CQXVPDockBarRow* pRow) const;
    CQXVPBaseControlBar* FindBarByID(UINT nID) const;

    const CObList& GetControlBarList() const { return m_lstControlBars; }
    const CObList& GetDockBarRowList() const { return m_lstDockBarRows; }

protected:
    void PostNcDestroy() override;
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnContextMenu(CWnd* pWnd, CPoint point);
    void OnDestroy();
    // The look's bar background over the whole client area (the DC clips it to what is due).
    void FillBackground(CDC* pDC);

    CObList m_lstControlBars;
    CObList m_lstDockBarRows;
    UINT m_nDockBarID = 0;

    DECLARE_MESSAGE_MAP()
};
