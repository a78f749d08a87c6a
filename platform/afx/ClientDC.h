#pragma once
// CClientDC: a DC of a window's client area for the object's life; a null window is the screen.

#include "platform/afx/Wnd.h"
#include "platform/gdi/DC.h"

class CClientDC : public CDC {
    DECLARE_DYNAMIC(CClientDC)
public:
    // Throws a resource exception when the window gives no DC.
    explicit CClientDC(CWnd* pWnd);
    ~CClientDC() override;

protected:
    HWND m_hWnd = nullptr;
};
