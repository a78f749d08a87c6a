#include "platform/shell/AppBar.h"

#include "platform/kernel/LastError.h"
#include "platform/user/MessageApi.h"
#include "platform/user/ScreenEdges.h"
#include "platform/user/WindowApi.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <optional>
#include <vector>

namespace platform::shell {
namespace {

struct AppBar {
    HWND hwnd = nullptr;
    UINT callbackMessage = 0;
};

// The bars in the order they came, and each edge's hiding bar.
struct AppBarTable {
    std::mutex mutex;
    std::vector<AppBar> bars;
    std::array<HWND, 4> hiding{};
};

AppBarTable& Table() {
    static AppBarTable table;
    return table;
}

// Lock held. Forgets the bars whose windows are gone and answers them, for their strips to go too.
std::vector<HWND> DropGone(AppBarTable& table) {
    std::vector<HWND> gone;
    std::erase_if(table.bars, [&](const AppBar& bar) {
        if (IsWindow(bar.hwnd)) {
            return false;
        }
        gone.push_back(bar.hwnd);
        return true;
    });
    for (HWND& hiding : table.hiding) {
        if (hiding != nullptr && !IsWindow(hiding)) {
            hiding = nullptr;
        }
    }
    return gone;
}

bool Registered(const AppBarTable& table, HWND hwnd) {
    return std::any_of(table.bars.begin(), table.bars.end(), [&](const AppBar& b) { return b.hwnd == hwnd; });
}

// Lock held. The bar's place at its edge, beside the desktop's panels and the strips of the bars
// that came before it: a bar that came later gives way, so two bars never trade places.
RECT FreePlace(const AppBarTable& table, const APPBARDATA& data) {
    std::vector<HWND> before;
    for (const AppBar& bar : table.bars) {
        if (bar.hwnd == data.hWnd) {
            break;
        }
        before.push_back(bar.hwnd);
    }
    return PlaceAtEdge(data.uEdge, data.rc, user::WorkAreaCutBy(before, data.rc));
}

std::optional<display::EdgeReservation> StripOf(const APPBARDATA& data) {
    if (IsRectEmpty(&data.rc)) {
        return std::nullopt;
    }
    return display::EdgeReservation{static_cast<display::ScreenEdge>(data.uEdge), data.rc};
}

// What a call changed that the bars hear of once the table is let go: strips given back or set,
// and the bars that hear that the places changed.
struct Consequences {
    std::vector<HWND> released;
    std::optional<std::pair<HWND, std::optional<display::EdgeReservation>>> reserved;
    std::vector<AppBar> told;
};

UINT_PTR Answer(AppBarTable& table, DWORD message, APPBARDATA& data, Consequences& after) {
    const bool knownEdge = data.uEdge <= ABE_BOTTOM;
    const bool registered = Registered(table, data.hWnd);
    switch (message) {
    case ABM_NEW:
        if (registered || !IsWindow(data.hWnd)) {
            return FALSE;
        }
        table.bars.push_back(AppBar{data.hWnd, data.uCallbackMessage});
        return TRUE;
    case ABM_REMOVE:
        if (!registered) {
            return FALSE;
        }
        std::erase_if(table.bars, [&](const AppBar& b) { return b.hwnd == data.hWnd; });
        std::replace(table.hiding.begin(), table.hiding.end(), data.hWnd, HWND{});
        after.released.push_back(data.hWnd);
        after.told = table.bars;
        return TRUE;
    case ABM_QUERYPOS:
    case ABM_SETPOS:
        if (!registered || !knownEdge) {
            return FALSE;
        }
        data.rc = FreePlace(table, data);
        if (message == ABM_SETPOS) {
            after.reserved.emplace(data.hWnd, StripOf(data));
            after.told = table.bars;
        }
        return TRUE;
    case ABM_GETSTATE:
        // The desktop's panels stay above other windows and never hide.
        return ABS_ALWAYSONTOP;
    case ABM_GETAUTOHIDEBAR:
        return knownEdge ? reinterpret_cast<UINT_PTR>(table.hiding[data.uEdge]) : 0;
    case ABM_SETAUTOHIDEBAR: {
        if (!registered || !knownEdge) {
            return FALSE;
        }
        HWND& hiding = table.hiding[data.uEdge];
        if (data.lParam != FALSE) {
            if (hiding != nullptr && hiding != data.hWnd) {
                return FALSE;
            }
            hiding = data.hWnd;
        } else {
            if (hiding != data.hWnd) {
                return FALSE;
            }
            hiding = nullptr;
        }
        return TRUE;
    }
    case ABM_ACTIVATE:
    case ABM_WINDOWPOSCHANGED:
        return registered ? TRUE : FALSE;
    default:
        return FALSE;
    }
}

} // namespace

RECT PlaceAtEdge(UINT edge, const RECT& proposed, const RECT& free) {
    RECT placed = proposed;
    if (edge == ABE_LEFT || edge == ABE_RIGHT) {
        placed.top = std::max(proposed.top, free.top);
        placed.bottom = std::min(proposed.bottom, free.bottom);
    } else {
        placed.left = std::max(proposed.left, free.left);
        placed.right = std::min(proposed.right, free.right);
    }
    switch (edge) {
    case ABE_LEFT:
        placed.left = free.left;
        break;
    case ABE_TOP:
        placed.top = free.top;
        break;
    case ABE_RIGHT:
        placed.right = free.right;
        break;
    default:
        placed.bottom = free.bottom;
        break;
    }
    return placed;
}

} // namespace platform::shell

UINT_PTR SHAppBarMessage(DWORD dwMessage, PAPPBARDATA pData) {
    using namespace platform::shell;
    if (pData == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    AppBarTable& table = Table();
    Consequences after;
    UINT_PTR answer = FALSE;
    {
        std::lock_guard lock(table.mutex);
        after.released = DropGone(table);
        answer = Answer(table, dwMessage, *pData, after);
    }
    // The window system tells windows of a changed work area, so the table is not held meanwhile.
    for (HWND hwnd : after.released) {
        platform::user::ReserveScreenEdge(hwnd, std::nullopt);
    }
    if (after.reserved) {
        platform::user::ReserveScreenEdge(after.reserved->first, after.reserved->second);
    }
    for (const AppBar& bar : after.told) {
        if (bar.hwnd != pData->hWnd && bar.callbackMessage != 0) {
            PostMessageW(bar.hwnd, bar.callbackMessage, ABN_POSCHANGED, 0);
        }
    }
    return answer;
}
