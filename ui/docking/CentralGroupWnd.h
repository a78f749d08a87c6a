#pragma once
// CQXVPCentralGroupWnd: the top-most popup that shows the central group of smart docking: the
// diamond and the arms over it, painted by the group.

#include "platform/afx/Wnd.h"
#include "platform/gdi/Brush.h"

class CQXVPSDCentralGroup;

class CQXVPCentralGroupWnd : public CWnd {
public:
    explicit CQXVPCentralGroupWnd(CQXVPSDCentralGroup& group) : m_group(group) {}

    // The diamond's fill and frame, from the parameters or else the look; made again when the
    // window is created, so a new look's colours apply.
    void UpdateBrushes();
    CBrush& GetFillBrush() { return m_brFill; }
    CBrush& GetFrameBrush() { return m_brFrame; }

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    DECLARE_MESSAGE_MAP()

private:
    CQXVPSDCentralGroup& m_group;
    CBrush m_brFill;
    CBrush m_brFrame;
};
