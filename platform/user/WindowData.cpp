/*
 * Stores and serves what each window carries (long values, extra bytes, text, icons and
 * properties) and supplies the default window procedure. The data lives in the Window records of
 * WindowManager and is read or changed under the manager's lock. Helpers that send messages
 * release that lock first, so window procedures run without it. Many public calls reach the data
 * by way of a message: SetWindowTextW sends WM_SETTEXT, and the text is stored once the window
 * procedure passes it on to DefWindowProcW. In the same way the WM_WINDOWPOSCHANGED that ends
 * SetWindowPos turns into WM_MOVE and WM_SIZE here.
 */
#include "platform/user/ContextHelp.h"
#include "platform/user/WindowApi.h"

#include "platform/base/TextCodec.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/Thread.h"
#include "platform/user/DisplayInput.h"
#include "platform/user/Focus.h"
#include "platform/user/Keyboard.h"
#include "platform/user/MenuBar.h"
#include "platform/user/MessageApi.h"
#include "platform/user/Mouse.h"
#include "platform/user/NonClient.h"
#include "platform/user/PaintApi.h"
#include "platform/user/Painting.h"
#include "platform/user/ScrollBar.h"
#include "platform/user/WindowManager.h"
#include "platform/user/WindowSurface.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

using platform::user::Window;
using platform::user::WindowManager;

namespace {

// Lock held. A window's extra bytes hold values of the width the caller asks for.
std::optional<std::size_t> ExtraOffset(const Window& w, int index, std::size_t width) {
    // The sign is tested before the cast, as a negative index would become a huge offset. The
    // whole value has to fit: with 8 extra bytes, a 4-byte value may start at 0 to 4, an 8-byte
    // one only at 0.
    if (index < 0 || static_cast<std::size_t>(index) + width > w.extra.size()) {
        SetLastError(ERROR_INVALID_INDEX);
        return std::nullopt;
    }
    return static_cast<std::size_t>(index);
}

// The offset must come from ExtraOffset with the same width, under the same lock. Copying bytes
// allows offsets that are not aligned for the type, and a 4-byte value is sign-extended on return.
LONG_PTR ReadExtra(const Window& w, std::size_t offset, std::size_t width) {
    if (width == sizeof(LONG)) {
        LONG value;
        std::memcpy(&value, w.extra.data() + offset, sizeof value);
        return value;
    }
    LONG_PTR value;
    std::memcpy(&value, w.extra.data() + offset, sizeof value);
    return value;
}

// Mirrors ReadExtra: at LONG width the upper half of the value is dropped and the neighbouring
// bytes stay untouched.
void WriteExtra(Window& w, std::size_t offset, std::size_t width, LONG_PTR value) {
    if (width == sizeof(LONG)) {
        const auto narrow = static_cast<LONG>(value);
        std::memcpy(w.extra.data() + offset, &narrow, sizeof narrow);
    } else {
        std::memcpy(w.extra.data() + offset, &value, sizeof value);
    }
}

// The width matters only for extra bytes. The named indexes give their full value, which
// GetWindowLongW then narrows. A result of 0 may be a stored zero as well as a failure.
LONG_PTR GetLong(HWND hwnd, int index, std::size_t width) {
    auto& manager = WindowManager::Instance();
    auto lock = manager.Lock();
    const Window* w = manager.Get(hwnd);
    if (w == nullptr) {
        return 0;
    }
    switch (index) {
    case GWLP_WNDPROC:
        return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE:
        return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_HWNDPARENT:
        return reinterpret_cast<LONG_PTR>((w->style & WS_CHILD) != 0 ? w->parent : w->owner);
    case GWLP_ID:
        return w->id;
    case GWL_STYLE:
        // Going through LONG sign-extends the bits, so a style of just WS_POPUP (0x80000000) comes
        // back as a negative number, the same in the 32-bit and the pointer-sized call.
        return static_cast<LONG>(w->style);
    case GWL_EXSTYLE:
        return static_cast<LONG>(w->exStyle);
    case GWLP_USERDATA:
        return w->userData;
    default: {
        const auto offset = ExtraOffset(*w, index, width);
        return offset ? ReadExtra(*w, *offset, width) : 0;
    }
    }
}

// The window hears of a style change before and after, and may amend the new style.
LONG_PTR SetStyle(HWND hwnd, int index, DWORD style) {
    auto& manager = WindowManager::Instance();
    const auto window = manager.Find(hwnd);
    if (!window) {
        return 0;
    }
    // One structure serves both messages: whatever the window writes into styleNew during
    // WM_STYLECHANGING is what gets stored, and what WM_STYLECHANGED then reports.
    STYLESTRUCT change{};
    {
        // The lock covers just the read here and the write below; holding it across SendMessageW
        // would run the window procedure inside it.
        auto lock = manager.Lock();
        change.styleOld = index == GWL_STYLE ? window->style : window->exStyle;
    }
    change.styleNew = style;
    SendMessageW(hwnd, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&change));
    {
        auto lock = manager.Lock();
        (index == GWL_STYLE ? window->style : window->exStyle) = change.styleNew;
        // The display hears of a changed kind, a layered style gained or lost, and the like.
        if (window->surface && window->parent == manager.Desktop()) {
            platform::user::PublishTopLevel(*window);
        }
    }
    SendMessageW(hwnd, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&change));
    // This is the style as it was before WM_STYLECHANGING went out, sign-extended as in GetLong.
    return static_cast<LONG>(change.styleOld);
}

LONG_PTR SetLong(HWND hwnd, int index, LONG_PTR value, std::size_t width) {
    // Styles branch off before the lock is taken, because SetStyle sends messages and does its own
    // locking.
    if (index == GWL_STYLE || index == GWL_EXSTYLE) {
        return SetStyle(hwnd, index, static_cast<DWORD>(value));
    }
    auto& manager = WindowManager::Instance();
    auto lock = manager.Lock();
    Window* w = manager.Get(hwnd);
    if (w == nullptr) {
        return 0;
    }
    switch (index) {
    case GWLP_WNDPROC:
        // The previous procedure goes back to the caller, who can keep it and pass messages on
        // through CallWindowProcW.
        return reinterpret_cast<LONG_PTR>(std::exchange(w->proc, reinterpret_cast<WNDPROC>(value)));
    case GWLP_HINSTANCE:
        return reinterpret_cast<LONG_PTR>(std::exchange(w->instance, reinterpret_cast<HINSTANCE>(value)));
    case GWLP_HWNDPARENT:
        // Names the owner of a top-level window; a child changes parents through SetParent.
        return reinterpret_cast<LONG_PTR>(std::exchange(w->owner, reinterpret_cast<HWND>(value)));
    case GWLP_ID:
        return std::exchange(w->id, value);
    case GWLP_USERDATA:
        return std::exchange(w->userData, value);
    default: {
        const auto offset = ExtraOffset(*w, index, width);
        if (!offset) {
            return 0;
        }
        // The old value has to be read before the write covers it, and at the same width.
        const LONG_PTR previous = ReadExtra(*w, *offset, width);
        WriteExtra(*w, *offset, width, value);
        return previous;
    }
    }
}

// Atoms and names share one key space: an atom is kept as "#<number>".
std::wstring PropKey(LPCWSTR name) {
    // An atom is a small number in place of a pointer, so it must be recognized before anything
    // reads it as a string. Atom 49152 becomes "#49152".
    if (IS_INTRESOURCE(name)) {
        return L"#" + std::to_wstring(reinterpret_cast<ULONG_PTR>(name));
    }
    std::wstring key = name;
    // Folding to lower case makes property names case-insensitive: "Foo" and "FOO" reach the same
    // entry.
    std::transform(key.begin(), key.end(), key.begin(), platform::text::ToLower);
    return key;
}

// The capacity counts the terminator: "Notepad" into 5 places gives "Note" and returns 4. A zero
// capacity must be refused first, or capacity - 1 would wrap around and the copy would overrun the
// buffer.
int CopyText(const std::wstring& text, LPWSTR buffer, std::size_t capacity) {
    if (buffer == nullptr || capacity == 0) {
        return 0;
    }
    const std::size_t count = std::min(text.size(), capacity - 1);
    std::copy_n(text.begin(), count, buffer);
    buffer[count] = L'\0';
    return static_cast<int>(count);
}

void StoreText(HWND hwnd, LPCWSTR text) {
    auto& manager = WindowManager::Instance();
    auto lock = manager.Lock();
    if (Window* w = manager.Get(hwnd)) {
        // Null and resource identifiers store an empty text; an identifier is not a readable
        // address.
        w->text = text != nullptr && !IS_INTRESOURCE(text) ? text : L"";
        // A top-level window on the screen shows its text as its title there.
        if (w->surface && w->parent == manager.Desktop()) {
            platform::user::PublishTopLevel(*w);
        }
    }
}

// Hands back a copy, which stays usable after the lock is released. No value means no such window,
// as distinct from a window with empty text.
std::optional<std::wstring> StoredText(HWND hwnd) {
    auto& manager = WindowManager::Instance();
    auto lock = manager.Lock();
    const Window* w = manager.Get(hwnd);
    return w != nullptr ? std::optional(w->text) : std::nullopt;
}

bool OwnedByCaller(HWND hwnd) {
    return GetWindowThreadProcessId(hwnd, nullptr) == GetCurrentThreadId();
}

// The default answer to WM_WINDOWPOSCHANGED: WM_MOVE and WM_SIZE for what the client area did.
void ReportPositionChange(HWND hwnd, const WINDOWPOS& pos) {
    auto& manager = WindowManager::Instance();
    RECT client{};
    DWORD style = 0;
    {
        // Rectangle and style are copied out together under the lock, and the messages below are
        // sent from the copies once it is released.
        auto lock = manager.Lock();
        const Window* w = manager.Get(hwnd);
        if (w == nullptr) {
            return;
        }
        // The client area is stored as offsets from the window's corner, so the corner is added: a
        // window at left 100 with a client offset of 8 reports 108.
        client = RECT{w->rect.left + w->client.left, w->rect.top + w->client.top,
                      w->rect.left + w->client.right, w->rect.top + w->client.bottom};
        style = w->style;
    }
    // SetWindowPos sets these two flags when the client area kept its place or its size, and the
    // matching message is then left out.
    if ((pos.flags & SWP_NOCLIENTMOVE) == 0) {
        SendMessageW(hwnd, WM_MOVE, 0,
                     MAKELPARAM(static_cast<WORD>(client.left), static_cast<WORD>(client.top)));
    }
    if ((pos.flags & SWP_NOCLIENTSIZE) == 0) {
        // Maximized is tested first, so it wins if both style bits are set.
        const WPARAM kind = (style & WS_MAXIMIZE) != 0   ? SIZE_MAXIMIZED
                            : (style & WS_MINIMIZE) != 0 ? SIZE_MINIMIZED
                                                         : SIZE_RESTORED;
        SendMessageW(hwnd, WM_SIZE, kind,
                     MAKELPARAM(static_cast<WORD>(client.right - client.left),
                                static_cast<WORD>(client.bottom - client.top)));
    }
}

// WM_SETICON and WM_GETICON: the window's own icons, ICON_SMALL2 reading the small one.
LRESULT WindowIcon(HWND hwnd, UINT message, WPARAM kind, LPARAM icon) {
    auto& manager = WindowManager::Instance();
    auto lock = manager.Lock();
    Window* w = manager.Get(hwnd);
    if (w == nullptr) {
        return 0;
    }
    // Every kind other than ICON_BIG selects the small slot, which is how ICON_SMALL2 reads the
    // same icon as ICON_SMALL.
    HICON& slot = kind == ICON_BIG ? w->iconBig : w->iconSmall;
    if (message == WM_GETICON) {
        return reinterpret_cast<LRESULT>(slot);
    }
    // ICON_SMALL2 can be read but not set, so the slot stays as it was.
    if (kind == ICON_SMALL2) {
        return 0;
    }
    // The old icon is returned, not destroyed; it remains the caller's business.
    const HICON previous = std::exchange(slot, reinterpret_cast<HICON>(icon));
    // Only top-level windows have their frame marked for redrawing. The region is the window's box
    // less its client box, so the client area is not repainted for an icon.
    if (w->parent == manager.Desktop()) {
        // The caption shows the small icon.
        platform::user::ChangeUpdate(
            manager, *w,
            platform::gdi::Region::Combine(platform::gdi::Region(platform::user::WindowBox(*w)),
                                           platform::gdi::Region(platform::user::ClientBox(*w)),
                                           platform::gdi::RegionOp::Diff),
            RDW_INVALIDATE | RDW_FRAME);
    }
    return reinterpret_cast<LRESULT>(previous);
}

} // namespace

LONG_PTR GetWindowLongPtrW(HWND hWnd, int nIndex) {
    return GetLong(hWnd, nIndex, sizeof(LONG_PTR));
}

LONG_PTR SetWindowLongPtrW(HWND hWnd, int nIndex, LONG_PTR dwNewLong) {
    return SetLong(hWnd, nIndex, dwNewLong, sizeof(LONG_PTR));
}

LONG GetWindowLongW(HWND hWnd, int nIndex) {
    return static_cast<LONG>(GetLong(hWnd, nIndex, sizeof(LONG)));
}

LONG SetWindowLongW(HWND hWnd, int nIndex, LONG dwNewLong) {
    return static_cast<LONG>(SetLong(hWnd, nIndex, dwNewLong, sizeof(LONG)));
}

LRESULT CallWindowProcW(WNDPROC lpPrevWndFunc, HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    // A direct call on the calling thread, with no lookup of the window's current procedure; this
    // lets a replacement procedure reach the one it replaced without calling itself.
    return lpPrevWndFunc != nullptr ? lpPrevWndFunc(hWnd, Msg, wParam, lParam) : 0;
}

LRESULT DefWindowProcW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    // Help and mouse handling come before the switch. A returned value means the message is dealt
    // with, even when that value is 0, and the cases below do not see it.
    if (const auto help = platform::user::DefHelpProc(hWnd, Msg, wParam, lParam)) {
        return *help;
    }
    if (const auto mouse = platform::user::DefMouseProc(hWnd, Msg, wParam, lParam)) {
        return *mouse;
    }
    switch (Msg) {
    case WM_NCCREATE:
        StoreText(hWnd, reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpszName);
        // Creation goes on only if WM_NCCREATE is answered with a nonzero value.
        return TRUE;
    case WM_SETTEXT:
        StoreText(hWnd, reinterpret_cast<LPCWSTR>(lParam));
        // A caption shows the text: it is drawn again at once, or it would show the old title until
        // something else repaints the frame.
        if ((GetWindowLongW(hWnd, GWL_STYLE) & WS_CAPTION) == WS_CAPTION && IsWindowVisible(hWnd))
            SendMessageW(hWnd, WM_NCPAINT, 1, 0);
        return TRUE;
    case WM_GETTEXT: {
        const auto text = StoredText(hWnd);
        return text ? CopyText(*text, reinterpret_cast<LPWSTR>(lParam), wParam) : 0;
    }
    case WM_GETTEXTLENGTH: {
        const auto text = StoredText(hWnd);
        // The length leaves out the terminator, so a buffer for WM_GETTEXT needs one place more.
        return text ? static_cast<LRESULT>(text->size()) : 0;
    }
    case WM_CLOSE:
        DestroyWindow(hWnd);
        return 0;
    case WM_GETICON:
    case WM_SETICON:
        return WindowIcon(hWnd, Msg, wParam, lParam);
    case WM_WINDOWPOSCHANGED:
        // A window procedure that keeps WM_WINDOWPOSCHANGED to itself gets no WM_MOVE or WM_SIZE
        // from here.
        ReportPositionChange(hWnd, *reinterpret_cast<const WINDOWPOS*>(lParam));
        return 0;
    case WM_NCCALCSIZE:
        return platform::user::DefNcCalcSize(hWnd, wParam, lParam);
    case WM_NCHITTEST:
        // The coordinates are taken as signed 16-bit values, since points on a monitor left of or
        // above the primary one are negative.
        return platform::user::DefNcHitTest(hWnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_NCPAINT:
        platform::user::DefNcPaint(hWnd);
        return 0;
    case WM_NCACTIVATE:
        return platform::user::DefNcActivate(hWnd, wParam);
    case WM_ACTIVATE:
        platform::user::DefActivate(hWnd, wParam);
        return 0;
    case WM_PAINT: {
        // The empty pair validates the update region; without it WM_PAINT would be generated again
        // and again.
        PAINTSTRUCT ps;
        BeginPaint(hWnd, &ps);
        EndPaint(hWnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        return platform::user::DefEraseBackground(hWnd, reinterpret_cast<HDC>(wParam));
    case WM_SETREDRAW:
        return platform::user::DefSetRedraw(hWnd, static_cast<BOOL>(wParam));
    case WM_NCLBUTTONDOWN:
        if (wParam == HTVSCROLL || wParam == HTHSCROLL) {
            // The low bits carry the hit code along, as they do for every mouse-started command.
            SendMessageW(hWnd, WM_SYSCOMMAND, (wParam == HTVSCROLL ? SC_VSCROLL : SC_HSCROLL) + wParam,
                         lParam);
            return 0;
        }
        return platform::user::DefMenuBarMessage(hWnd, Msg, wParam, lParam);
    case WM_SYSCOMMAND:
        // The mask removes the hit code added above: SC_VSCROLL (0xF070) plus HTVSCROLL (7)
        // arrives as 0xF077 and compares as 0xF070.
        if ((wParam & 0xFFF0) == SC_VSCROLL || (wParam & 0xFFF0) == SC_HSCROLL) {
            platform::user::TrackScrollBar(hWnd, (wParam & 0xFFF0) == SC_VSCROLL ? SB_VERT : SB_HORZ,
                                           POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return 0;
        }
        return platform::user::DefMenuBarMessage(hWnd, Msg, wParam, lParam);
    case WM_KEYUP:
    case WM_SYSKEYUP:
        // The Menu key and Shift+F10 ask the window for its context menu; from the keyboard the
        // point is (-1, -1), and the window chooses the place, its focused item's.
        if (wParam == VK_APPS || (wParam == VK_F10 && GetKeyState(VK_SHIFT) < 0)) {
            SendMessageW(hWnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hWnd), static_cast<LPARAM>(-1));
            return 0;
        }
        // An ordinary key release ends here; only the system kind concerns the menu bar.
        return Msg == WM_SYSKEYUP ? platform::user::DefMenuBarMessage(hWnd, Msg, wParam, lParam) : 0;
    case WM_SYSKEYDOWN:
    case WM_SYSCHAR:
        return platform::user::DefMenuBarMessage(hWnd, Msg, wParam, lParam);
    case platform::user::WM_DISPLAY_MOVED:
    case platform::user::WM_DISPLAY_ACTIVATE:
    case platform::user::WM_DISPLAY_MAXIMIZE_AGAIN:
    case platform::user::WM_DISPLAY_STATE:
    case platform::user::WM_DISPLAY_FRAMED:
    case platform::user::WM_DISPLAY_RESCALED:
        return platform::user::DefDisplayMessage(hWnd, Msg, wParam, lParam);
    default:
        return 0;
    }
}

BOOL SetWindowTextW(HWND hWnd, LPCWSTR lpString) {
    // The result is the window procedure's own answer to WM_SETTEXT, so a window that handles the
    // message itself decides both what is stored and whether it counts as success.
    return SendMessageW(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpString)) != 0;
}

int GetWindowTextW(HWND hWnd, LPWSTR lpString, int nMaxCount) {
    // Turned away before the casts below, where a negative count would become an enormous
    // capacity.
    if (nMaxCount <= 0) {
        return 0;
    }
    // A window of the calling thread is asked by message, so a procedure that keeps its own text
    // can answer. For other threads the stored text is read directly, which does not wait on a
    // thread that may be busy.
    if (OwnedByCaller(hWnd)) {
        return static_cast<int>(SendMessageW(hWnd, WM_GETTEXT, static_cast<WPARAM>(nMaxCount),
                                             reinterpret_cast<LPARAM>(lpString)));
    }
    const auto text = StoredText(hWnd);
    return text ? CopyText(*text, lpString, static_cast<std::size_t>(nMaxCount)) : 0;
}

int GetWindowTextLengthW(HWND hWnd) {
    // Takes the same route as GetWindowTextW, so that length and text come from the same source.
    if (OwnedByCaller(hWnd)) {
        return static_cast<int>(SendMessageW(hWnd, WM_GETTEXTLENGTH, 0, 0));
    }
    const auto text = StoredText(hWnd);
    return text ? static_cast<int>(text->size()) : 0;
}

BOOL SetPropW(HWND hWnd, LPCWSTR lpString, HANDLE hData) {
    // Null would pass for an atom in PropKey and be filed under "#0", so it is refused first.
    if (lpString == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    auto& manager = WindowManager::Instance();
    auto lock = manager.Lock();
    Window* w = manager.Get(hWnd);
    if (w == nullptr) {
        return FALSE;
    }
    // An existing entry is overwritten, and the handle it held is not closed.
    w->props[PropKey(lpString)] = hData;
    return TRUE;
}

HANDLE GetPropW(HWND hWnd, LPCWSTR lpString) {
    if (lpString == nullptr) {
        return nullptr;
    }
    auto& manager = WindowManager::Instance();
    auto lock = manager.Lock();
    const Window* w = manager.Get(hWnd);
    if (w == nullptr) {
        return nullptr;
    }
    const auto it = w->props.find(PropKey(lpString));
    // Null stands for a missing property, but also for one that was set to null.
    return it != w->props.end() ? it->second : nullptr;
}

HANDLE RemovePropW(HWND hWnd, LPCWSTR lpString) {
    if (lpString == nullptr) {
        return nullptr;
    }
    auto& manager = WindowManager::Instance();
    auto lock = manager.Lock();
    Window* w = manager.Get(hWnd);
    if (w == nullptr) {
        return nullptr;
    }
    // Extracting takes the entry out of the map and keeps its value readable, all in one lookup.
    // The handle goes back to the caller, who is left to release it.
    const auto node = w->props.extract(PropKey(lpString));
    return node ? node.mapped() : nullptr;
}
