/*
 * Creates small-caption popup frames. Create forwards to CreateEx with no extended style, and
 * CreateEx forces the tool-window and popup bits whatever style the caller passes.
 */
#include "platform/afx/MiniFrameWnd.h"

IMPLEMENT_DYNCREATE(CMiniFrameWnd, CFrameWnd)

BOOL CMiniFrameWnd::Create(LPCTSTR lpClassName, LPCTSTR lpWindowName, DWORD dwStyle, const RECT& rect,
                           CWnd* pParentWnd, UINT nID) {
    return CreateEx(0, lpClassName, lpWindowName, dwStyle, rect, pParentWnd, nID);
}

BOOL CMiniFrameWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpClassName, LPCTSTR lpWindowName, DWORD dwStyle,
                             const RECT& rect, CWnd* pParentWnd, UINT nID) {
    // A small caption is the tool-window look; a mini frame is a popup, never a child.
    m_strTitle = lpWindowName;
    return CWnd::CreateEx(dwExStyle | WS_EX_TOOLWINDOW, lpClassName, lpWindowName,
                          (dwStyle & ~(WS_CHILD | FWS_ADDTOTITLE)) | WS_POPUP, rect, pParentWnd, nID);
}

BOOL CMiniFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
    // Also covers creation that does not come through this class's CreateEx; setting the bit twice
    // changes nothing.
    cs.dwExStyle |= WS_EX_TOOLWINDOW;
    return CFrameWnd::PreCreateWindow(cs);
}
