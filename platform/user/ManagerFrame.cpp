/*
 * Works out which windows take their non-client area from a window manager and keeps the frame
 * reported for each. The style decides whether there is a frame at all, and a reported one then
 * replaces the general one. When the manager changes, the reports are dropped and the windows are
 * told to lay themselves out again.
 */
#include "platform/user/ManagerFrame.h"

#include "platform/user/DisplayInput.h"
#include "platform/user/MessageApi.h"
#include "platform/user/Screen.h"
#include "platform/user/WindowManager.h"
#include "platform/user/WindowSurface.h"

#include <vector>

namespace platform::user {

std::optional<RECT> ManagerFrameOf(const WindowManager& manager, const Window& window) {
    if (window.parent != manager.Desktop() || window.floatingFrame) {
        return std::nullopt;
    }
    const std::optional<RECT> frame = ManagerFrameFor(window.style);
    // A reported frame counts only while the style still earns one and a manager runs.
    return frame && window.managerFrame ? window.managerFrame : frame;
}

std::optional<RECT> ManagerFrameFor(DWORD style) {
    // WS_CAPTION consists of two bits, so both are compared; a window with WS_BORDER alone has no
    // caption.
    if ((style & WS_CHILD) != 0 || (style & WS_CAPTION) != WS_CAPTION) {
        return std::nullopt;
    }
    return ManagerFrame();
}

void SetReportedFrame(HWND hwnd, const RECT& frame) {
    auto& manager = WindowManager::Instance();
    auto lock = manager.Lock();
    if (Window* w = manager.GetQuiet(hwnd)) {
        w->managerFrame = frame;
    }
}

void FramesFollowManager() {
    std::vector<HWND> windows;
    {
        auto& manager = WindowManager::Instance();
        auto lock = manager.Lock();
        for (HWND hwnd : manager.DesktopWindow().children) {
            if (Window* w = manager.GetQuiet(hwnd)) {
                w->managerFrame.reset();
                windows.push_back(hwnd);
            }
        }
    }
    // Sent after the lock is released, because a window of the calling thread handles the message
    // at once, inside this call.
    for (HWND hwnd : windows) {
        SendNotifyMessageW(hwnd, WM_DISPLAY_FRAMED, 0, 0);
    }
}

void MarkFloatingFrame(HWND hwnd) {
    auto& manager = WindowManager::Instance();
    auto lock = manager.Lock();
    Window* w = manager.Get(hwnd);
    if (w == nullptr || w->floatingFrame) {
        return;
    }
    // Set before publishing, so the window passed on already carries the mark.
    w->floatingFrame = true;
    if (w->parent == manager.Desktop()) {
        PublishTopLevel(*w);
    }
}

} // namespace platform::user
