/*
 * Declares a CWnd-derived wrapper for a static control, with a getter and a setter for its icon
 * and for its bitmap.
 */
#pragma once
// CStatic: the framework's object for a static control.

#include "platform/afx/Wnd.h"

class CStatic : public CWnd {
    DECLARE_DYNAMIC(CStatic)
public:
    CStatic() = default;

    virtual BOOL Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                        UINT nID = 0xFFFF);

    HICON GetIcon() const;
    HICON SetIcon(HICON hIcon);
    HBITMAP GetBitmap() const;
    HBITMAP SetBitmap(HBITMAP hBitmap);
};
