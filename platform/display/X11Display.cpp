/*
 * Mirrors the program's windows as X11 windows: what is drawn on a surface is copied into a pixel
 * copy kept for each window, and the server is sent that copy or a composition blended from
 * several. Rectangles from the program are converted to server pixels on entry, and the calls that
 * work on windows hold the state's mutex. A window's surface has to arrive before its placement,
 * because the surface creates the X11 window. Where no compositing manager runs, translucent
 * windows are blended here, so a change beneath them must reach BlendOver. Flush both sends the
 * requests and wakes the event thread.
 */
#include "platform/display/X11State.h"

#include "platform/base/TextCodec.h"
#include "platform/display/WindowComposition.h"
#include "platform/gdi/Color.h"
#include "platform/gdi/SysColors.h"
#include "platform/kernel/Clock.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <utility>

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

// With Xlib: its macros would break the headers before.
#include "platform/display/X11Density.h"

namespace platform::display {
namespace {

constexpr int kColorBackground = 1; // COLOR_BACKGROUND, the desktop

constexpr long kEventMask = ExposureMask | KeyPressMask | KeyReleaseMask | ButtonPressMask |
                            ButtonReleaseMask | PointerMotionMask | EnterWindowMask | LeaveWindowMask |
                            StructureNotifyMask | FocusChangeMask | PropertyChangeMask;
// What the grab that follows the program's mouse capture hands it.
constexpr unsigned kCaptureMask = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;

// Requests may race with a window the server already dropped; Xlib's default would end the
// program for that, so errors are reported and the display goes on.
int ReportError(::Display* display, XErrorEvent* error) {
    char text[128] = {};
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "X11 display: request %d failed: %s\n", error->request_code, text);
    // Xlib ignores the value; returning at all is what lets the connection go on.
    return 0;
}

// The server went away (stopped, or the session ended). Xlib cannot go on, and its own ending calls
// exit() on whichever thread noticed, which runs the program's static destructors under that
// thread's feet: one of them joins it, and the program aborted. Stored settings and results are
// written whole and swapped in, so ending at once leaves nothing half-written.
[[noreturn]] int EndOnLostConnection(::Display* display) {
    std::fprintf(stderr, "X11 display: the connection to '%s' was lost; the program ends\n",
                 DisplayString(display));
    // _Exit runs neither static destructors nor exit handlers, and it need not flush the message
    // above, since stderr is unbuffered.
    std::_Exit(1);
}

// Makes the pipe whose read end wakes the event thread. Neither end blocks, so a caller that holds
// the lock cannot stall on a full pipe, and child programs do not inherit it. On failure the ends
// stay as they were and errno is left for the caller's message.
bool MakeWakePipe(int& readEnd, int& writeEnd) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        return false;
    }
    readEnd = ends[0];
    writeEnd = ends[1];
    return true;
}

// An empty screen rectangle still gives a surface of one pixel each way. The result is null when
// the surface cannot be created.
std::shared_ptr<gdi::Surface> ScreenSurface(const RECT& screen, gdi::DeviceScale scale) {
    std::shared_ptr<gdi::Surface> surface = gdi::Surface::Create(
        std::max(1, static_cast<int>(screen.right - screen.left)),
        std::max(1, static_cast<int>(screen.bottom - screen.top)), gdi::PixelFormat::Bgra32);
    if (surface)
        surface->SetScale(scale);
    return surface;
}

// The smallest rectangle around the monitors. UnionRect passes over an empty rectangle, so the
// empty start does not pull the bounds to the origin. Monitors at (0, 0, 1920, 1080) and (1920, 0,
// 3200, 1024) give (0, 0, 3200, 1080).
RECT ScreenBounds(const ScreenLayout& layout) {
    RECT bounds{};
    for (const RECT& monitor : layout.monitors) {
        UnionRect(&bounds, &bounds, &monitor);
    }
    return bounds;
}

// Copies the part of the surface inside the box (window coordinates) into the pixel copy, cut to
// both.
void CopyPixels(X11Window& window, int left, int top, int right, int bottom) {
    const gdi::Surface& surface = *window.surface;
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min({right, window.width, surface.Width()});
    bottom = std::min({bottom, window.height, surface.Height()});
    for (int y = top; y < bottom; ++y) {
        // The copy's rows are packed at the window's width and stepped in pixels, while the
        // surface finds its own row start and is stepped in bytes, four to a pixel.
        std::memcpy(window.pixels.data() + static_cast<std::size_t>(y) * window.width + left,
                    surface.Row(y) + static_cast<std::size_t>(left) * 4,
                    static_cast<std::size_t>(right - left) * 4);
    }
}

// The X11 window of a window: its rectangle less the window manager's frame, at least a pixel.
RECT InnerRect(const X11Window& window) {
    const RECT& r = window.placement.rect;
    const RECT& f = window.placement.frame;
    const LONG left = r.left + f.left, top = r.top + f.top;
    // The size comes from the surface, not from the placement's right and bottom. A corner at
    // (100, 50), a surface of 400 by 300 and a frame of 4, 30, 4, 4 give (104, 80, 496, 346). A
    // frame larger than the window leaves one pixel, since the server refuses a size of zero.
    return RECT{left, top, std::max(left + 1, r.left + window.width - f.right),
                std::max(top + 1, r.top + window.height - f.bottom)};
}

// Managed windows ask the window manager for the place the program gave them (the corner of the
// manager's frame at the window's corner), and not to be sized below their least size.
void SetPlaceHints(const X11Display::State& state, const X11Window& window, const RECT& inner) {
    XSizeHints hints{};
    hints.flags = USPosition | USSize | PPosition | PSize | PWinGravity;
    // The place is the outer rectangle's and the size the inner one's: with NorthWestGravity the
    // position names the corner of the manager's frame, while the size is that of the X11 window
    // alone.
    hints.x = window.placement.rect.left;
    hints.y = window.placement.rect.top;
    hints.width = inner.right - inner.left;
    hints.height = inner.bottom - inner.top;
    hints.win_gravity = NorthWestGravity;
    const SIZE least = window.placement.leastSize;
    if (least.cx > 0 && least.cy > 0) {
        // The X11 window is the window less the manager's frame.
        const RECT& f = window.placement.frame;
        hints.flags |= PMinSize;
        // A least size of 200 by 100 with a frame of 4, 30, 4, 4 gives 192 by 66.
        hints.min_width = std::max<LONG>(1, least.cx - f.left - f.right);
        hints.min_height = std::max<LONG>(1, least.cy - f.top - f.bottom);
    }
    XSetWMNormalHints(state.display, window.id, &hints);
}

// Lock held. Composes the part `area` (screen coordinates) of the window's blended pixels: what the
// program's windows beneath it show there, the desktop where none does, and the window's own pixels
// blended over that. A window not stacked yet is above the rest.
void ComposeBlended(const X11Display::State& state, HWND hwnd, X11Window& window, const RECT& area) {
    const RECT& rect = window.placement.rect;
    RECT part{};
    if (!IntersectRect(&part, &area, &rect)) {
        return;
    }
    const PixelRows image{window.blended.data(), window.width, window.width, window.height};
    const gdi::Box within{static_cast<int>(part.left - rect.left), static_cast<int>(part.top - rect.top),
                          static_cast<int>(part.right - rect.left), static_cast<int>(part.bottom - rect.top)};
    // Starting from the desktop's colour each time keeps an earlier composition from showing
    // through, which would make a translucent window denser with every redraw.
    FillPixels(image, within, gdi::SysColor(kColorBackground));
    const auto place = [&](const X11Window& shown) {
        // Takes the window's own pixels even when it is blended itself, since its composition
        // already has the desktop and other windows mixed in.
        const ConstPixelRows pixels{shown.pixels.data(), shown.width, shown.width, shown.height};
        const RECT& at = shown.placement.rect;
        PlaceWindow(image, within, pixels, POINT{at.left - rect.left, at.top - rect.top}, shown.placement);
    };
    const auto self = std::find(state.order.begin(), state.order.end(), hwnd);
    // The order is topmost first, so walking it backwards goes from the bottom up. The reversed
    // iterator stands on the window just above this one, where the walk stops. Composing B in the
    // order A, B, C, D visits D, C and B, and the loop passes over B itself, which is placed last.
    const auto top = self == state.order.end() ? state.order.rend() : std::make_reverse_iterator(self);
    for (auto beneath = state.order.rbegin(); beneath != top; ++beneath) {
        const auto found = state.windows.find(*beneath);
        if (found != state.windows.end() && found->second.mapped && *beneath != hwnd) {
            place(found->second);
        }
    }
    place(window);
}

} // namespace

// Sends a part of the window, given in coordinates that count the frame, to the X11 window, which
// begins inside the frame. With a frame of 4 at the left and 30 at the top, a box from (0, 0) is
// cut to start at (4, 30) and is drawn at (0, 0). A blended window sends its composition instead
// of its own pixels.
void X11Display::State::Put(const X11Window& window, int x, int y, int width, int height) const {
    const RECT& f = window.placement.frame;
    const RECT box{std::max<LONG>(x, f.left), std::max<LONG>(y, f.top),
                   std::min<LONG>(x + width, window.width - f.right),
                   std::min<LONG>(y + height, window.height - f.bottom)};
    const std::vector<std::uint32_t>& shown = window.blended.empty() ? window.pixels : window.blended;
    PutPixels(window.id, window.gc, shown.data(), window.width, window.height, box,
              POINT{box.left - f.left, box.top - f.top});
}

// Picks one of three ways: opaque, opacity left to a compositing manager, or blending done here.
// The choice is remembered by whether the blended pixels are empty, which is what Put and
// BlendOver test.
void X11Display::State::Fade(X11Window& window) {
    const BYTE alpha = window.placement.alpha;
    // A server without a compositing manager shows every window opaque, whatever its opacity.
    const bool here = alpha != 255 && XGetSelectionOwner(display, compositorSelection) == None;
    if (alpha == 255 || here) {
        XDeleteProperty(display, window.id, netWmOpacity);
    } else {
        // The property is a fraction of 0xFFFFFFFF, and repeating the byte four times spreads 0 to
        // 255 over that range exactly: 128 becomes 0x80808080. Xlib takes 32-bit property data as
        // longs, whatever their size, hence the type.
        const unsigned long opacity = alpha * 0x01010101UL;
        XChangeProperty(display, window.id, netWmOpacity, XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&opacity), 1);
    }
    // Composed once it shows, and each time what is beneath it changes (BlendOver).
    if (!here) {
        window.blended.clear();
    } else if (window.blended.size() != window.pixels.size()) {
        window.blended.assign(window.pixels.size(), 0);
    }
}

// Lock held. Composes anew and sends the parts of blended windows inside an area of the screen.
// Placements, pixels and order must be up to date before the call, because the composition reads
// all three. The sequence of the loop does not matter, as no composition builds on another. An
// unmapped window is composed but not sent.
void X11Display::State::BlendOver(const RECT& area) {
    for (auto& [hwnd, window] : windows) {
        RECT part{};
        if (window.blended.empty() || !IntersectRect(&part, &area, &window.placement.rect)) {
            continue;
        }
        ComposeBlended(*this, hwnd, window, part);
        if (window.mapped) {
            const RECT& rect = window.placement.rect;
            Put(window, part.left - rect.left, part.top - rect.top, part.right - part.left,
                part.bottom - part.top);
        }
    }
}

// Undoes what InnerRect takes off: (104, 80, 496, 346) with a frame of 4, 30, 4, 4 gives back
// (100, 50, 500, 350).
RECT X11Display::State::WithFrame(const RECT& inner, const RECT& frame) {
    return RECT{inner.left - frame.left, inner.top - frame.top, inner.right + frame.right,
                inner.bottom + frame.bottom};
}

// The outer rectangle of the window as last known on the server. The frame the manager reported
// counts only for a framed window while a manager runs; otherwise the frame the program gave is
// added.
RECT X11Display::State::ServerWindowRect(const X11Window& window) const {
    const bool managerSays =
        window.placement.kind == WindowKind::Framed && window.managerFrame && manager->Running();
    return WithFrame(window.serverRect, managerSays ? *window.managerFrame : window.placement.frame);
}

// Wraps the caller's pixels in an image on the stack, without copying or owning them, and sends
// the box from it. The stride is in pixels and the image describes the whole buffer, so the box is
// in the buffer's coordinates. An empty box sends nothing. The colour masks are those Open
// demanded of the visual.
void X11Display::State::PutPixels(::Drawable drawable, GC gc, const std::uint32_t* pixels, int stride,
                                  int rows, const RECT& box, POINT to) const {
    if (box.left >= box.right || box.top >= box.bottom || pixels == nullptr) {
        return;
    }
    XImage image{};
    image.width = stride;
    image.height = rows;
    image.format = ZPixmap;
    image.data = reinterpret_cast<char*>(const_cast<std::uint32_t*>(pixels));
    image.byte_order = LSBFirst;
    image.bitmap_unit = 32;
    image.bitmap_bit_order = LSBFirst;
    image.bitmap_pad = 32;
    image.depth = depth;
    image.bytes_per_line = stride * 4;
    image.bits_per_pixel = 32;
    image.red_mask = 0xFF0000;
    image.green_mask = 0x00FF00;
    image.blue_mask = 0x0000FF;
    // Fills in the image's function pointers, which XPutImage calls and a hand-made image lacks.
    if (XInitImage(&image) == 0) {
        return;
    }
    XPutImage(display, drawable, gc, &image, box.left, box.top, to.x, to.y,
              static_cast<unsigned>(box.right - box.left), static_cast<unsigned>(box.bottom - box.top));
}

void X11Display::State::Flush() const {
    XFlush(display);
    Wake();
}

void X11Display::State::Wake() const {
    const char byte = 0;
    // A full pipe already holds a wake-up, so a failed write loses nothing.
    [[maybe_unused]] const auto written = write(wakeWrite, &byte, 1);
}

// Gives the X11 window the shape left by the program's region, its colour key, or both. Key pixels
// are looked up in the pixel copy, so the copy has to be updated first. The shaped flag spares
// windows that never had a shape a request.
void X11Display::State::Reshape(X11Window& window) const {
    const WindowPlacement& placement = window.placement;
    if (!placement.shape && !placement.colorKey) {
        if (window.shaped) {
            // Setting a mask of None removes the shape and leaves the plain rectangle.
            XShapeCombineMask(display, window.id, ShapeBounding, 0, 0, None, ShapeSet);
            window.shaped = false;
        }
        return;
    }
    gdi::Region area(gdi::Box{0, 0, window.width, window.height});
    if (placement.shape) {
        area = gdi::Region::Combine(area, *placement.shape, gdi::RegionOp::And);
    }
    if (placement.colorKey) {
        // The top byte is dropped here and from each pixel, so a differing alpha does not keep a
        // pixel from matching the key.
        const std::uint32_t key = gdi::PixelFromColor(*placement.colorKey) & 0x00FFFFFF;
        gdi::RegionBuilder shown;
        for (int y = 0; y < window.height; ++y) {
            const std::uint32_t* row = window.pixels.data() + static_cast<std::size_t>(y) * window.width;
            // Each turn skips a run of key pixels and then takes the run after it. With K for the
            // key, the row K K a b K c gives the spans 2 to 4 and 5 to 6, ends excluded. A row
            // that ends in key pixels leaves an empty last run, which is not added.
            for (int x = 0; x < window.width;) {
                while (x < window.width && (row[x] & 0x00FFFFFF) == key) {
                    ++x;
                }
                const int start = x;
                while (x < window.width && (row[x] & 0x00FFFFFF) != key) {
                    ++x;
                }
                if (x > start) {
                    shown.AddSpan(y, start, x);
                }
            }
        }
        area = gdi::Region::Combine(area, shown.Build(), gdi::RegionOp::And);
    }
    std::vector<XRectangle> rects;
    area.Offset(-placement.frame.left, -placement.frame.top); // onto the X11 window
    area.ForEachRect([&](int left, int top, int right, int bottom) {
        rects.push_back(XRectangle{static_cast<short>(left), static_cast<short>(top),
                                   static_cast<unsigned short>(right - left),
                                   static_cast<unsigned short>(bottom - top)});
    });
    // YXBanded promises the server rectangles sorted by band and then from left to right, so
    // ForEachRect has to deliver them that way. An empty list makes an empty shape, and nothing of
    // the window shows.
    XShapeCombineRectangles(display, window.id, ShapeBounding, 0, 0, rects.data(),
                            static_cast<int>(rects.size()), ShapeSet, YXBanded);
    window.shaped = true;
}

// Asks the server for the window's place. The rectangle kept in serverRect is the one asked for
// last, so an unchanged place sends nothing and starts no new wait for an answer.
void X11Display::State::Place(X11Window& window) const {
    const RECT wanted = InnerRect(window);
    if (EqualRect(&wanted, &window.serverRect)) {
        return;
    }
    window.serverRect = wanted;
    window.requestPending = true;
    window.requestedAtMs = AnswerClockMs();
    window.droppedAnswer.reset();
    // Taken before the request goes out. An event carries the serial of the last request the
    // server had handled, so one with a lower serial tells of a place from before this request.
    window.placedSerial = NextRequest(display);
    // A manager puts the corner of its frame where it is asked to put the window; without a frame
    // that is the X11 window's own corner.
    const SIZE size{wanted.right - wanted.left, wanted.bottom - wanted.top};
    if (window.mapped && window.placement.kind != WindowKind::Popup) {
        manager->MoveResize(window.id, window.placement.rect, size);
    } else {
        XMoveResizeWindow(display, window.id, window.placement.rect.left, window.placement.rect.top,
                          static_cast<unsigned>(size.cx), static_cast<unsigned>(size.cy));
    }
}

// Looks up the handle by X11 id and then the window by handle. The handle is written only on
// success, and at() relies on both maps being changed together, as SurfaceChanged does.
X11Window* X11Display::State::Find(::Window id, HWND* hwnd) {
    const auto found = byId.find(id);
    if (found == byId.end()) {
        return nullptr;
    }
    *hwnd = found->second;
    return &windows.at(found->second);
}

// Connects and builds the state's parts, and starts the event thread only at the end, through the
// constructor, so nothing here needs the lock. The result is null when the display does not open,
// lacks the visual, or no pipe can be made; up to those checks, closing the connection is all
// there is to undo.
std::unique_ptr<X11Display> X11Display::Open(const std::string& name, InputSink& sink) {
    // Has to precede every other Xlib call, because the event thread and the program's threads
    // share the connection.
    XInitThreads();
    auto state = std::make_unique<State>();
    state->display = XOpenDisplay(name.c_str());
    if (state->display == nullptr) {
        std::fprintf(stderr, "X11 display: cannot open '%s'\n", name.c_str());
        return nullptr;
    }
    // Both handlers belong to the whole process, not to this connection.
    XSetErrorHandler(ReportError);
    XSetIOErrorHandler(EndOnLostConnection);
    const int screen = DefaultScreen(state->display);
    XVisualInfo info{};
    // PutPixels sends the program's pixels as they are, with red in bits 16 to 23, so a visual
    // that orders the channels otherwise cannot be used.
    if (XMatchVisualInfo(state->display, screen, 24, TrueColor, &info) == 0 || info.red_mask != 0xFF0000 ||
        info.green_mask != 0x00FF00 || info.blue_mask != 0x0000FF) {
        std::fprintf(stderr, "X11 display: '%s' has no 24-bit TrueColor visual\n", name.c_str());
        XCloseDisplay(state->display);
        return nullptr;
    }
    if (!MakeWakePipe(state->wakeRead, state->wakeWrite)) {
        std::fprintf(stderr, "X11 display: no pipe for the event thread: %s\n", std::strerror(errno));
        XCloseDisplay(state->display);
        return nullptr;
    }
    state->root = RootWindow(state->display, screen);
    state->visual = info.visual;
    state->depth = info.depth;
    // A window whose visual is not its parent's needs a colormap made for that visual, or the
    // server refuses to create it.
    state->colormap = XCreateColormap(state->display, state->root, info.visual, AllocNone);
    state->wmProtocols = XInternAtom(state->display, "WM_PROTOCOLS", False);
    state->wmDeleteWindow = XInternAtom(state->display, "WM_DELETE_WINDOW", False);
    state->netWmName = XInternAtom(state->display, "_NET_WM_NAME", False);
    state->utf8String = XInternAtom(state->display, "UTF8_STRING", False);
    state->netWmOpacity = XInternAtom(state->display, "_NET_WM_WINDOW_OPACITY", False);
    state->compositorSelection =
        XInternAtom(state->display, ("_NET_WM_CM_S" + std::to_string(screen)).c_str(), False);
    state->screenNumber = screen;
    // A graphics context draws only on drawables of its own depth. Where the root's depth differs,
    // overlayGc stays null and OverlayChanged does nothing.
    if (DefaultDepth(state->display, screen) == info.depth) {
        XGCValues values{};
        // XOR lets a later drawing take back an earlier one, and IncludeInferiors lets drawing on
        // the root reach across the windows that cover it.
        values.function = GXxor;
        values.subwindow_mode = IncludeInferiors;
        state->overlayGc = XCreateGC(state->display, state->root, GCFunction | GCSubwindowMode, &values);
    }
    // Held keys then repeat as presses alone, the way key messages repeat.
    XkbSetDetectableAutoRepeat(state->display, True, nullptr);
    // Watched before it is read, so that no change after the reading goes unheard.
    state->densityWatch = std::make_unique<X11DensityWatch>(state->display, state->root, screen);
    state->scale = ScaleOf(ReadDesktopDensity(state->display, screen));
    state->scaledSink = std::make_unique<ScaledInputSink>(sink, state->scale);
    state->sink = state->scaledSink.get();
    state->cursors = std::make_unique<X11Cursors>(state->display, screen);
    state->keyboard = std::make_unique<X11Keyboard>(state->display, *state->sink);
    // A bare pointer is enough: the state stays at its address when its ownership passes to the
    // X11Display, and the destructor drops the clipboard first.
    const State* flushing = state.get();
    state->clipboard =
        std::make_unique<X11Clipboard>(state->display, state->root, [flushing] { flushing->Flush(); });
    state->tray = std::make_unique<X11Tray>(*state);
    state->manager = std::make_unique<X11WindowManager>(state->display, state->root);
    // The window system learns the real screen before it places any window.
    state->screenReader = std::make_unique<X11Screen>(state->display, state->root);
    state->reportedScreen = state->screenReader->Read(state->manager->Running());
    state->reportedScreen.managerFrame = state->manager->ProbeFrame();
    state->screen = ScreenBounds(state->reportedScreen);
    state->sink->ScreenChanged(state->reportedScreen);
    return std::unique_ptr<X11Display>(new X11Display(std::move(state)));
}

// The thread is started in the body, when m_state already holds what it works on.
X11Display::X11Display(std::unique_ptr<State> state) : m_state(std::move(state)) {
    m_events = std::thread([this] { ReadEvents(); });
}

// The time by which waits for answers are measured. The steady clock is used by default, so that
// setting the system's time neither stretches nor cuts a wait. The two clocks count from different
// origins, so a time taken from one means nothing on the other.
ULONGLONG X11Display::State::AnswerClockMs() const {
    if (answersOnProgramClock) {
        return kernel::Clock::NowMs();
    }
    return static_cast<ULONGLONG>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                      std::chrono::steady_clock::now().time_since_epoch())
                                      .count());
}

// Any earlier subscription is dropped first, so calling this twice with true leaves a single one;
// an id of 0 means none. While it is on, each notice from the program's clock wakes the event
// thread. The callback points at the state and must be unsubscribed before the state goes.
void X11Display::AwaitAnswersOnProgramClock(bool on) {
    if (const auto subscription = std::exchange(m_state->answerClockSubscription, 0); subscription != 0) {
        kernel::Clock::Unsubscribe(subscription);
    }
    m_state->answersOnProgramClock = on;
    if (on) {
        State* state = m_state.get();
        m_state->answerClockSubscription = kernel::Clock::Subscribe([state](ULONGLONG) { state->Wake(); });
    }
    m_state->Wake(); // to wait by the clock now in use
}

// The clock's callback goes first, since it points at the state. The flag is set before the
// wake-up, so that the woken thread finds it, and the join comes before anything the thread might
// use is freed. Clipboard, tray, windows, cursors and keyboard are released while the connection
// is still open.
X11Display::~X11Display() {
    AwaitAnswersOnProgramClock(false);
    m_state->stopping = true;
    m_state->Flush();
    m_events.join();
    m_state->clipboard.reset();
    m_state->tray.reset();
    for (auto& [hwnd, window] : m_state->windows) {
        m_state->keyboard->WindowDestroyed(window.id);
        XFreeGC(m_state->display, window.gc);
        XDestroyWindow(m_state->display, window.id);
    }
    if (m_state->overlayGc != nullptr) {
        XFreeGC(m_state->display, m_state->overlayGc);
    }
    m_state->cursors.reset();
    m_state->keyboard.reset();
    XFreeColormap(m_state->display, m_state->colormap);
    XCloseDisplay(m_state->display);
    close(m_state->wakeRead);
    close(m_state->wakeWrite);
}

gdi::DeviceScale X11Display::Scale() const {
    return m_state->scale;
}

// Forgets the overlay together with the record of what it left on the screen, as both have the old
// size. Overlay makes the next one; a caller still holding the old surface no longer draws on the
// screen.
void X11Display::ScreenChanged(const RECT& virtualScreen) {
    std::lock_guard lock(m_state->mutex);
    m_state->screen = ToServer(virtualScreen, m_state->scale);
    m_state->overlay.reset();
    m_state->overlayShown.clear();
}

// A null surface destroys the X11 window, a first surface creates it unmapped, and a later one
// replaces its pixels. Null for an unknown handle does nothing. Showing the window is left to
// WindowPlaced.
void X11Display::SurfaceChanged(HWND hwnd, std::shared_ptr<gdi::Surface> surface) {
    State& state = *m_state;
    std::lock_guard lock(state.mutex);
    const auto found = state.windows.find(hwnd);
    if (!surface) {
        if (found != state.windows.end()) {
            state.keyboard->WindowDestroyed(found->second.id);
            XFreeGC(state.display, found->second.gc);
            XDestroyWindow(state.display, found->second.id);
            // Copied before the entry is erased. The window has to be gone from the map and the
            // order before BlendOver runs, or those blended over it would still show it. An
            // unmapped window gives an empty rectangle, which touches none.
            const RECT uncovered = found->second.mapped ? found->second.placement.rect : RECT{};
            state.byId.erase(found->second.id);
            state.byFrame.erase(found->second.parent);
            state.windows.erase(found);
            std::erase(state.order, hwnd);
            state.BlendOver(uncovered);
            state.Flush();
        }
        return;
    }
    // A new handle gets a blank entry here, and an id of 0 marks that its X11 window has yet to be
    // made.
    X11Window& window = state.windows[hwnd];
    if (window.id == 0) {
        if (state.shownCursor == 0) {
            state.shownCursor = state.cursors->For(state.cursor, state.scale);
        }
        XSetWindowAttributes attributes{};
        // Without a background the server does not paint exposed parts by itself, so no flat
        // colour flashes up before the pixels arrive.
        attributes.background_pixmap = None;
        // The default border is copied from the parent, which fails when the depths differ, so a
        // pixel is named although the border has no width.
        attributes.border_pixel = 0;
        attributes.bit_gravity = NorthWestGravity;
        attributes.colormap = state.colormap;
        attributes.event_mask = kEventMask;
        attributes.cursor = state.shownCursor;
        window.id = XCreateWindow(
            state.display, state.root, 0, 0, static_cast<unsigned>(surface->Width()),
            static_cast<unsigned>(surface->Height()), 0, state.depth, InputOutput, state.visual,
            CWBackPixmap | CWBorderPixel | CWBitGravity | CWColormap | CWEventMask | CWCursor, &attributes);
        window.gc = XCreateGC(state.display, window.id, 0, nullptr);
        // Records what was just created, so that Place compares the first wanted rectangle with
        // what the server has.
        window.serverRect = RECT{0, 0, surface->Width(), surface->Height()};
        state.manager->Introduce(window.id);
        Atom protocols[] = {state.wmDeleteWindow};
        XSetWMProtocols(state.display, window.id, protocols, 1);
        state.byId[window.id] = hwnd;
        state.keyboard->WindowCreated(window.id);
    }
    window.surface = std::move(surface);
    window.width = window.surface->Width();
    window.height = window.surface->Height();
    window.pixels.assign(static_cast<std::size_t>(window.width) * window.height, 0);
    // A surface nothing was drawn on yet holds the zeros the copy already has; reading it would
    // only fault its pages in.
    if (!window.surface->Untouched()) {
        CopyPixels(window, 0, 0, window.width, window.height);
    }
    if (window.placement.shape || window.placement.colorKey) {
        state.Reshape(window);
    }
    // The composition must keep the size of the pixel copy, because ComposeBlended uses the
    // window's width and height for both.
    if (!window.blended.empty()) {
        window.blended.assign(window.pixels.size(), 0);
    }
    if (window.mapped) {
        state.BlendOver(window.placement.rect);
    }
    state.Flush();
}

// Compares the new placement with the one kept, stores it, and then brings the server into line:
// properties, shape and opacity first, then the place, and mapping late, so that the window
// appears complete. The differences must be taken before the assignment, since the later steps
// read the stored placement. A window without a surface so far is ignored.
void X11Display::WindowPlaced(HWND hwnd, const WindowPlacement& logical) {
    State& state = *m_state;
    const WindowPlacement placement = PlacementToServer(logical, state.scale);
    std::lock_guard lock(state.mutex);
    const auto found = state.windows.find(hwnd);
    if (found == state.windows.end()) {
        return;
    }
    X11Window& window = found->second;
    const bool popup = placement.kind == WindowKind::Popup;
    const bool restyled =
        window.mapped && (window.placement.kind != placement.kind ||
                          window.placement.reservedEdge.has_value() != placement.reservedEdge.has_value());
    if (restyled) {
        // Override-redirect and the kind a manager sees count when a window is mapped, so a
        // changed kind maps it anew.
        XUnmapWindow(state.display, window.id);
        // From here it takes the path of a window not shown yet: its attributes and description
        // are set again and it is mapped below if it should show.
        window.mapped = false;
        window.withdrawn = true;
    }
    const bool retitled = window.placement.title != placement.title;
    // The frame counts as well, because Reshape shifts the shape by the frame's left and top.
    const bool reshaped = window.placement.shape != placement.shape ||
                          window.placement.colorKey != placement.colorKey ||
                          !EqualRect(&window.placement.frame, &placement.frame);
    const bool reframed = !EqualRect(&window.placement.frame, &placement.frame);
    const bool faded = window.placement.alpha != placement.alpha;
    const bool reiconed = window.placement.icon != placement.icon;
    const bool restrutted = window.placement.reservedEdge != placement.reservedEdge;
    const bool relimited = window.placement.leastSize.cx != placement.leastSize.cx ||
                           window.placement.leastSize.cy != placement.leastSize.cy || reframed;
    const bool wasMaximized = window.placement.maximized;
    // What the window covered: blended windows over it show what is beneath them anew.
    const RECT covered = window.mapped ? window.placement.rect : RECT{};
    window.placement = placement;
    if (!window.mapped) {
        XSetWindowAttributes attributes{};
        attributes.override_redirect = popup ? True : False;
        XChangeWindowAttributes(state.display, window.id, CWOverrideRedirect, &attributes);
        if (!popup) {
            const auto owner = state.windows.find(placement.owner);
            state.manager->Describe(window.id, placement,
                                    owner != state.windows.end() ? owner->second.id : 0);
        }
    }
    if (retitled) {
        state.manager->SetTitle(window.id, placement.title);
    }
    if (reiconed) {
        state.manager->SetIcon(window.id, placement.icon.get());
    }
    if (restrutted) {
        state.manager->SetStrut(window.id, placement.reservedEdge);
    }
    if (reshaped) {
        state.Reshape(window);
    }
    if (faded) {
        state.Fade(window);
    }
    // A window manager keeps the states of the windows it manages; without one, maximised is only
    // a place and minimised is hidden.
    const bool managed = !popup && state.manager->Running();
    // A minimised window keeps its place on the server for when it comes back. A manager sizes
    // the windows it maximises, and one already maximised is where the manager put it.
    if (managed && placement.maximized) {
        // The manager's rectangle wins for a window it has already maximised: where the program's
        // differs, the stored one is set back to the server's and moveDue is set.
        const RECT there = state.ServerWindowRect(window);
        if (window.mapped && window.managed.maximized && !EqualRect(&there, &placement.rect)) {
            window.placement.rect = there;
            window.moveDue = true;
        }
    } else if (!placement.minimized) {
        state.Place(window);
    }
    const bool shown = placement.visible && !placement.minimized;
    if (shown && !window.mapped) {
        // Where a window manager puts the window when it first maps it.
        SetPlaceHints(state, window, InnerRect(window));
        // A manager reads these properties when it takes a window on, so they have to be set
        // before the map request.
        if (managed && window.withdrawn) {
            state.manager->SetInitialState(window.id, placement.maximized, false);
            state.manager->RequestFrame(window.id);
        }
        XMapWindow(state.display, window.id);
        window.withdrawn = false;
    } else if (shown && relimited) {
        SetPlaceHints(state, window, InnerRect(window));
    } else if (!shown && window.mapped && placement.visible && managed) {
        XIconifyWindow(state.display, window.id, state.screenNumber);
    } else if (!shown && window.mapped) {
        XUnmapWindow(state.display, window.id);
        window.withdrawn = !managed;
    }
    // Here mapped still tells how the window was before this call. One mapped just above is left
    // out, and only a window that was already showing has the change requested of the manager.
    if (managed && shown && window.mapped && placement.maximized != wasMaximized) {
        state.manager->RequestMaximized(window.id, placement.maximized);
    }
    window.mapped = shown;
    if (reframed && window.mapped) {
        state.Put(window, 0, 0, window.width, window.height); // the X11 window shows another part
    }
    // Both the old and the new place need composing, the one uncovered and the other covered.
    // Moving from (0, 0, 100, 100) to (50, 0, 150, 100) composes (0, 0, 150, 100). A hidden
    // window's side is empty and adds nothing.
    const RECT covers = window.mapped ? window.placement.rect : RECT{};
    if (!EqualRect(&covered, &covers) || reshaped || faded) {
        RECT changed{};
        UnionRect(&changed, &covered, &covers);
        state.BlendOver(changed);
    }
    state.Flush();
}

// Stores the order before blending, because ComposeBlended takes from it what lies beneath a
// window. Handles without an X11 window are passed over when stacking.
void X11Display::ZOrderChanged(const std::vector<HWND>& topFirst) {
    State& state = *m_state;
    std::lock_guard lock(state.mutex);
    if (topFirst != state.order) {
        state.order = topFirst;
        state.BlendOver(state.screen); // windows changed places under the blended ones
    }
    // A window manager stacks the windows it manages; only the rest are stacked here then.
    const bool managerStacks = state.manager->Running();
    std::vector<::Window> ids;
    for (HWND hwnd : topFirst) {
        const auto found = state.windows.find(hwnd);
        if (found != state.windows.end() &&
            (!managerStacks || found->second.placement.kind == WindowKind::Popup)) {
            ids.push_back(found->second.id);
        }
    }
    if (!ids.empty()) {
        // The list is topmost first, as the call expects: the first window stays where it is and
        // the others are put beneath it in turn.
        XRestackWindows(state.display, ids.data(), static_cast<int>(ids.size()));
        state.Flush();
    }
}

// Brings a drawn part, in the window's coordinates, from the surface to the pixel copy and then to
// the screen. The copy is updated for a hidden window too, so that its pixels are current when it
// is shown.
void X11Display::RegionChanged(HWND hwnd, const RECT& logical) {
    State& state = *m_state;
    const RECT area = ToServer(logical, state.scale);
    std::lock_guard lock(state.mutex);
    const auto found = state.windows.find(hwnd);
    if (found == state.windows.end()) {
        return;
    }
    X11Window& window = found->second;
    CopyPixels(window, area.left, area.top, area.right, area.bottom);
    if (window.placement.colorKey) {
        state.Reshape(window); // the pixels decide the shape
    }
    if (!window.mapped) {
        return;
    }
    if (window.blended.empty()) {
        state.Put(window, area.left, area.top, area.right - area.left, area.bottom - area.top);
    }
    RECT onScreen = area;
    OffsetRect(&onScreen, window.placement.rect.left, window.placement.rect.top);
    state.BlendOver(onScreen); // the window itself, when blended, and those blended over it
    state.Flush();
}

// The surface is made on first use and handed out again until ScreenChanged drops it. It is null
// when it cannot be created, and the next call then tries again.
std::shared_ptr<gdi::Surface> X11Display::Overlay() {
    std::lock_guard lock(m_state->mutex);
    if (!m_state->overlay) {
        m_state->overlay = ScreenSurface(m_state->screen, m_state->scale);
    }
    return m_state->overlay;
}

bool X11Display::PlayThemeSound(const std::string& eventName, bool dropWhenBusy) {
    return m_sounds.Play(eventName, dropWhenBusy);
}

void X11Display::StopThemeSounds() {
    m_sounds.Stop();
}

void X11Display::Beep() {
    State& state = *m_state;
    std::lock_guard lock(state.mutex);
    XBell(state.display, 0);
    state.Flush();
}

// Sends only the pixels in which the overlay differs from what it last put on the screen, XORed
// onto the root. The overlayShown copy must match what was really sent, or the next difference
// would leave traces behind.
void X11Display::OverlayChanged(const RECT& logical) {
    State& state = *m_state;
    const RECT area = ToServer(logical, state.scale);
    std::lock_guard lock(state.mutex);
    if (!state.overlay || state.overlayGc == nullptr) {
        return;
    }
    const gdi::Surface& overlay = *state.overlay;
    const int width = overlay.Width();
    // Moves the area into the overlay's coordinates, whose origin is the screen's corner and need
    // not be (0, 0): with the screen starting at -1920, an area starting at -1900 begins at column
    // 20.
    const RECT box{std::max<LONG>(0, area.left - state.screen.left),
                   std::max<LONG>(0, area.top - state.screen.top),
                   std::min(static_cast<LONG>(width), area.right - state.screen.left),
                   std::min(static_cast<LONG>(overlay.Height()), area.bottom - state.screen.top)};
    if (box.left >= box.right || box.top >= box.bottom) {
        return;
    }
    // Until something is drawn on it the screen shows none of the overlay: a screen DC that only
    // measured text or read the depth leaves nothing to compare, and nothing is kept for it.
    if (state.overlayShown.empty() && overlay.Untouched()) {
        return;
    }
    // On first use the zeros stand for a screen that shows nothing of the overlay; later the size
    // is unchanged and the contents stay.
    state.overlayShown.resize(static_cast<std::size_t>(width) * overlay.Height(), 0);
    const auto drawnRow = [&](LONG y) {
        return reinterpret_cast<const std::uint32_t*>(overlay.Row(static_cast<int>(y)));
    };
    const auto shownRow = [&](LONG y) {
        return state.overlayShown.data() + static_cast<std::size_t>(y) * width;
    };
    // Most screen DCs only measure text: their rows are compared whole with what the screen
    // shows, and nothing is made or sent unless a pixel differs.
    RECT changed{box.right, box.bottom, box.left, box.top};
    const auto rowBytes = static_cast<std::size_t>(box.right - box.left) * sizeof(std::uint32_t);
    for (LONG y = box.top; y < box.bottom; ++y) {
        const std::uint32_t* drawn = drawnRow(y);
        const std::uint32_t* shown = shownRow(y);
        if (std::memcmp(drawn + box.left, shown + box.left, rowBytes) == 0) {
            continue;
        }
        LONG first = box.left;
        // Neither scan needs a bound, since the comparison above found a difference within this
        // row.
        while (drawn[first] == shown[first]) {
            ++first;
        }
        LONG last = box.right;
        while (drawn[last - 1] == shown[last - 1]) {
            --last;
        }
        changed = RECT{std::min(changed.left, first), std::min(changed.top, y), std::max(changed.right, last),
                       std::max(changed.bottom, y + 1)};
    }
    // The rectangle began inside out, with left at the box's right, so it is still that way when
    // no row differed.
    if (changed.left >= changed.right) {
        return;
    }
    // The screen holds what was XORed before; XORing the difference leaves it holding the overlay.
    const int changeWidth = static_cast<int>(changed.right - changed.left),
              changeHeight = static_cast<int>(changed.bottom - changed.top);
    std::vector<std::uint32_t> change(static_cast<std::size_t>(changeWidth) * changeHeight);
    for (LONG y = changed.top; y < changed.bottom; ++y) {
        const std::uint32_t* drawn = drawnRow(y);
        std::uint32_t* shown = shownRow(y);
        for (LONG x = changed.left; x < changed.right; ++x) {
            // Take one byte with 0x55 beneath, 0x0F shown and 0xFF drawn. The screen holds 0x5A,
            // the change is 0xF0, and XORing gives 0xAA, which is 0x55 with 0xFF laid over it.
            change[static_cast<std::size_t>(y - changed.top) * changeWidth + (x - changed.left)] =
                (drawn[x] ^ shown[x]) & 0x00FFFFFF;
            shown[x] = drawn[x];
        }
    }
    state.PutPixels(state.root, state.overlayGc, change.data(), changeWidth, changeHeight,
                    RECT{0, 0, changeWidth, changeHeight},
                    POINT{changed.left + state.screen.left, changed.top + state.screen.top});
    state.Flush();
}

void X11Display::ClipboardOffered(const ClipboardContent& content) {
    m_state->clipboard->Offer(content);
}

std::optional<ClipboardContent> X11Display::ForeignClipboard() {
    return m_state->clipboard->Foreign();
}

bool X11Display::ShowTrayIcon(const TrayIcon& icon, TrayClickHandler onClick) {
    return m_state->tray->Show(icon, std::move(onClick));
}

void X11Display::RemoveTrayIcon(HWND owner, UINT id) {
    m_state->tray->Remove(owner, id);
}

void X11Display::TextInputAt(HWND hwnd, const RECT& caret) {
    std::lock_guard lock(m_state->mutex);
    if (const auto found = m_state->windows.find(hwnd); found != m_state->windows.end()) {
        // A framed window's X11 window shows only what lies inside the manager's frame.
        RECT onServer = ToServer(caret, m_state->scale);
        const RECT& frame = found->second.placement.frame;
        OffsetRect(&onServer, -frame.left, -frame.top);
        m_state->keyboard->TextInputAt(found->second.id, onServer);
    }
}

std::optional<std::wstring> X11Display::KeyText(BYTE vk, bool shift) {
    std::lock_guard lock(m_state->mutex);
    return m_state->keyboard->KeyText(vk, shift);
}

// Backs the program's mouse capture with a pointer grab, so that movement and releases outside its
// windows still arrive. A handle that is unknown or not mapped takes no grab and ends the one
// held, and so does a grab the server refuses.
void X11Display::PointerCaptured(HWND topLevel) {
    State& state = *m_state;
    std::lock_guard lock(state.mutex);
    const auto found = state.windows.find(topLevel);
    bool grabbed = false;
    if (found != state.windows.end() && found->second.mapped) {
        // True for owner events reports the pointer to whichever of this connection's windows it
        // is over, and to the grabbing window elsewhere.
        grabbed = XGrabPointer(state.display, found->second.id, True, kCaptureMask, GrabModeAsync,
                               GrabModeAsync, None, state.shownCursor, CurrentTime) == GrabSuccess;
    }
    // Only a grab of ours ends here: the one a held button takes by itself ends with the button.
    if (!grabbed && state.pointerGrabbed) {
        // Gone once the capture is: a press right after it is another program's again.
        XUngrabPointer(state.display, CurrentTime);
        // A flush would only send the request; XSync waits until the server has carried it out.
        XSync(state.display, False);
    }
    state.pointerGrabbed = grabbed;
    state.Flush();
}

// The window is remembered even when it cannot take the focus yet, so that FocusActivated can be
// run again later.
void X11Display::Activated(HWND topLevel) {
    State& state = *m_state;
    std::lock_guard lock(state.mutex);
    state.activated = topLevel;
    state.FocusActivated();
    state.Flush();
}

// Gives the keyboard focus only where no window manager runs, as a manager decides that itself.
// The server refuses the focus to a window that is not viewable, and mapped tells only that
// showing was asked for. Popups do not receive it.
void X11Display::State::FocusActivated() const {
    const auto found = windows.find(activated);
    if (found == windows.end() || !found->second.viewable || manager->Running() ||
        found->second.placement.kind == WindowKind::Popup) {
        return;
    }
    XSetInputFocus(display, found->second.id, RevertToParent, CurrentTime);
}

// Lock held. Looks the cursor up anew for the present scale and sets it on every window, since
// each X11 window carries its own cursor attribute.
void X11Display::State::ShowCursor() {
    shownCursor = cursors->For(cursor, scale);
    for (const auto& [hwnd, window] : windows) {
        XDefineCursor(display, window.id, shownCursor);
    }
    // An active grab shows the cursor it was given, whatever the windows define, so it has to be
    // changed separately.
    if (pointerGrabbed) {
        XChangeActivePointerGrab(display, kCaptureMask, shownCursor, CurrentTime);
    }
    Flush();
}

void X11Display::CursorChanged(const MouseCursor& cursor) {
    std::lock_guard lock(m_state->mutex);
    // The program's cursor is kept beside the server's, so that ShowCursor can make it again at
    // another scale.
    m_state->cursor = cursor;
    m_state->ShowCursor();
}

void X11Display::CursorDestroyed(HCURSOR cursor) {
    std::lock_guard lock(m_state->mutex);
    m_state->cursors->Forget(cursor);
}

unsigned long X11Display::NativeWindow(HWND hwnd) const {
    std::lock_guard lock(m_state->mutex);
    const auto found = m_state->windows.find(hwnd);
    return found != m_state->windows.end() ? found->second.id : 0;
}

} // namespace platform::display
