/*
 * Holds a whole window's DC from construction until destruction, which detaches it and releases it
 * for the same window.
 */
#include "platform/afx/WindowDC.h"

#include "platform/base/Exception.h"
#include "platform/user/PaintApi.h"

IMPLEMENT_DYNAMIC(CWindowDC, CDC)

CWindowDC::CWindowDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr) {
    if (!Attach(::GetWindowDC(m_hWnd)))
        AfxThrowResourceException();
}

CWindowDC::~CWindowDC() {
    ::ReleaseDC(m_hWnd, Detach());
}
