#pragma once
// CQXVTabButton: one of a tab window's small buttons (scroll left and right, to the first and the
// last tab, close). The look paints its face and border; the button shows a glyph of the glyph set
// and sends its id to the tab window as a command when a click is released over it.

#include "platform/afx/Wnd.h"

class CQXVPBaseTabWnd;

class CQXVTabButton : public CWnd {
public:
    BOOL Create(CQXVPBaseTabWnd* pTabWnd, UINT nID);
    // The glyph, the glyph shown while disabled, and the glyph set's colour state they are drawn in.
    void SetStdImage(int nGlyph, int nDisabledGlyph, int nState);

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnCancelMode();

    CQXVPBaseTabWnd* m_pTabWnd = nullptr;
    int m_nGlyph = 0;
    int m_nDisabledGlyph = 0;
    int m_nState = 0;
    BOOL m_bPushed = FALSE;

    DECLARE_MESSAGE_MAP()
};
