/*
 * Takes a window's DC at construction and gives it back at destruction, detaching it first.
 */
#include "platform/afx/ClientDC.h"

#include "platform/base/Exception.h"
#include "platform/user/PaintApi.h"

IMPLEMENT_DYNAMIC(CClientDC, CDC)

CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr) {
    if (!Attach(::GetDC(m_hWnd)))
        AfxThrowResourceException();
}

CClientDC::~CClientDC() {
    ::ReleaseDC(m_hWnd, Detach());
}
