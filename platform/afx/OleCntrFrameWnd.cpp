/*
 * Wraps a container's window for an in-place frame and detaches on destruction, leaving the window
 * alive.
 */
#include "platform/afx/OleCntrFrameWnd.h"

IMPLEMENT_DYNAMIC(COleCntrFrameWnd, CFrameWnd)

COleCntrFrameWnd::COleCntrFrameWnd(COleIPFrameWnd* pInPlaceFrame) : m_pInPlaceFrame(pInPlaceFrame) {}

COleCntrFrameWnd::~COleCntrFrameWnd() {
    Detach();
}
