#pragma once
// CScreenWnd: the window that lies over the whole screen while the colour dialog picks a colour.
// It shows the screen as it was when it came, so that the user picks from what they see (no
// display here keeps what lay under a window that never paints), and hands the pointer's moves
// and presses to the dialog in the dialog's client coordinates.

#include "platform/afx/Wnd.h"
#include "platform/gdi/Bitmap.h"

class CQXVPColorDialog;

class CScreenWnd : public CWnd {
public:
    CScreenWnd() = default;

    // A visible popup exactly over the desktop, showing the picking cursor; FALSE when it could
    // not be made.
    BOOL Create(CQXVPColorDialog* pColorDlg, HCURSOR hCursor);

protected:
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnPaint();

    DECLARE_MESSAGE_MAP()

private:
    // The message on to the dialog, with the point in its client coordinates.
    void PassOn(UINT message, UINT nFlags, CPoint point);

    CQXVPColorDialog* m_pColorDlg = nullptr;
    // The screen as it was before the window covered it.
    CBitmap m_bmpScreen;
};
