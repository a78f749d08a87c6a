#pragma once
// A recorder whose windows write down every mouse message with its parameters, on a manual clock,
// and points given in a window's client coordinates.

#include "tests/user/Recorder.h"

#include "platform/kernel/Clock.h"

#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

namespace usertest {

struct Seen {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Seen&) const = default;
};

inline void PrintTo(const Seen& s, std::ostream* os) {
    *os << "{" << s.hwnd << ", 0x" << std::hex << s.message << ", 0x" << s.wParam << ", 0x" << s.lParam
        << std::dec << "}";
}

inline LPARAM Pt(int x, int y) {
    return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
}

inline LPARAM Pt(POINT p) {
    return Pt(p.x, p.y);
}

inline POINT ScreenOf(HWND hwnd, int x, int y) {
    POINT p{x, y};
    ClientToScreen(hwnd, &p);
    return p;
}

class MouseFixture : public ::testing::Test {
protected:
    static constexpr UINT kRecorded[] = {
        WM_MOUSEMOVE,   WM_LBUTTONDOWN,     WM_LBUTTONUP,     WM_LBUTTONDBLCLK, WM_RBUTTONDOWN,
        WM_RBUTTONUP,   WM_MBUTTONDOWN,     WM_MBUTTONUP,     WM_NCMOUSEMOVE,   WM_NCLBUTTONDOWN,
        WM_NCLBUTTONUP, WM_NCLBUTTONDBLCLK, WM_MOUSEWHEEL,    WM_MOUSELEAVE,    WM_NCMOUSELEAVE,
        WM_MOUSEHOVER,  WM_CAPTURECHANGED,  WM_SETCURSOR,     WM_MOUSEACTIVATE, WM_ACTIVATE,
        WM_SYSCOMMAND,  WM_CLOSE,           WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE,  WM_MOVING,
        WM_SIZING,      WM_DESTROY,         WM_USER,
    };

    void SetUp() override {
        platform::kernel::Clock::SetManual(1'000'000);
        for (UINT m : kRecorded) {
            recorder.On(m, [this](HWND h, UINT m, WPARAM w, LPARAM l) { return Note(h, m, w, l); });
        }
    }
    void TearDown() override { platform::kernel::Clock::SetAutomatic(); }

    // Writes the message down and gives it the default handling.
    LRESULT Note(HWND h, UINT m, WPARAM w, LPARAM l) {
        seen.push_back({h, m, w, l});
        return DefWindowProcW(h, m, w, l);
    }

    // Handles what waits, then hands over the messages of the given kinds (all recorded ones when
    // none are given) in the order they came.
    std::vector<Seen> Take(std::initializer_list<UINT> only = {}) {
        platform::user::input::PumpUntilIdle();
        std::vector<Seen> taken;
        for (const Seen& s : std::exchange(seen, {})) {
            if (only.size() == 0 || std::find(only.begin(), only.end(), s.message) != only.end()) {
                taken.push_back(s);
            }
        }
        return taken;
    }

    std::vector<Seen> seen; // outlives the windows, which hear of their end
    Recorder recorder{{}};
};

} // namespace usertest
