#pragma once
// CQXVPAutoHideDockBar: the dock bar that holds the auto-hide strips of one side of the frame, in a
// single row, side by side from the start of the row. Where the strips of a perpendicular side hold
// a corner, the row leaves that room free at its start or end (the start and end offsets, set by
// the dock manager's layout).

#include "ui/docking/DockBar.h"

class CQXVPAutoHideToolBar;

class CQXVPAutoHideDockBar : public CQXVPDockBar {
    DECLARE_DYNCREATE(CQXVPAutoHideDockBar)
public:
    CQXVPAutoHideDockBar() = default;

    BOOL CanAcceptBar(const CQXVPBaseControlBar* pBar) const override;
    void DockControlBar(CQXVPControlBar* pBar, int nDockMethod, LPCRECT lpRect = nullptr) override;
    void OnClientSizeChanged(CRect rectNew) override;
    // Restores the group of the strip (every group of the dock bar with NULL): the first strip's
    // panes go back to their recent places, the panes of the other strips become their tabs.
    void UnSetAutoHideMode(CQXVPAutoHideToolBar* pAutoHideToolbar);

    void SetOffsets(int nOffsetStart, int nOffsetEnd) {
        m_nOffsetStart = nOffsetStart;
        m_nOffsetEnd = nOffsetEnd;
    }
    int GetOffsetStart() const { return m_nOffsetStart; }
    int GetOffsetEnd() const { return m_nOffsetEnd; }
    void SetOffsetStart(int nOffset) { m_nOffsetStart = nOffset; }
    void SetOffsetEnd(int nOffset) { m_nOffsetEnd = nOffset; }

    // Pixels the row adds across to the strips' thickness.
    static int s_nExtraSpace;

protected:
    void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    // Restores one group: its first strip's panes with no first pane, the others as their tabs.
    static void RestoreGroup(const CObList& lstGroup);

    int m_nOffsetStart = 0;
    int m_nOffsetEnd = 0;
};
