#include "platform/user/DisplayInput.h"

#include "platform/display/Display.h"
#include "platform/user/Focus.h"
#include "platform/user/Keyboard.h"
#include "platform/user/ManagerFrame.h"
#include "platform/user/MessageApi.h"
#include "platform/user/MouseInput.h"
#include "platform/user/PaintApi.h"
#include "platform/user/Placement.h"
#include "platform/user/Screen.h"
#include "platform/user/SystemSettings.h"
#include "platform/user/WindowApi.h"
#include "platform/user/WindowSurface.h"

#include <cstdint>

namespace platform::user {
namespace {

// Two 32-bit values in one pointer-sized message parameter.
std::uintptr_t Pack(LONG low, LONG high) {
    return (static_cast<std::uintptr_t>(static_cast<std::uint32_t>(high)) << 32) |
           static_cast<std::uint32_t>(low);
}

LONG Low(std::uintptr_t packed) {
    return static_cast<LONG>(static_cast<std::uint32_t>(packed));
}

LONG High(std::uintptr_t packed) {
    return static_cast<LONG>(static_cast<std::uint32_t>(packed >> 32));
}

// Where keyboard input goes now: the focus window of the thread owning the active window.
HWND KeyTarget() {
    const HWND foreground = GetForegroundWindow();
    if (foreground == nullptr) {
        return nullptr;
    }
    const HWND target = KeyTargetOf(GetWindowThreadProcessId(foreground, nullptr));
    return target != nullptr ? target : foreground;
}

// Whether the window system's own translation of the key types the text the display's layout
// typed with it, as it does for every key of a US layout.
bool TypesOwnText(BYTE vk, const std::wstring& text) {
    if (text.empty()) {
        return true;
    }
    const auto stroke = text.size() == 1 ? KeyForChar(text[0]) : std::nullopt;
    // A letter's case follows Shift and Caps Lock in both.
    const bool letter = vk >= 'A' && vk <= 'Z';
    return stroke && stroke->vk == vk && (letter || stroke->shift == (GetAsyncKeyState(VK_SHIFT) < 0));
}

// The screen's scale changed under a top-level window: a shown one takes a surface at the new scale,
// goes where its logical rectangle lands on the screen now, and is painted whole; a hidden one does
// so when it shows.
void ShowAtScreenScale(HWND hwnd) {
    {
        auto& manager = WindowManager::Instance();
        auto lock = manager.Lock();
        Window* w = manager.GetQuiet(hwnd);
        if (w == nullptr || w->parent != manager.Desktop() || (w->style & WS_VISIBLE) == 0) {
            return;
        }
        PublishTopLevel(*w);
    }
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

class Sink : public display::InputSink {
public:
    void KeyEvent(BYTE vk, bool down, const std::wstring& text) override {
        const HWND target = KeyTarget();
        // A key that types what this layout's would not (another script, a layout of other
        // punctuation, text an input method composed) moves only the key state, and its text
        // comes as characters alone.
        const bool ownText = TypesOwnText(vk, text);
        if (vk != 0) {
            PostKeyInput(ownText ? target : nullptr, vk, !down);
        }
        if (down && !ownText) {
            for (wchar_t ch : text) {
                PostCharInput(target, ch);
            }
        }
    }
    void MouseMove(POINT screen) override { input::MouseMoveTo(screen); }
    void MouseLeft(POINT screen) override { input::MouseLeftAt(screen); }
    void MouseButtonEvent(display::MouseButton button, bool down, POINT screen) override {
        input::MouseButtonAt(screen, button, down);
    }
    void Wheel(int delta, POINT screen) override { input::MouseWheelAt(screen, delta); }
    void CloseRequested(HWND hwnd) override { PostMessageW(hwnd, WM_CLOSE, 0, 0); }
    void RestoreRequested(HWND hwnd) override { PostMessageW(hwnd, WM_SYSCOMMAND, SC_RESTORE, 0); }
    void FocusChanged(HWND hwnd, bool focused) override {
        if (focused && GetForegroundWindow() != hwnd) {
            SendNotifyMessageW(hwnd, WM_DISPLAY_ACTIVATE, 0, 0);
        }
    }
    void StateChanged(HWND hwnd, display::WindowState state) override {
        SendNotifyMessageW(hwnd, WM_DISPLAY_STATE, static_cast<WPARAM>(state), 0);
    }
    void ScreenChanged(const display::ScreenLayout& layout) override {
        ScreenConfig config;
        for (const RECT& monitor : layout.monitors) {
            config.monitors.push_back(MonitorConfig{monitor, layout.workArea});
        }
        config.managerFrame = layout.managerFrame;
        ScreenReported(config);
    }
    void FrameChanged(HWND hwnd, const RECT& frame) override {
        SetReportedFrame(hwnd, frame);
        SendNotifyMessageW(hwnd, WM_DISPLAY_FRAMED, 0, 0);
    }
    void ScaleChanged() override { NotifyTopLevelWindows(WM_DISPLAY_RESCALED, 0, 0); }
    void Moved(HWND hwnd, const RECT& screenRect) override {
        SendNotifyMessageW(hwnd, WM_DISPLAY_MOVED,
                           Pack(screenRect.right - screenRect.left, screenRect.bottom - screenRect.top),
                           static_cast<LPARAM>(Pack(screenRect.left, screenRect.top)));
    }
};

} // namespace

display::InputSink& DisplayInputSink() {
    // Never destroyed: an installed display outlives static destruction and may still report.
    static Sink* const sink = new Sink;
    return *sink;
}

bool UseDisplayFromEnvironment() {
    return display::InstallFromEnvironment(DisplayInputSink());
}

LRESULT DefDisplayMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DISPLAY_MOVED) {
        const auto place = static_cast<std::uintptr_t>(lParam);
        SetWindowPos(hwnd, nullptr, Low(place), High(place), Low(wParam), High(wParam),
                     SWP_NOZORDER | SWP_NOACTIVATE);
    } else if (message == WM_DISPLAY_FRAMED) {
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    } else if (message == WM_DISPLAY_RESCALED) {
        ShowAtScreenScale(hwnd);
    } else if (message == WM_DISPLAY_ACTIVATE) {
        // The server's word may come late: after the window was hidden (a dialog that ended, whose
        // keyboard went to its owner meanwhile), or after a modal dialog disabled it (a manager
        // gave the owner the keyboard as one dialog ended, and the program has shown the next).
        // Neither is taken: the keyboard stays where the program put it.
        if (IsWindowVisible(hwnd) && IsWindowEnabled(hwnd)) {
            SetActiveWindow(hwnd);
        }
    } else if (message == WM_DISPLAY_MAXIMIZE_AGAIN) {
        TakeMaximizedPlace(hwnd);
    } else if (message == WM_DISPLAY_STATE) {
        // The window manager's title and buttons are the window's caption: the window hears their
        // commands as it would hear its own caption's.
        const auto state = static_cast<display::WindowState>(wParam);
        const WPARAM command = state == display::WindowState::Minimized   ? SC_MINIMIZE
                               : state == display::WindowState::Maximized ? SC_MAXIMIZE
                                                                          : SC_RESTORE;
        SendMessageW(hwnd, WM_SYSCOMMAND, command, 0);
    }
    return 0;
}

} // namespace platform::user
