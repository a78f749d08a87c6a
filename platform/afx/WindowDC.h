#pragma once
// CWindowDC: a DC of a whole window, frame included, for the object's life; a null window (or the
// desktop) is the screen, where drag outlines are drawn.

#include "platform/afx/Wnd.h"
#include "platform/gdi/DC.h"

class CWindowDC : public CDC {
    DECLARE_DYNAMIC(CWindowDC)
public:
    // Throws a resource exception when the window gives no DC.
    explicit CWindowDC(CWnd* pWnd);
    ~CWindowDC() override;

protected:
    HWND m_hWnd = nullptr;
};
