#pragma once
// A window server's window manager frames captioned top-level windows (the main window, dialogs,
// message boxes): its caption and border take the place of those the window system draws itself,
// and the window's non-client area is as thick as the manager's frame. Floating frames, popups and
// child windows keep drawing their own.

#include "platform/user/WinUser.h"

#include <optional>

namespace platform::user {

class WindowManager;
struct Window;

// Lock held. The frame around the window when a manager frames it; none when it draws its own.
std::optional<RECT> ManagerFrameOf(const WindowManager& manager, const Window& window);
// The frame a manager puts around a top-level window of the style that is not a floating frame;
// none for a child, for a window without a caption, and while no manager runs.
std::optional<RECT> ManagerFrameFor(DWORD style);
// Lock not held; from any thread. The manager said it put this frame around the window.
void SetReportedFrame(HWND hwnd, const RECT& frame);
// A manager came, went or changed its frames: what earlier managers said is forgotten, and every
// top-level window lays out its non-client area anew, on its own thread.
void FramesFollowManager();

// Marks a top-level popup as one of the framework's floating frames: it draws its own caption and
// frame and moves itself, and a window manager keeps it where the program puts it.
void MarkFloatingFrame(HWND hwnd);

} // namespace platform::user
