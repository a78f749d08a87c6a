#pragma once
// The button control ("Button"): push buttons, check boxes, three-state boxes, radio buttons,
// group boxes and owner-drawn buttons. It tells its parent about clicks with WM_COMMAND; the
// automatic kinds change their own check, and an automatic radio button clears the other
// automatic radio buttons of its group.

#include "platform/user/User.h"

namespace platform::controls {

class Button {
public:
    Button(HWND hwnd, const CREATESTRUCTW& cs);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

private:
    DWORD Style() const;
    DWORD Type() const { return Style() & BS_TYPEMASK; }
    bool IsCheckKind() const;
    bool IsPushLook() const;
    LRESULT DialogCode() const;

    void SetPushed(bool pushed);
    void SetCheck(UINT check);
    void SetFocusState(bool focused);
    // What a completed click does: the automatic kinds change their check, then BN_CLICKED.
    void Clicked();
    void UncheckGroupRadios();

    // The mouse and the Space key.
    void OnButtonDown(bool doubleClick);
    void OnMouseMove(POINT pt);
    void OnButtonUp(POINT pt);
    void OnCaptureLost();

    // Painting (ButtonPaint.cpp).
    void Paint(HDC dc);
    HBRUSH Background(HDC dc) const;
    void PaintPush(HDC dc, RECT rc) const;
    void PaintCheck(HDC dc, RECT rc) const;
    void PaintGroup(HDC dc, RECT rc) const;
    void PaintOwnerDrawn(HDC dc, RECT rc, UINT action) const;
    // The label, text or image, in the rectangle, aligned by the style; answers where it went.
    RECT PaintLabel(HDC dc, RECT rc, UINT defaultAlign, bool offset) const;

    HWND m_hwnd;
    UINT m_check = BST_UNCHECKED;
    bool m_pushed = false;
    bool m_focused = false;
    bool m_tracking = false; // the left button went down on us and we hold the capture
    bool m_spaceDown = false;
    HFONT m_font = nullptr;
    HANDLE m_image = nullptr;
};

} // namespace platform::controls
