#pragma once
// The static control ("Static"): text, an icon or bitmap, or a filled or framed box. It is
// transparent to the mouse unless SS_NOTIFY asks it to tell its parent about clicks.

#include "platform/user/User.h"

namespace platform::controls {

class Static {
public:
    Static(HWND hwnd, const CREATESTRUCTW& cs);
    ~Static();
    Static(const Static&) = delete;
    Static& operator=(const Static&) = delete;
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

private:
    DWORD Style() const;
    DWORD Type() const { return Style() & SS_TYPEMASK; }
    bool IsImage() const { return Type() == SS_ICON || Type() == SS_BITMAP; }
    // Shows the image; unless it is centred, the control takes the image's size.
    HANDLE SetImage(HANDLE image);
    // An icon's or bitmap's window text names the image resource. A bitmap loaded so belongs to
    // the control until STM_SETIMAGE hands it back to whoever replaces it.
    void LoadImageNamed(LPCWSTR name);

    void Paint(HDC dc);
    void PaintText(HDC dc, const RECT& rc) const;
    void PaintBox(HDC dc, const RECT& rc) const;

    HWND m_hwnd;
    HINSTANCE m_instance;
    HFONT m_font = nullptr;
    HANDLE m_image = nullptr;
    HBITMAP m_loaded = nullptr;
};

} // namespace platform::controls
