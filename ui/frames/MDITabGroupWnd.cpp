/*
 * Turns layout requests made under a hold into one flag; ReleaseLayout lifts the hold before
 * laying out, or its own call would be deferred too.
 */
#include "ui/frames/MDITabGroupWnd.h"

IMPLEMENT_DYNCREATE(CQXVPMDITabGroupWnd, CQXVPTabWnd)

void CQXVPMDITabGroupWnd::ReleaseLayout() {
    const BOOL bDue = m_bLayoutDue;
    m_bLayoutHeld = FALSE;
    m_bLayoutDue = FALSE;
    if (bDue)
        RecalcLayout();
}

void CQXVPMDITabGroupWnd::RecalcLayout() {
    if (m_bLayoutHeld) {
        m_bLayoutDue = TRUE;
        return;
    }
    CQXVPTabWnd::RecalcLayout();
}
