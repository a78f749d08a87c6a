#pragma once
// CQXVTabButton: one of a tab window's small buttons (scroll left and right, to the first and the
// last tab, close). The look paints its face and border; the button shows a glyph of the glyph set
// and sends its id to the tab window as a command when a click is released over it, and, with an
// auto-repeat delay, again every so many milliseconds while it is held down with the pointer on it.

#include "platform/afx/Wnd.h"

class CQXVPBaseTabWnd;

class CQXVTabButton : public CWnd {
public:
    BOOL Create(CQXVPBaseTabWnd* pTabWnd, UINT nID);
    // The glyph, the glyph shown while disabled, and the glyph set's colour state they are drawn in.
    void SetStdImage(int nGlyph, int nDisabledGlyph, int nState);
    // Milliseconds between repeats while held; 0 for none.
    void SetAutoRepeatDelay(int nDelay) { m_nAutoRepeatDelay = nDelay > 0 ? nDelay : 0; }
    int GetAutoRepeatDelay() const { return m_nAutoRepeatDelay; }
    // Drawn pressed while what it opened is open.
    void SetPushed(BOOL bPushed) {
        m_bPushed = bPushed;
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
        UpdateWindow();
    }

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnCancelMode();
    void OnTimer(UINT_PTR nIDEvent);
    // Tells the tab window that the button was clicked.
    void SendCommand();
    // Lets go of the mouse and stops repeating.
    void EndPress();

    CQXVPBaseTabWnd* m_pTabWnd = nullptr;
    int m_nGlyph = 0;
    int m_nDisabledGlyph = 0;
    int m_nState = 0;
    BOOL m_bPushed = FALSE;
    int m_nAutoRepeatDelay = 0;

    DECLARE_MESSAGE_MAP()
};
