/*
 * Gives tests real windows of one class whose procedure notes painting messages and fills the
 * client area with the colour given to Make. A test makes windows, runs Pump to dispatch what is
 * waiting, then reads the notes through TakeMessages and TakePaints or the pixels through Screen.
 * The static window procedure finds the running test through s_current, so one fixture is live at
 * a time.
 */
#pragma once
// Windows that paint themselves in a colour each, and a record of the painting messages they get,
// for tests of update regions, clipping and the screen. Windows are visible, frameless popups
// unless a test asks for more.

#include "platform/display/HeadlessDisplay.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/User.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace usertest {

class PaintFixture : public ::testing::Test {
public:
    static constexpr const wchar_t* kClassName = L"PaintTestWindow";
    // A window with this colour gets no fill of its own and shows just what erasing with the class
    // brush left.
    static constexpr COLORREF kNoColour = CLR_INVALID;

    struct Paint {
        HWND hwnd;
        RECT rcPaint;
        BOOL fErase;
    };

protected:
    void SetUp() override {
        s_current = this;
        WNDCLASSW wc{};
        wc.lpfnWndProc = &PaintFixture::Proc;
        wc.lpszClassName = kClassName;
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
        // This runs before each test and nothing here unregisters the class, so the result is not
        // checked.
        RegisterClassW(&wc);
    }
    void TearDown() override {
        // Newest first, so children go before the parents they were made under. IsWindow skips
        // those a test has already destroyed.
        for (auto it = m_created.rbegin(); it != m_created.rend(); ++it) {
            if (IsWindow(*it)) {
                DestroyWindow(*it);
            }
        }
        s_current = nullptr;
    }

    HWND Make(RECT rect, COLORREF colour = kNoColour, DWORD style = WS_POPUP | WS_VISIBLE,
              HWND parent = nullptr, DWORD exStyle = 0, LPCWSTR title = L"") {
        HWND hwnd =
            CreateWindowExW(exStyle, kClassName, title, style, rect.left, rect.top, rect.right - rect.left,
                            rect.bottom - rect.top, parent, nullptr, nullptr, nullptr);
        EXPECT_NE(hwnd, nullptr);
        m_created.push_back(hwnd);
        // Known only once CreateWindowExW has returned; Proc therefore looks the handle up with
        // find and does not fill for one it does not know.
        m_colours[hwnd] = colour;
        return hwnd;
    }

    // Handles what is waiting, at most `limit` messages, so that a window that never validates
    // cannot keep a test spinning.
    int Pump(int limit = 200) {
        MSG msg;
        int handled = 0;
        while (handled < limit && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&msg);
            ++handled;
        }
        return handled;
    }

    // Both Take calls leave an empty list behind, so a second call returns just what came since
    // the first.
    std::vector<std::pair<HWND, UINT>> TakeMessages() { return std::exchange(m_messages, {}); }
    std::vector<Paint> TakePaints() { return std::exchange(m_paints, {}); }

    // Instead of painting: what the window procedure does with WM_PAINT.
    void OnPaint(std::function<void(HWND)> handler) { m_onPaint = std::move(handler); }

    static COLORREF Screen(int x, int y) { return platform::display::ScreenPixel(x, y); }

private:
    static LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        PaintFixture* self = s_current;
        if (self == nullptr) {
            return DefWindowProcW(hwnd, message, wParam, lParam);
        }
        // Noted before it is handled, so WM_PAINT stands ahead of the WM_ERASEBKGND that
        // BeginPaint sends from within it.
        if (message == WM_PAINT || message == WM_ERASEBKGND || message == WM_NCPAINT) {
            self->m_messages.emplace_back(hwnd, message);
        }
        if (message != WM_PAINT) {
            return DefWindowProcW(hwnd, message, wParam, lParam);
        }
        // The handler replaces everything below, validation included: unless it calls BeginPaint
        // or ValidateRect, the window stays invalid, and nothing is added to m_paints.
        if (self->m_onPaint) {
            self->m_onPaint(hwnd);
            return 0;
        }
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        self->m_paints.push_back(Paint{hwnd, ps.rcPaint, ps.fErase});
        const auto colour = self->m_colours.find(hwnd);
        if (colour != self->m_colours.end() && colour->second != kNoColour) {
            RECT client;
            GetClientRect(hwnd, &client);
            const HBRUSH brush = CreateSolidBrush(colour->second);
            FillRect(ps.hdc, &client, brush);
            DeleteObject(brush);
        }
        EndPaint(hwnd, &ps);
        return 0;
    }

    static inline PaintFixture* s_current = nullptr;

    std::vector<HWND> m_created;
    std::map<HWND, COLORREF> m_colours;
    std::vector<std::pair<HWND, UINT>> m_messages;
    std::vector<Paint> m_paints;
    std::function<void(HWND)> m_onPaint;
};

} // namespace usertest
