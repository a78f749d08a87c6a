#pragma once
// Where top-level windows appear. The window system paints every top-level window into a surface
// of its own and tells the display what changed; the display puts the surfaces on a screen. The
// headless display composes them in memory; a display for a real window server implements the
// same calls. Calls may come with the window system's lock held, so a display never calls back
// into the window system.

#include "platform/base/Rect.h"
#include "platform/display/InputSink.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/Surface.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::display {

// How a window server's window manager is to treat a top-level window.
enum class WindowKind {
    // A captioned window (the main window, dialogs, message boxes): the manager's caption and
    // border go around it.
    Framed,
    // A window that draws its own caption and frame and moves itself (a floating frame): managed,
    // but undecorated and kept where the program puts it.
    Floating,
    // Menus, tooltips and drag outlines: no frame, no title, and a manager leaves them be.
    Popup,
};

// A strip along an edge of the screen that a desktop bar keeps for itself (screen coordinates):
// other windows keep clear of it.
enum class ScreenEdge { Left, Top, Right, Bottom };
struct EdgeReservation {
    ScreenEdge edge = ScreenEdge::Left;
    RECT strip{};
    bool operator==(const EdgeReservation& other) const {
        return edge == other.edge && EqualRect(&strip, &other.strip);
    }
};

// What a display needs to know to put a top-level window on a screen.
struct WindowPlacement {
    RECT rect{}; // screen coordinates
    bool visible = false;
    WindowKind kind = WindowKind::Framed;
    // The thickness of a window manager's frame on each side of a framed window, which the window
    // rectangle includes: the window server shows the window inside it and the manager draws it.
    // Empty where no manager frames the window.
    RECT frame{};
    // The window it belongs to (a dialog's owner, a floating frame's main window); null for none.
    HWND owner = nullptr;
    // The icon a window manager shows for it (B,G,R,A, straight alpha); null for none.
    std::shared_ptr<const gdi::Surface> icon;
    // Minimised: a window server may keep it as an icon; it shows nowhere on the screen.
    bool minimized = false;
    // Maximised: it fills the work area, and a window server's window manager is asked to keep it so.
    bool maximized = false;
    std::wstring title;
    // The part of the window that shows, in window coordinates; none: all of it.
    std::optional<gdi::Region> shape;
    // Layered: pixels of the key colour leave the screen under them showing, and the rest shows
    // blended at the alpha (255: opaque).
    std::optional<COLORREF> colorKey;
    BYTE alpha = 255;
    // What the user may do to a framed window, which a window server's window manager offers as
    // the buttons and frame it draws: maximise it, minimise it, size it.
    bool maximizable = true;
    bool minimizable = true;
    bool sizable = true;
    // The least size (window rectangle, the manager's frame included) the user may size a
    // resizable window to, which a window server's window manager is told; empty for none.
    SIZE leastSize{};
    // A desktop bar docked at a screen edge: a window server's window manager is told it is a dock
    // and to keep other windows clear of the strip.
    std::optional<EdgeReservation> reservedEdge;
};

// What the clipboard holds in the forms other programs exchange: text and files.
struct ClipboardContent {
    std::optional<std::wstring> text;
    std::vector<std::wstring> files; // absolute paths
    bool Empty() const { return !text && files.empty(); }
    bool operator==(const ClipboardContent&) const = default;
};

// An icon in the desktop's notification area, named by its window and id.
struct TrayIcon {
    HWND owner = nullptr;
    UINT id = 0;
    std::shared_ptr<const gdi::Surface> image; // B,G,R,A with straight alpha; null shows nothing
    std::wstring tip;
};

// A button pressed, double-clicked or released on a tray icon.
struct TrayClick {
    MouseButton button = MouseButton::Left;
    bool down = true;
    bool doubleClick = false;
    bool operator==(const TrayClick&) const = default;
};
using TrayClickHandler = std::function<void(const TrayClick&)>;

// The desktop's own mouse cursors, which a window server draws from its cursor theme.
enum class DesktopCursor {
    Arrow,
    IBeam,
    Wait,
    Cross,
    UpArrow,
    SizeNWSE,
    SizeNESW,
    SizeWE,
    SizeNS,
    SizeAll,
    No,
    Hand,
    AppStarting,
    Help,
};

// The mouse cursor the program shows over its windows.
struct MouseCursor {
    // Which cursor it is for as long as it lives, so that a display may keep what it made of it
    // until it hears the cursor is gone (CursorDestroyed).
    HCURSOR handle = nullptr;
    // One of the desktop's own; else the program's own picture (B,G,R,A, straight alpha) in
    // logical pixels, and the pixel of it that aims. Neither: no cursor shows.
    std::optional<DesktopCursor> shape;
    std::shared_ptr<const gdi::Surface> picture;
    POINT hotSpot{};
    bool Hidden() const { return !shape && !picture; }
};

class Display {
public:
    virtual ~Display() = default;

    // The virtual screen changed size or shape.
    virtual void ScreenChanged(const RECT& virtualScreen) = 0;
    // A top-level window got a surface (on creation or after a change of size); a null surface
    // means the window is gone.
    virtual void SurfaceChanged(HWND hwnd, std::shared_ptr<gdi::Surface> surface) = 0;
    // Its place on the screen, whether it shows, and how it presents itself.
    virtual void WindowPlaced(HWND hwnd, const WindowPlacement& placement) = 0;
    // Top-level windows from the top down, topmost ones first.
    virtual void ZOrderChanged(const std::vector<HWND>& topFirst) = 0;
    // Pixels of the window's surface changed (window coordinates).
    virtual void RegionChanged(HWND hwnd, const RECT& area) = 0;
    // The surface the desktop's DC draws on: screen-sized, shown above every window. What is drawn
    // there and drawn again with XOR leaves the screen as it was.
    virtual std::shared_ptr<gdi::Surface> Overlay() = 0;
    // Pixels of the overlay changed (screen coordinates).
    virtual void OverlayChanged(const RECT& area) = 0;
    // The user's attention is wanted (a refused key, a warning).
    virtual void Beep() = 0;
    // One sound of the desktop's sound theme by its event name ("menu-popup"), started and left to
    // play on its own; the caller never waits for it. With dropWhenBusy nothing starts while an
    // earlier sound still plays. False when nothing started.
    virtual bool PlayThemeSound(const std::string& eventName, bool dropWhenBusy) = 0;
    // Stops the theme sounds still playing.
    virtual void StopThemeSounds() = 0;
    // The program's clipboard changed: the window server's clipboard offers the content to other
    // programs from now on; an empty content gives the server's clipboard up.
    virtual void ClipboardOffered(const ClipboardContent& content) = 0;
    // What another program holds on the window server's clipboard; none while the program's own
    // offer stands or nobody holds anything.
    virtual std::optional<ClipboardContent> ForeignClipboard() = 0;
    // Shows the icon in the notification area, or shows it anew when one of the same window and
    // id is there; the handler hears its clicks on a thread of the display's and must not block.
    // False when the desktop has no notification area: nothing is shown then.
    virtual bool ShowTrayIcon(const TrayIcon& icon, TrayClickHandler onClick) = 0;
    virtual void RemoveTrayIcon(HWND owner, UINT id) = 0;
    // Where text typed into the top-level window goes now: the caret's rectangle in window
    // coordinates, so that an input method can show what it composes beside it.
    virtual void TextInputAt(HWND hwnd, const RECT& caret) = 0;
    // The text the virtual key types, with Shift up or down, in the keyboard layout the window
    // server uses now; none where the display keeps no layout of its own, and the program's
    // built-in layout serves.
    virtual std::optional<std::wstring> KeyText(BYTE /*vk*/, bool /*shift*/) { return std::nullopt; }
    // How many device pixels of the screen stand for one logical pixel of the program: the
    // surfaces of top-level windows are made at this scale, and the display maps their places,
    // sizes and input between the program's logical pixels and the screen's.
    virtual gdi::DeviceScale Scale() const { return {}; }
    // A window of the program holds the mouse capture now, within this top-level window; null when
    // none does. A window server hands the program the presses and moves over other programs'
    // windows and the bare screen meanwhile, so that a menu hears the click that closes it.
    virtual void PointerCaptured(HWND /*topLevel*/) {}
    // The program activated this top-level window: its keys are the ones the program takes. A
    // window server without a window manager gives it the server's keyboard, as a manager would,
    // so that the keyboard follows the program from window to window (back to the main window
    // when a dialog ends); where a manager runs, the manager moves it.
    virtual void Activated(HWND /*topLevel*/) {}
    // The mouse cursor over the program's windows from now on, shown at the screen's scale.
    virtual void CursorChanged(const MouseCursor& /*cursor*/) {}
    // The program destroyed the cursor: whatever was made of it may go.
    virtual void CursorDestroyed(HCURSOR /*cursor*/) {}
};

// The display in use; the headless one unless another was installed.
Display& Current();
// The same, kept alive for as long as the caller holds it: for a thread other than the one that
// installs displays, which may replace this one meanwhile.
std::shared_ptr<Display> CurrentKept();
// Installs a display for the rest of the run; null goes back to a fresh headless one.
void Install(std::unique_ptr<Display> display);
// The X11 display when DISPLAY names a server that answers, with input going to the sink (which
// must outlive it); otherwise the display stays as it is. True when X11 was installed.
bool InstallFromEnvironment(InputSink& sink);

} // namespace platform::display
