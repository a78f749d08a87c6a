#pragma once
// CPaintDC: the DC of a WM_PAINT handler, from BeginPaint to EndPaint with the object's life.

#include "platform/afx/Wnd.h"
#include "platform/gdi/DC.h"
#include "platform/user/PaintApi.h"

class CPaintDC : public CDC {
    DECLARE_DYNAMIC(CPaintDC)
public:
    // Throws a resource exception when the window gives no DC.
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;

    PAINTSTRUCT m_ps{};

protected:
    HWND m_hWnd = nullptr;
};
