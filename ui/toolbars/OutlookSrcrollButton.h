#pragma once
// CQXVPOutlookSrcrollButton: the small up or down button over an outlook page or an outlook bar
// pane. It shows a glyph of the glyph set and tracks two states the owners read: pushed (the left
// button went down on it and is still held) and hot (the pointer is over it). With an auto-repeat
// delay it sends its id to the parent as a command at the press and again every so many
// milliseconds while it is pushed and hot; without one it sends nothing, and its owner scrolls on
// its own timers by reading the states.
//
// The face is the look's outlook button fill and border; a pane's buttons draw a raised face
// instead. User-interface thread only.

#include "platform/afx/Wnd.h"

class CQXVPOutlookSrcrollButton : public CWnd {
public:
    enum class Face { Outlook, Raised };

    BOOL Create(CWnd* pParent, UINT nID, Face face);
    // The glyph and the glyph set's colour state it is drawn in; disabled buttons draw it greyed.
    void SetStdImage(int nGlyph, int nState = 0);
    int GetStdImage() const { return m_nGlyph; }
    // Milliseconds between commands while held; 0 sends none.
    void SetAutoRepeatDelay(int nDelay) { m_nAutoRepeatDelay = nDelay > 0 ? nDelay : 0; }
    BOOL IsPushed() const { return m_bPushed; }
    BOOL IsHighlighted() const { return m_bHot; }
    BOOL IsPressed() const { return m_bPushed && m_bHot; }

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnMouseLeave();
    void OnCancelMode();
    void OnTimer(UINT_PTR nIDEvent);
    void SendCommand();
    void EndPress();
    void SetHot(BOOL bHot);
    BOOL IsPointInside(CPoint point) const;

    Face m_face = Face::Outlook;
    int m_nGlyph = 0;
    int m_nState = 0;
    BOOL m_bPushed = FALSE;
    BOOL m_bHot = FALSE;
    int m_nAutoRepeatDelay = 0;

    DECLARE_MESSAGE_MAP()
};
