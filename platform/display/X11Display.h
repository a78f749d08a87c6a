#pragma once
// The display on an X11 server: each top-level window is an X11 window of its own, showing a copy
// of the window's surface. Menus, tooltips and other popups are override-redirect, so no window
// manager frames or moves them; the rest are managed windows with the window text as title, and
// minimised ones are iconified. Window shapes and layered windows' key colours become the X11
// window's shape; their alpha the opacity a compositing manager honours, or, where none runs, the
// display blends them over the program's windows beneath itself. The program's clipboard
// is the server's CLIPBOARD selection (X11Clipboard.h), and its notification icons go to the
// server's system tray (X11Tray.h). A thread of the display reads the server's events and hands
// input to the sink.

#include "platform/display/DesktopSound.h"
#include "platform/display/Display.h"
#include "platform/display/InputSink.h"

#include <string>
#include <thread>

namespace platform::display {

class X11Display : public Display {
public:
    // Null, with the reason on stderr, when the server cannot be reached or offers no 24-bit
    // TrueColor visual. The sink must outlive the display.
    static std::unique_ptr<X11Display> Open(const std::string& name, InputSink& sink);
    ~X11Display() override;

    void ScreenChanged(const RECT& virtualScreen) override;
    void SurfaceChanged(HWND hwnd, std::shared_ptr<gdi::Surface> surface) override;
    void WindowPlaced(HWND hwnd, const WindowPlacement& placement) override;
    void ZOrderChanged(const std::vector<HWND>& topFirst) override;
    void RegionChanged(HWND hwnd, const RECT& area) override;
    // The overlay starts black, and what is drawn on it is XORed onto the screen: exact for the
    // XOR drawing (drag outlines) the desktop's DC serves, and undone by drawing it again.
    std::shared_ptr<gdi::Surface> Overlay() override;
    void OverlayChanged(const RECT& area) override;
    void Beep() override;
    // The desktop's theme sounds, where this machine runs a sound service (DesktopSound.h).
    bool PlayThemeSound(const std::string& eventName, bool dropWhenBusy) override;
    void StopThemeSounds() override;
    void ClipboardOffered(const ClipboardContent& content) override;
    std::optional<ClipboardContent> ForeignClipboard() override;
    // In the server's system tray (X11Tray.h), when a tray runs there.
    bool ShowTrayIcon(const TrayIcon& icon, TrayClickHandler onClick) override;
    void RemoveTrayIcon(HWND owner, UINT id) override;
    // The input method shows what it composes there (X11Keyboard.h).
    void TextInputAt(HWND hwnd, const RECT& caret) override;
    // From the server's keyboard map, in its active group (X11Keyboard.h).
    std::optional<std::wstring> KeyText(BYTE vk, bool shift) override;
    // An active grab of the server's pointer on the window, telling the program's windows their own
    // events; none when the server refuses it (another program holds a grab, the window is not
    // shown), and the pointer goes on as without.
    void PointerCaptured(HWND topLevel) override;
    // The desktop's density (X11Density.h), followed while the program runs: on a change the
    // program's screen and windows are told (InputSink::ScaleChanged).
    gdi::DeviceScale Scale() const override;
    void Activated(HWND topLevel) override;
    // Shown over every window of the program: the desktop's theme's cursors at the size for the
    // screen's scale, the program's pictures scaled to it (X11Cursors.h).
    void CursorChanged(const MouseCursor& cursor) override;
    void CursorDestroyed(HCURSOR cursor) override;

    // The X11 window id that shows the window; 0 when it has none.
    unsigned long NativeWindow(HWND hwnd) const;
    // While a move of the program's awaits the window manager's answer, a manager's word that
    // differs from it is held back for a while (half a second), then taken when no answer came.
    // That while runs on the steady clock, or, when asked, on the program's clock
    // (platform/kernel/Clock.h), which a test moves by hand: a program whose clock stands still
    // would otherwise hold the word back for ever.
    void AwaitAnswersOnProgramClock(bool on);

    struct State; // the connection and the windows, in X11State.h

private:
    explicit X11Display(std::unique_ptr<State> state);
    // The event thread's loop: until the destructor asks it to end.
    void ReadEvents();

    std::unique_ptr<State> m_state;
    std::thread m_events;
    DesktopSoundPlayer m_sounds;
};

} // namespace platform::display
