/*
 * Subclasses the windows of tools so that their mouse messages reach the tips as TTM_RELAYEVENT. A
 * process-wide map, guarded by one mutex, holds each watched window's previous procedure and the
 * tips interested in it. Watch adds an entry and Unwatch takes one away, so calls must be paired;
 * WatchProc reads the map, relays, and passes the message on.
 */
#include "platform/controls/ToolTip.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace platform::controls {

namespace {

// A window some tips watch: its own procedure, and one entry per subclassing tool.
struct Watched {
    WNDPROC previous = nullptr;
    std::vector<HWND> tips;
};

std::mutex g_mutex;
std::unordered_map<HWND, Watched> g_watched;

bool IsMouse(UINT message) {
    return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
           (message >= WM_NCMOUSEMOVE && message <= WM_NCMBUTTONDBLCLK);
}

LRESULT WatchProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The entry is copied so that relaying and the call to the previous procedure run after the
    // lock is released. Either could lead back into Watch or Unwatch, which take the same
    // non-recursive mutex.
    Watched watched;
    {
        const std::lock_guard lock(g_mutex);
        auto it = g_watched.find(hwnd);
        if (it == g_watched.end()) {
            return DefWindowProcW(hwnd, message, wParam, lParam);
        }
        watched = it->second;
        if (message == WM_NCDESTROY) {
            g_watched.erase(it);
        }
    }
    if (message == WM_NCDESTROY) {
        // The map entry is already gone, but the copy still holds the previous procedure, which
        // gets this last message below.
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(watched.previous));
    } else if (IsMouse(message)) {
        // A tip is listed once per tool, so tips A, B, A become A, B and each gets the message
        // once.
        std::sort(watched.tips.begin(), watched.tips.end());
        watched.tips.erase(std::unique(watched.tips.begin(), watched.tips.end()), watched.tips.end());
        MSG msg{hwnd, message, wParam, lParam, 0, {}};
        GetCursorPos(&msg.pt);
        for (HWND tip : watched.tips) {
            SendMessageW(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
        }
    }
    return CallWindowProcW(watched.previous, hwnd, message, wParam, lParam);
}

} // namespace

void ToolTip::Watch(HWND window) {
    const std::lock_guard lock(g_mutex);
    // The procedure is replaced on the first watch only. Doing it again would store WatchProc as
    // its own predecessor and make it call itself without end.
    auto [it, added] = g_watched.try_emplace(window);
    if (added) {
        it->second.previous = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WatchProc)));
    }
    it->second.tips.push_back(m_hwnd);
}

void ToolTip::Unwatch(HWND window) {
    const std::lock_guard lock(g_mutex);
    auto it = g_watched.find(window);
    if (it == g_watched.end()) {
        return;
    }
    auto& tips = it->second.tips;
    // Removes a single entry, so the tip keeps watching while another of its tools uses the
    // window.
    if (auto tip = std::find(tips.begin(), tips.end(), m_hwnd); tip != tips.end()) {
        tips.erase(tip);
    }
    // Another procedure put on top of ours since keeps ours in its chain; it stays, relaying to nobody.
    if (tips.empty() && GetWindowLongPtrW(window, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&WatchProc)) {
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(it->second.previous));
        g_watched.erase(it);
    }
}

HWND ToolTip::WindowOf(const Tool& tool) {
    return (tool.flags & TTF_IDISHWND) != 0 ? reinterpret_cast<HWND>(tool.id) : tool.hwnd;
}

} // namespace platform::controls
