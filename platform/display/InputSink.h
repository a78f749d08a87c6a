#pragma once
// What a display's window server reports upward. The display sits below the window system, so it
// hands input to this interface, which the window system implements, rather than calling it. The
// calls come on the display's own event thread and must not block on any user-interface thread.

#include "platform/base/Rect.h"
#include "platform/display/ScreenLayout.h"

#include <string>

namespace platform::display {

enum class MouseButton { Left, Right, Middle };

// How a top-level window shows: as placed, as an icon, or filling the work area.
enum class WindowState { Normal, Minimized, Maximized };

class InputSink {
public:
    virtual ~InputSink() = default;

    // vk is the virtual-key code, 0 for a key without one; text is what the key types, if anything.
    virtual void KeyEvent(BYTE vk, bool down, const std::wstring& text) = 0;
    virtual void MouseMove(POINT screen) = 0;
    // The pointer went from the program's windows onto another program's window or the bare
    // screen, and is at the point. The point is none of the program's windows until the next move
    // or button there: one of them may lie beneath the other program's window at that point.
    virtual void MouseLeft(POINT screen) = 0;
    virtual void MouseButtonEvent(MouseButton button, bool down, POINT screen) = 0;
    // In WHEEL_DELTA units, positive away from the user.
    virtual void Wheel(int delta, POINT screen) = 0;
    // The window server asks the window to close (the close box of a managed window).
    virtual void CloseRequested(HWND hwnd) = 0;
    // The window server brought a minimised window back (its icon was chosen).
    virtual void RestoreRequested(HWND hwnd) = 0;
    virtual void FocusChanged(HWND hwnd, bool focused) = 0;
    // The window server's window manager moved or sized a top-level window.
    virtual void Moved(HWND hwnd, const RECT& screenRect) = 0;
    // The window manager changed the window's state on its own (its title or buttons, its keys);
    // reported before any move that came with it.
    virtual void StateChanged(HWND hwnd, WindowState state) = 0;
    // The screen changed size, monitors or work area, or a window manager came or went; also
    // reported once as the display opens, before it shows any window.
    virtual void ScreenChanged(const ScreenLayout& layout) = 0;
    // The window manager's frame around a framed window changed thickness.
    virtual void FrameChanged(HWND hwnd, const RECT& frame) = 0;
    // The desktop's density changed, and with it the display's Scale(): the top-level windows are to
    // be drawn and placed at the new scale. Reported after the screen, which the scale changes too.
    virtual void ScaleChanged() = 0;
};

} // namespace platform::display
