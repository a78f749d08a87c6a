#pragma once
// What the X11 display keeps: the connection and, for each top-level window, its X11 window and
// the copy of its pixels that Expose events repaint from. The copy is the display's own, so the
// event thread never reads a surface the window system may be drawing on.

#include "platform/display/X11Clipboard.h"
#include "platform/display/X11Display.h"
#include "platform/display/X11Tray.h"
#include "platform/display/X11Keyboard.h" // Xlib: after the rest

#include <atomic>
#include <cstdint>
#include <mutex>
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
    int width = 0;
    int height = 0;
    WindowPlacement placement;
    bool mapped = false;
    bool shaped = false; // the X11 window has a shape of ours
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
    int screenNumber = 0;
    // The event thread sleeps in poll on the connection and on this pipe; a byte wakes it.
    int wakeRead = -1;
    int wakeWrite = -1;
    std::atomic<bool> stopping{false};
    InputSink* sink = nullptr;
    std::unique_ptr<X11Keyboard> keyboard; // on the event thread, but for its windows and carets
    std::unique_ptr<X11Clipboard> clipboard; // locks for itself
    std::unique_ptr<X11Tray> tray;           // locks for itself

    mutable std::mutex mutex; // guards what follows
    std::unordered_map<HWND, X11Window> windows;
    std::unordered_map<::Window, HWND> byId;
    RECT screen{0, 0, 1280, 1024};
    std::shared_ptr<gdi::Surface> overlay;
    // What of the overlay is XORed onto the screen now; empty while nothing is.
    std::vector<std::uint32_t> overlayShown;
    GC overlayGc = nullptr; // XORs onto the root, over every window; null when the root is not 24-bit

    // Lock held. Sends that part of the window's pixel copy (window coordinates) to the server.
    void Put(const X11Window& window, int x, int y, int width, int height) const;
    // Sends the box (x, y, width, height) of the pixels, rows of `stride` pixels, to (toX, toY).
    void PutPixels(::Drawable drawable, GC gc, const std::uint32_t* pixels, int stride, int rows,
                   const RECT& box, POINT to) const;
    // Sends what is queued and wakes the event thread, which may find events Xlib read meanwhile.
    void Flush() const;
    // Lock held. Gives the X11 window the placement's shape, less the pixels of its key colour.
    void Reshape(X11Window& window) const;
    // Lock held. The window showing the X11 window id, or null.
    X11Window* Find(::Window id, HWND* hwnd);
};

} // namespace platform::display
