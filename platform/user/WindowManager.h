#pragma once
// The window table and the registered window classes. One lock guards both and every field of
// every window, and it is never held while a window procedure runs, so procedures may call back
// into any window function. Handles are never reused while the program runs: a stale handle finds
// nothing instead of some newer window.

#include "platform/display/Display.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/Surface.h"
#include "platform/user/ScrollBarGeometry.h"
#include "platform/user/WinUser.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform::user {

class MessageQueue;

struct WindowClass {
    std::wstring name;
    ATOM atom = 0;
    UINT style = 0;
    WNDPROC proc = nullptr;
    int classExtra = 0;
    int windowExtra = 0;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HICON iconSmall = nullptr;
    HMENU systemMenu = nullptr; // GetSystemMenu's copy, made when first asked for
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    // A resource id stays an id (its low word), a name is kept as text.
    LPCWSTR menuId = nullptr;
    std::wstring menuName;
    int windows = 0; // how many windows of the class exist; a class in use is not unregistered
};

struct Window {
    HWND handle = nullptr;
    DWORD threadId = 0;
    std::shared_ptr<MessageQueue> queue; // the owning thread's queue; null only for the desktop
    std::shared_ptr<WindowClass> windowClass;

    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    HINSTANCE instance = nullptr;
    LONG_PTR id = 0; // the HMENU argument of a child window
    LONG_PTR userData = 0;
    HWND parent = nullptr; // the desktop for a top-level window
    HWND owner = nullptr;
    std::vector<HWND> children; // in z-order, the top one first
    std::wstring text;
    HICON iconBig = nullptr; // WM_SETICON's, else the class's shows
    HICON iconSmall = nullptr;
    HMENU systemMenu = nullptr; // GetSystemMenu's copy, made when first asked for
    std::vector<BYTE> extra;
    std::map<std::wstring, HANDLE> props;
    RECT rect{};   // in the parent's client coordinates
    RECT client{}; // relative to rect's top-left corner

    // Placement: where a minimised or maximised window goes back to (in the parent's client
    // coordinates), where it goes when minimised and maximised ((-1, -1): the default place), and
    // whether restoring a minimised window maximises it again.
    RECT normalRect{};
    POINT minPosition{-1, -1};
    POINT maxPosition{-1, -1};
    bool restoreToMaximized = false;

    // A window server's window manager: the frame it said it put around this framed window, and
    // whether the window is one of the framework's floating frames, which frame themselves.
    std::optional<RECT> managerFrame;
    bool floatingFrame = false;
    // The least size of a top-level window that the user sizes, as its WM_GETMINMAXINFO last
    // answered (NoteLeastSize); none asked yet.
    SIZE leastSize{};
    // A desktop bar's strip along a screen edge (ScreenEdges.h), which the display hears of.
    std::optional<display::EdgeReservation> reservedEdge;
    // The icon as the display shows it to a window manager, and the icon it was made from.
    HICON pictureOf = nullptr;
    std::shared_ptr<const gdi::Surface> picture;

    // SetWindowRgn: the window's shape in window coordinates; without one it is its rectangle.
    std::optional<gdi::Region> shape;
    // SetLayeredWindowAttributes (LWA_ bits) for a WS_EX_LAYERED window.
    DWORD layeredFlags = 0;
    COLORREF layeredKey = 0;
    BYTE layeredAlpha = 255;

    // Painting.
    std::shared_ptr<gdi::Surface> surface; // a top-level window's backing store
    gdi::Region update;                    // what needs painting, relative to rect's top-left corner
    bool eraseDue = false;                 // WM_ERASEBKGND at the next BeginPaint
    bool frameDue = false;                 // WM_NCPAINT at the next BeginPaint
    bool internalPaint = false;            // WM_PAINT due even with nothing invalid
    bool redrawOff = false;                // WM_SETREDRAW FALSE
    bool active = false;                   // the caption shows the active colours

    // The standard scroll bars; WS_HSCROLL and WS_VSCROLL say whether they show.
    ScrollBarState hScroll;
    ScrollBarState vScroll;
    int trackingBar = -1; // SB_HORZ or SB_VERT while its thumb is dragged

    bool destroying = false; // WM_DESTROY sent or on its way
    bool finished = false;   // WM_NCDESTROY sent or on its way
    // Set when the window leaves the table; read by message queues under the wait lock.
    std::atomic<bool> gone{false};
};

class WindowManager {
public:
    static WindowManager& Instance();

    std::unique_lock<std::mutex> Lock() const { return std::unique_lock(m_mutex); }

    // Classes (lock not held by the caller).
    ATOM RegisterClass(const WNDCLASSEXW& wc);
    bool UnregisterClass(LPCWSTR name, HINSTANCE instance);
    // The class, or null with ERROR_CLASS_DOES_NOT_EXIST. A class of the given module
    // comes first, then a global class of any module.
    std::shared_ptr<WindowClass> FindClass(LPCWSTR name, HINSTANCE instance) const;

    // Lock not held by the caller.
    HWND Desktop() const { return m_desktop->handle; }
    // The desktop window covers the virtual screen.
    void SetScreen(const RECT& screen);
    // Null with ERROR_INVALID_WINDOW_HANDLE when the handle names no live window.
    std::shared_ptr<Window> Find(HWND hwnd) const;
    // The window, with its procedure read under the same lock: the path every SendMessageW takes.
    std::shared_ptr<Window> FindWithProc(HWND hwnd, WNDPROC& proc) const;
    // Gives the window a fresh handle and links it into its parent's children: at the bottom for a
    // child (so creation order is tab order), at the top of its band for a top-level window.
    HWND Add(const std::shared_ptr<Window>& window);
    // Takes the window out of the table and its parent's children; its handle is dead from here on.
    void Remove(Window& window);
    // Takes out every window of a thread that ended, without messages: nobody is left to answer.
    void RemoveThreadWindows(DWORD threadId);

    // The lock must be held for these.
    Window* Get(HWND hwnd) const; // null with ERROR_INVALID_WINDOW_HANDLE
    Window* GetQuiet(HWND hwnd) const;
    Window& DesktopWindow() const { return *m_desktop; }
    void Link(Window& window, HWND parent, bool top);
    void Unlink(Window& window);
    // A visible child's parent, and the siblings under it, show again where the child lies, as
    // when it leaves that parent.
    void UncoverInParent(const Window& window);
    // hwnd is a descendant of ancestor through child windows only (as IsChild counts).
    bool IsChildOf(const Window& ancestor, HWND hwnd) const;
    // Every descendant, depth first, each window before its own children.
    void CollectDescendants(const Window& window, std::vector<HWND>& out) const;
    // The top-left of the window's client area in screen coordinates.
    POINT ClientOrigin(const Window& window) const;

private:
    WindowManager();
    // Lock held. Unlinks the window and lets go of what it showed.
    void Drop(Window& window);

    mutable std::mutex m_mutex;
    std::unordered_map<HWND, std::shared_ptr<Window>> m_windows;
    ULONG_PTR m_nextHandle = 0x10000;
    std::vector<std::shared_ptr<WindowClass>> m_classes;
    ATOM m_nextAtom = 0xC000;
    std::shared_ptr<Window> m_desktop;
};

} // namespace platform::user
