#pragma once
// CQXVPControlBarImpl: the non-client area of a toolbar, kept by the toolbar by value and bound to
// it for life. It answers how much of the window the borders and the gripper strip take, paints
// them through the current look while the window handles WM_NCPAINT, gives the gripper's
// rectangle, and paints a transparent toolbar's background from its parent. It never paints the
// client area. User-interface thread only.

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

class CDC;
class CQXVPControlBar;

class CQXVPControlBarImpl {
public:
    explicit CQXVPControlBarImpl(CQXVPControlBar* pBar) : m_pBar(pBar) {}
    virtual ~CQXVPControlBarImpl() = default;
    CQXVPControlBarImpl(const CQXVPControlBarImpl&) = delete;
    CQXVPControlBarImpl& operator=(const CQXVPControlBarImpl&) = delete;

    // Shrinks the window rectangle that WM_NCCALCSIZE proposes to the client rectangle.
    void CalcNcSize(RECT& rect) const;
    // Borders, non-client background and gripper, limited to the update region of the WM_NCPAINT
    // being handled.
    void DrawNcArea();
    // The gripper strip in window coordinates, or in client coordinates with bClientCoord; empty
    // while the bar is in no dock bar.
    void GetGripperRect(CRect& rectGripper, BOOL bClientCoord = FALSE) const;
    // The parent's background under the whole bar; the painter's answer.
    BOOL DrawParentBackground(CDC* pDC);

private:
    BOOL IsRightToLeft() const;

    CQXVPControlBar* const m_pBar;
};
