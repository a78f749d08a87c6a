#pragma once
// The display in memory: the screen image is the desktop colour, then the visible top-level
// windows from the bottom up (each within its shape, layered ones keyed and blended), then what
// was drawn on the overlay. Tests read pixels of it and
// save it, or one window, as PNG.

#include "platform/display/Display.h"
#include "platform/gdi/GdiTypes.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>

namespace platform::display {

class HeadlessDisplay : public Display {
public:
    // The screen in memory until it is configured otherwise: one monitor of 1280 x 1024 at 96 dpi.
    static constexpr RECT kDefaultScreen{0, 0, 1280, 1024};

    HeadlessDisplay();

    void ScreenChanged(const RECT& virtualScreen) override;
    void SurfaceChanged(HWND hwnd, std::shared_ptr<gdi::Surface> surface) override;
    void WindowPlaced(HWND hwnd, const WindowPlacement& placement) override;
    void ZOrderChanged(const std::vector<HWND>& topFirst) override;
    void RegionChanged(HWND hwnd, const RECT& area) override;
    std::shared_ptr<gdi::Surface> Overlay() override;
    void OverlayChanged(const RECT& area) override;
    void Beep() override;
    // A screen in memory has no sound either: the theme sounds asked for are only noted.
    bool PlayThemeSound(const std::string& eventName, bool dropWhenBusy) override;
    void StopThemeSounds() override {}
    // A screen in memory has no other programs to share a clipboard with.
    void ClipboardOffered(const ClipboardContent&) override {}
    std::optional<ClipboardContent> ForeignClipboard() override { return std::nullopt; }
    // A tray in memory: every icon is shown, and tests read and click them.
    bool ShowTrayIcon(const TrayIcon& icon, TrayClickHandler onClick) override;
    void RemoveTrayIcon(HWND owner, UINT id) override;
    // A screen in memory has no input method to show anything beside the caret.
    void TextInputAt(HWND, const RECT&) override {}
    // Kept for tests to read: a screen in memory draws no cursor.
    void CursorChanged(const MouseCursor& cursor) override;
    MouseCursor Cursor() const;

    gdi::DeviceScale Scale() const override;
    // The scale windows are drawn at from now on, as a dense screen's would be: the composed
    // screen, its overlay and the surfaces made after are that many times larger. Windows made
    // before keep their surfaces until they change size.
    void SetScale(gdi::DeviceScale scale);

    // The composed screen, the size of the virtual screen (times the scale).
    std::unique_ptr<gdi::Surface> Compose() const;
    // The part of it within the area (screen coordinates); null when that is off the screen.
    std::unique_ptr<gdi::Surface> Compose(const RECT& area) const;
    // A copy of a window's surface; null when the window has none.
    std::unique_ptr<gdi::Surface> WindowImage(HWND hwnd) const;
    RECT ScreenRect() const;
    // How many beeps were asked for: a headless screen has no sound, so tests count them.
    int Beeps() const;
    // The theme sounds asked for so far, in order.
    std::vector<std::string> ThemeSounds() const;
    // Hears each theme sound as it is asked for, on the asking thread and before it is noted; a
    // listener may hold that thread to make it look busy. Null stops listening.
    using SoundListener = std::function<void(const std::string& eventName)>;
    void SetThemeSoundListener(SoundListener listener);
    // The tray's icons, oldest first.
    std::vector<TrayIcon> TrayIcons() const;
    // Clicks the icon as the user would, on the calling thread; false when there is no such icon.
    bool ClickTrayIcon(HWND owner, UINT id, const TrayClick& click);

private:
    struct TopLevel {
        std::shared_ptr<gdi::Surface> surface;
        WindowPlacement placement;
    };

    // Lock held. Draws the desktop and the windows onto the part `within` (image coordinates) of
    // the image, bottom first; origin is the screen point at the image's top-left corner.
    void ComposeWindows(gdi::Surface& image, const gdi::Box& within, POINT origin) const;
    // Lock held. The area (screen coordinates) may show otherwise than the overlay's base.
    void MarkStale(const RECT& area);
    // Lock held. The overlay and its base take on the screen as it is now, composed again where it
    // went stale (all of it for a new overlay or another desktop colour).
    void RefreshOverlay();

    mutable std::mutex m_mutex;
    RECT m_screen{};
    gdi::DeviceScale m_scale;
    std::unordered_map<HWND, TopLevel> m_windows;
    std::vector<HWND> m_order; // top first
    // What the overlay held when it was last handed out, and the overlay itself: pixels that
    // differ between the two are drawing on top of the screen.
    std::unique_ptr<gdi::Surface> m_overlayBase;
    std::shared_ptr<gdi::Surface> m_overlay;
    // Where the screen may have changed since the base was composed, and the desktop colour then.
    RECT m_stale{};
    COLORREF m_overlayDesktop = CLR_INVALID;
    std::atomic<int> m_beeps{0};
    mutable std::mutex m_soundMutex;
    std::vector<std::string> m_sounds;
    SoundListener m_soundListener;
    MouseCursor m_cursor; // under m_mutex
    mutable std::mutex m_trayMutex;
    std::vector<std::pair<TrayIcon, TrayClickHandler>> m_tray;
};

// The composed screen; null when another display is installed.
std::unique_ptr<gdi::Surface> Screenshot();
// A pixel of the screen as a COLORREF; CLR_INVALID off the screen.
COLORREF ScreenPixel(int x, int y);
// False with the reason in *error when the image cannot be written. With an area, only that part
// of the screen is saved.
bool SaveScreenPng(const std::string& path, std::string* error = nullptr, const RECT* area = nullptr);
bool SaveWindowPng(HWND hwnd, const std::string& path, std::string* error = nullptr);

} // namespace platform::display
