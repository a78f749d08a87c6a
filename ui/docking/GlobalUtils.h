#pragma once
// The docking services every docking class calls: the dock manager of whatever frame a window
// belongs to, the edge hit test that every docking decision rests on, keeping floating windows
// within reach in the work area, and moving a list of bars to another parent. One instance serves
// the process (GlobalUtilsInstance); user-interface thread only.

#include "platform/base/Point.h"
#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

class CObList;
class CQXVPBarContainerManager;
class CQXVPDockingControlBar;
class CQXVPDockManager;
class CWnd;

class CQXVPGlobalUtils {
public:
    CQXVPGlobalUtils() = default;
    virtual ~CQXVPGlobalUtils() = default;

    // The dock manager of the frame that holds wnd, climbing from floating frames to their parent;
    // NULL when there is none. Meeting a dialog raises the dialog-met flag.
    CQXVPDockManager* GetDockManager(CWnd* pWnd);

    // Whether pt lies in one of the enabled edge bands of wnd's window rectangle (else of rect);
    // align receives the edge. Outer bands lie outside the rectangle, inner bands straddle its edges.
    BOOL HitTestEdge(CPoint pt, CWnd* pWnd, int nSensitivity, CQXVPDockManager* pDockManager, BOOL bOuterEdge,
                     DWORD& dwAlign, DWORD dwEnabledAlign, LPCRECT lpRect);

    // Shifts the rectangle so that at least a margin-wide strip of it stays in the work area of the
    // monitor of its top-left corner (of the cursor while the use-cursor flag is set).
    void AdjustRectToWorkArea(CRect& rect, const CRect* pRectMargins = nullptr);

    // Turns a rectangle by 90, -90 or 180 degrees for vertical auto-hide buttons.
    void RotateRect(CRect& rect, int nAngle);

    // Hides, re-parents and shows each bar (sliders only change parent), leaving it just above and
    // left of the new parent's client area until the next layout.
    void ReparentBars(const CObList& lstBars, CWnd* pWndNewParent, BOOL bVisibleOnly);

    // The pane of a group under pt and how it was hit: on its tab or caption area, else on one of
    // its edge bands (align); target stays null when the point hits no pane that way. Always TRUE.
    BOOL FindDockTargetInContainer(CQXVPBarContainerManager* pManager, CPoint pt,
                                   CQXVPDockingControlBar*& pTarget, DWORD& dwAlign, BOOL& bOnTab,
                                   BOOL& bOnCaption);
    // Where the moved window would go when dropped at pt inside the group: a tab of the target
    // (bDrawTab, the target's rectangle) or a part of the target split at the edge hit. Screen
    // coordinates; empty when it would not dock there.
    void CalcDropRectInContainer(CQXVPBarContainerManager* pManager, CWnd* pMoved, CPoint pt, CRect& rectOut,
                                 BOOL& bDrawTab, CQXVPDockingControlBar*& pTarget);

    BOOL CanBeAttached(CWnd* pWnd) const;
    BOOL CanFloatMulti(CWnd* pWnd) const;

    // Set when GetDockManager met a dialog: bars there live outside a framework frame.
    BOOL m_bDialogMet = FALSE;
    // While set, AdjustRectToWorkArea takes the monitor under the cursor.
    BOOL m_bUseCursor = FALSE;
};

CQXVPGlobalUtils& GlobalUtilsInstance();
