#pragma once
// What the X11 display keeps: the connection and, for each top-level window, its X11 window and
// the copy of its pixels that Expose events repaint from. The copy is the display's own, so the
// event thread never reads a surface the window system may be drawing on.

#include "platform/display/ScaledScreen.h"
#include "platform/display/X11Clipboard.h"
#include "platform/display/X11Cursors.h"
#include "platform/display/X11DensityWatch.h"
#include "platform/display/X11Display.h"
#include "platform/display/X11Keyboard.h" // Xlib: after the rest
#include "platform/display/X11Screen.h"
#include "platform/display/X11Tray.h"
#include "platform/display/X11WindowManager.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

// Xlib last: its macros (None, Bool, Status) must not reach the headers above.
#include <X11/Xlib.h>

namespace platform::display {

struct X11Window {
    ::Window id = 0;
    GC gc = nullptr;
    std::shared_ptr<gdi::Surface> surface;
    // B,G,R,A as the surface has them, which a little-endian 24-bit TrueColor image takes as is.
    std::vector<std::uint32_t> pixels;
    // A translucent window where no compositing manager blends it: its pixels blended over those of
    // the program's windows beneath it, which is what the server shows. Empty for other windows.
    std::vector<std::uint32_t> blended;
    int width = 0; // of the surface: the window rectangle
    int height = 0;
    WindowPlacement placement;
    bool mapped = false;
    // The server has mapped it (its MapNotify came, no UnmapNotify since): it can take the keyboard.
    bool viewable = false;
    // Never mapped, or unmapped with no window manager keeping it: the state it comes up in is
    // set on the window itself.
    bool withdrawn = true;
    bool shaped = false; // the X11 window has a shape of ours
    // Where the server has the X11 window, or was last asked to put it; a framed window's X11
    // window is its rectangle less the manager's frame.
    RECT serverRect{};
    // The window manager's frame around it, as the manager last said.
    std::optional<RECT> managerFrame;
    // The manager's frame the window was last told of (none yet: the frame it has). The window's
    // own frame lags behind this while its queue catches up, so news is judged against this.
    std::optional<RECT> reportedFrame;
    // The window system placed a window its manager keeps maximised elsewhere than the manager
    // did: the event thread tells it where the window is.
    bool moveDue = false;
    // The frame a manager put the X11 window in (0: the root); whether the window's place on the
    // root may have changed with it; whether a move of the program's is on its way to the server.
    ::Window parent = 0;
    bool shownInFrame = false; // mapped since it was put in its frame
    bool positionDue = false;
    bool requestPending = false;
    ULONGLONG requestedAtMs = 0; // on the display's answer clock (State::AnswerClockMs)
    // The last answer to the pending request dropped as stale: where the window is should the
    // patience end with no answer that matched. Its rectangle is on the root when a manager's own
    // event or an unframed window's told it; a place in a frame is asked of the server instead.
    struct DroppedAnswer {
        RECT at;
        bool onRoot;
    };
    std::optional<DroppedAnswer> droppedAnswer;
    // The state the window manager last said it keeps of the window.
    ManagedState managed;
    // The request that last placed it: a configure event from before it is stale.
    unsigned long placedSerial = 0;
};

struct X11Display::State {
    ::Display* display = nullptr;
    ::Window root = 0;
    Visual* visual = nullptr;
    int depth = 0;
    Colormap colormap = 0;
    Atom wmProtocols = 0;
    Atom wmDeleteWindow = 0;
    Atom netWmName = 0;
    Atom utf8String = 0;
    Atom netWmOpacity = 0;
    Atom compositorSelection = 0; // _NET_WM_CM_S<screen>, owned by a running compositing manager
    int screenNumber = 0;
    // The event thread sleeps in poll on the connection and on this pipe; a byte wakes it.
    int wakeRead = -1;
    int wakeWrite = -1;
    std::atomic<bool> stopping{false};
    // The manager's answers to the program's moves are awaited on the program's clock rather than
    // the steady one (X11Display::AwaitAnswersOnProgramClock), and a move of that clock wakes the
    // event thread through this subscription (0: none), which the program's thread keeps.
    std::atomic<bool> answersOnProgramClock{false};
    std::uint64_t answerClockSubscription = 0;
    InputSink* sink = nullptr;
    // The desktop's density: what the display hears from the program is scaled up to the server at
    // its entry points, and what the server reports goes to the program's sink through the scaled
    // one, so that all within works in the server's pixels. The event thread changes both when the
    // desktop's density changes.
    std::atomic<gdi::DeviceScale> scale;
    std::unique_ptr<ScaledInputSink> scaledSink;
    std::unique_ptr<X11Keyboard> keyboard;     // on the event thread, but for its windows and carets
    std::unique_ptr<X11Clipboard> clipboard;   // locks for itself
    std::unique_ptr<X11Tray> tray;             // locks for itself
    std::unique_ptr<X11Screen> screenReader;   // on the event thread, and in Open before it starts
    std::unique_ptr<X11WindowManager> manager; // asked under the lock; its Changes on the event thread
    ScreenLayout reportedScreen;               // the event thread's: what the sink last heard
    // On the event thread: what the density is read from, watched for changes.
    std::unique_ptr<X11DensityWatch> densityWatch;

    mutable std::mutex mutex; // guards what follows
    std::unordered_map<HWND, X11Window> windows;
    std::unordered_map<::Window, HWND> byId;
    std::unordered_map<::Window, HWND> byFrame; // the frames managers put windows in
    std::vector<HWND> order;                    // top first, as the window system last stacked them
    RECT screen{};                              // the server's, from Open on
    std::shared_ptr<gdi::Surface> overlay;
    // What of the overlay is XORed onto the screen now; empty while nothing is.
    std::vector<std::uint32_t> overlayShown;
    GC overlayGc = nullptr;      // XORs onto the root, over every window; null when the root is not 24-bit
    bool pointerGrabbed = false; // the grab that follows the program's mouse capture is held
    HWND activated = nullptr;    // the top-level window the program activated last
    std::unique_ptr<X11Cursors> cursors;
    MouseCursor cursor{nullptr, DesktopCursor::Arrow, nullptr, {}}; // the program's; the arrow until it says
    ::Cursor shownCursor = 0;                                       // the server's cursor showing it

    // Lock held. Sends that part of the window's pixels (window coordinates) to the server, as far
    // as the X11 window shows it: the blended ones of a window blended here.
    void Put(const X11Window& window, int x, int y, int width, int height) const;
    // Sends the box (x, y, width, height) of the pixels, rows of `stride` pixels, to (toX, toY).
    void PutPixels(::Drawable drawable, GC gc, const std::uint32_t* pixels, int stride, int rows,
                   const RECT& box, POINT to) const;
    // Sends what is queued and wakes the event thread, which may find events Xlib read meanwhile.
    void Flush() const;
    // Wakes the event thread.
    void Wake() const;
    // Milliseconds on the clock a manager's answers are awaited by.
    ULONGLONG AnswerClockMs() const;
    // Lock held. Gives the X11 window the placement's shape, less the pixels of its key colour.
    void Reshape(X11Window& window) const;
    // Lock held. Moves and sizes the X11 window to the window's placement, unless it is there.
    void Place(X11Window& window) const;
    // The window rectangle of a window whose X11 window is at the rectangle.
    static RECT WithFrame(const RECT& inner, const RECT& frame);
    // Lock held. The window rectangle around the X11 window as the server has it, with the frame
    // its manager last said it put around it (the window's own idea of the frame may lag behind).
    RECT ServerWindowRect(const X11Window& window) const;
    // Lock held. Whether the window is to be blended here, its alpha being below opaque and no
    // compositing manager running to blend it (asked of the server each time); blends it, or
    // stops; a compositing manager is told the window's opacity.
    void Fade(X11Window& window);
    // Lock held. The translucent windows blended here that reach into the area (screen
    // coordinates) are blended again there over what is beneath them now, and sent.
    void BlendOver(const RECT& area);
    // Lock held. Without a window manager, the server's keyboard goes to the window the program
    // activated last, once the server shows it.
    void FocusActivated() const;
    // Lock held. The window showing the X11 window id, or null.
    X11Window* Find(::Window id, HWND* hwnd);
    // Lock held. Shows the program's cursor at the scale over every window of the program, and
    // through the grab that follows its mouse capture, so that it stays as the pointer crosses
    // between them and while a drag leaves them.
    void ShowCursor();
};

} // namespace platform::display
