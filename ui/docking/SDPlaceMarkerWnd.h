#pragma once
// CQXVPSDPlaceMarkerWnd: the translucent highlight that smart docking lays over the place where the
// dragged bar would dock: a plain rectangle, or a body with a tab hanging below it for docking into
// a pane as a new tab. Layered and drawn in a pale caption colour where the system offers layered
// windows; else drawn by inverting.

#include "platform/afx/Wnd.h"

class CQXVPSDPlaceMarkerWnd : public CWnd {
public:
    BOOL Create(CWnd* pDockSite);
    void SetDraggedWnd(CWnd* pDraggedWnd) { m_pDraggedWnd = pDraggedWnd; }
    // Shows the plain highlight at the rectangle (screen coordinates).
    void ShowAt(const CRect& rect);
    // Shows the body with the tab (relative to the window) hanging below it.
    void ShowTabbedAt(const CRect& rectBody, const CRect& rectTab);
    void Hide();

    BOOL IsShown() const { return m_bShown; }
    BOOL IsTabbed() const { return m_bTabbed; }
    const CRect& GetShownRect() const { return m_rectLast; }

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    DECLARE_MESSAGE_MAP()

private:
    // Places the window at the rectangle just below the dragged frame (above every other window
    // without one) and shows it, painted at once.
    void ShowWindowAt(const CRect& rect);

    CWnd* m_pDockSite = nullptr;
    CWnd* m_pDraggedWnd = nullptr;
    CRect m_rectLast;
    CRect m_rectTab;
    BOOL m_bTabbed = FALSE;
    BOOL m_bShown = FALSE;
};

// Whether the place highlight is drawn see-through: layered windows and more than 8 bits a pixel.
BOOL SmartDockingTranslucentPlace();
