#include "platform/user/Cursor.h"

#include "platform/display/Display.h"
#include "platform/gdi/Icon.h"
#include "platform/gdi/SystemImages.h"
#include "platform/user/IconPicture.h"
#include "platform/user/MessageApi.h"
#include "platform/user/PaintApi.h"
#include "platform/user/WindowApi.h"
#include "platform/user/WindowManager.h"

#include <atomic>
#include <mutex>
#include <optional>
#include <unordered_set>

namespace {

std::atomic<HCURSOR> g_cursor{nullptr};
std::atomic<int> g_showCount{0};

HCURSOR ClassCursor(HWND hwnd) {
    auto& manager = platform::user::WindowManager::Instance();
    auto lock = manager.Lock();
    const platform::user::Window* w = manager.GetQuiet(hwnd);
    return w != nullptr && w->windowClass ? w->windowClass->cursor : nullptr;
}

// The desktop's cursor that a system cursor stands for; none for one it has no cursor like.
std::optional<platform::display::DesktopCursor> ShapeOf(ULONG_PTR systemId) {
    using platform::display::DesktopCursor;
    switch (systemId) {
    case 32512:
        return DesktopCursor::Arrow;
    case 32513:
        return DesktopCursor::IBeam;
    case 32514:
        return DesktopCursor::Wait;
    case 32515:
        return DesktopCursor::Cross;
    case 32516:
        return DesktopCursor::UpArrow;
    case 32640: // IDC_SIZE
    case 32646:
        return DesktopCursor::SizeAll;
    case 32642:
        return DesktopCursor::SizeNWSE;
    case 32643:
        return DesktopCursor::SizeNESW;
    case 32644:
        return DesktopCursor::SizeWE;
    case 32645:
        return DesktopCursor::SizeNS;
    case 32648:
        return DesktopCursor::No;
    case 32649:
        return DesktopCursor::Hand;
    case 32650:
        return DesktopCursor::AppStarting;
    case 32651:
        return DesktopCursor::Help;
    default:
        return std::nullopt;
    }
}

// The program's own cursors the display was handed: what it made of one goes when the cursor does.
// Never destroyed, as icons may go while the program's statics end.
struct HandedCursors {
    std::mutex mutex;
    std::unordered_set<HICON> handed;
};
HandedCursors& Handed() {
    static auto* const handed = new HandedCursors;
    return *handed;
}

void HandedToDisplay(HCURSOR cursor) {
    static std::once_flag listening;
    std::call_once(listening, [] {
        platform::gdi::SetIconDestroyedListener([](HICON gone) {
            {
                std::lock_guard lock(Handed().mutex);
                if (Handed().handed.erase(gone) == 0) {
                    return;
                }
            }
            platform::display::Current().CursorDestroyed(gone);
        });
    });
    std::lock_guard lock(Handed().mutex);
    Handed().handed.insert(cursor);
}

// The cursor as the display shows it: the desktop's own for a system cursor, the picture for the
// program's, nothing while it is hidden.
platform::display::MouseCursor Described(HCURSOR cursor) {
    platform::display::MouseCursor shown;
    const platform::gdi::IconObject* icon = platform::gdi::IconFrom(cursor);
    if (icon == nullptr || g_showCount < 0) {
        return shown;
    }
    shown.handle = cursor;
    shown.shape = ShapeOf(icon->systemId);
    if (!shown.shape) {
        shown.picture = platform::user::IconPicture(cursor);
        if (!shown.picture) {
            shown.shape = platform::display::DesktopCursor::Arrow;
            return shown;
        }
        shown.hotSpot = POINT{static_cast<LONG>(icon->xHotspot), static_cast<LONG>(icon->yHotspot)};
        HandedToDisplay(cursor);
    }
    return shown;
}

void Publish() {
    platform::display::Current().CursorChanged(Described(g_cursor));
}

// The system cursor for a part of the window outside the client area.
LPCWSTR FrameCursor(LRESULT hit) {
    switch (hit) {
    case HTLEFT:
    case HTRIGHT:
        return IDC_SIZEWE;
    case HTTOP:
    case HTBOTTOM:
        return IDC_SIZENS;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT:
        return IDC_SIZENWSE;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
        return IDC_SIZENESW;
    default:
        return IDC_ARROW;
    }
}

} // namespace

HCURSOR SetCursor(HCURSOR hCursor) {
    const HCURSOR previous = g_cursor.exchange(hCursor);
    if (previous != hCursor) {
        Publish();
    }
    return previous;
}

HCURSOR GetCursor() {
    return g_cursor;
}

int ShowCursor(BOOL bShow) {
    const int count = bShow ? ++g_showCount : --g_showCount;
    // Shown from 0 up: only a step across that changes what shows.
    if (count == (bShow ? 0 : -1)) {
        Publish();
    }
    return count;
}

namespace platform::user {

LRESULT DefSetCursor(HWND hwnd, HWND cursorWindow, LPARAM lParam) {
    if ((GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD) != 0) {
        if (SendMessageW(GetParent(hwnd), WM_SETCURSOR, reinterpret_cast<WPARAM>(cursorWindow), lParam) !=
            0) {
            return TRUE;
        }
    }
    // A parent asked on behalf of a child leaves the choice to the child.
    if (hwnd != cursorWindow) {
        return FALSE;
    }
    const LRESULT hit = static_cast<short>(LOWORD(lParam));
    if (hit == HTCLIENT) {
        if (const HCURSOR cursor = ClassCursor(hwnd); cursor != nullptr) {
            SetCursor(cursor);
            return TRUE;
        }
    }
    SetCursor(LoadCursorW(nullptr, FrameCursor(hit)));
    return TRUE;
}

} // namespace platform::user
