#include "platform/user/WindowApi.h"

#include "platform/kernel/LastError.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace {

// The deferrals begun and not yet ended. Handles count up and are never reused, so an ended
// deferral's handle stays dead.
struct Deferrals {
    std::mutex mutex;
    std::unordered_map<HDWP, std::vector<WINDOWPOS>> open;
    ULONG_PTR next = 1;
};

Deferrals& Deferred() {
    static auto* deferrals = new Deferrals;
    return *deferrals;
}

// A later deferral of the same window changes what it names and keeps the rest of the earlier one.
void Merge(WINDOWPOS& into, const WINDOWPOS& later) {
    if ((later.flags & SWP_NOMOVE) == 0) {
        into.x = later.x;
        into.y = later.y;
        into.flags &= ~SWP_NOMOVE;
    }
    if ((later.flags & SWP_NOSIZE) == 0) {
        into.cx = later.cx;
        into.cy = later.cy;
        into.flags &= ~SWP_NOSIZE;
    }
    if ((later.flags & SWP_NOZORDER) == 0) {
        into.hwndInsertAfter = later.hwndInsertAfter;
        into.flags &= ~SWP_NOZORDER;
    }
    into.flags |= later.flags & ~(SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
}

std::vector<WINDOWPOS> Take(HDWP hdwp, bool& found) {
    Deferrals& state = Deferred();
    std::lock_guard lock(state.mutex);
    auto node = state.open.extract(hdwp);
    found = !node.empty();
    return found ? std::move(node.mapped()) : std::vector<WINDOWPOS>{};
}

} // namespace

HDWP BeginDeferWindowPos(int nNumWindows) {
    if (nNumWindows < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    Deferrals& state = Deferred();
    std::lock_guard lock(state.mutex);
    const auto hdwp = reinterpret_cast<HDWP>(state.next++);
    state.open[hdwp].reserve(static_cast<std::size_t>(nNumWindows));
    return hdwp;
}

HDWP DeferWindowPos(HDWP hWinPosInfo, HWND hWnd, HWND hWndInsertAfter, int x, int y, int cx, int cy,
                    UINT uFlags) {
    const WINDOWPOS pos{hWnd, hWndInsertAfter, x, y, cx, cy, uFlags};
    const bool valid = IsWindow(hWnd) && hWnd != GetDesktopWindow();
    {
        Deferrals& state = Deferred();
        std::lock_guard lock(state.mutex);
        const auto found = state.open.find(hWinPosInfo);
        if (found == state.open.end()) {
            SetLastError(ERROR_INVALID_HANDLE);
            return nullptr;
        }
        if (valid) {
            auto& positions = found->second;
            const auto same = std::find_if(positions.begin(), positions.end(),
                                           [hWnd](const WINDOWPOS& p) { return p.hwnd == hWnd; });
            if (same != positions.end()) {
                Merge(*same, pos);
            } else {
                positions.push_back(pos);
            }
            return hWinPosInfo;
        }
    }
    // The deferral ends here with what it holds applied, so that a caller that goes on placing
    // windows at once after the failure loses nothing, and no deferral is left behind.
    EndDeferWindowPos(hWinPosInfo);
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
}

BOOL EndDeferWindowPos(HDWP hWinPosInfo) {
    bool found = false;
    const std::vector<WINDOWPOS> positions = Take(hWinPosInfo, found);
    if (!found) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    for (const WINDOWPOS& pos : positions) {
        if (IsWindow(pos.hwnd)) {
            SetWindowPos(pos.hwnd, pos.hwndInsertAfter, pos.x, pos.y, pos.cx, pos.cy, pos.flags);
        }
    }
    return TRUE;
}
