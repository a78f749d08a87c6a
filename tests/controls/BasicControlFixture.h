/*
 * Gives control tests a live parent window and turns what its children send into plain vectors a
 * test can compare. A window procedure has no object to work on, so SetUp publishes the running
 * fixture in a static pointer and ParentProc appends to that fixture's lists. A test makes
 * controls, drives them by messages or input, and then reads the lists or the pixels. One fixture
 * is current at a time. TearDown destroys the parent while the pointer is still set, then clears
 * it and empties the message queue for the next test.
 */
#pragma once
// A visible top-level parent for the window system's own controls. It writes down the
// WM_COMMAND and WM_NOTIFY notifications (in one list, in the order they came) and the
// WM_DRAWITEM requests its children send, lets a test answer WM_NOTIFY, and reads their pixels.

#include "platform/controls/BasicControls.h"
#include "platform/controls/CommCtrl.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/User.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace controlstest {

// The defaulted comparison lets a test check a whole vector of notifications, order included, in
// one expectation.
struct Command {
    int id;
    UINT code;
    bool operator==(const Command&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Command& c) {
    return out << "{" << c.id << ", 0x" << std::hex << c.code << std::dec << "}";
}

class BasicControlFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the window is created, so that ParentProc can already record what arrives
        // during creation.
        s_current = this;
        platform::controls::RegisterBasicControls();
        WNDCLASSW wc{};
        wc.lpfnWndProc = &BasicControlFixture::ParentProc;
        wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
        wc.lpszClassName = L"BasicControlTestParent";
        // The result is ignored on purpose: each test's SetUp registers the same name, which fails
        // harmlessly once the class exists. The check on m_parent below catches a real failure.
        RegisterClassW(&wc);
        m_parent = CreateWindowExW(0, L"BasicControlTestParent", L"", WS_POPUP | WS_VISIBLE, 0, 0, 320, 200,
                                   nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_parent, nullptr);
    }
    void TearDown() override {
        DestroyWindow(m_parent);
        s_current = nullptr;
        MSG msg;
        // Removes left-over messages without dispatching them, so that none reaches the next test.
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
    }

    // The rectangle gives edges in the parent's client area: {10, 10, 90, 35} makes a control 80
    // by 25. For a child window the menu argument carries the id, which comes back in its
    // notifications.
    HWND Make(LPCWSTR cls, LPCWSTR text, DWORD style, RECT r, int id) const {
        HWND h = CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left,
                                 r.bottom - r.top, m_parent,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
        EXPECT_NE(h, nullptr);
        return h;
    }
    HWND Parent() const { return m_parent; }
    static POINT ScreenPoint(HWND hwnd, int x, int y) {
        POINT pt{x, y};
        ClientToScreen(hwnd, &pt);
        return pt;
    }
    static COLORREF PixelOf(HWND hwnd, int x, int y) {
        HDC dc = GetDC(hwnd);
        const COLORREF colour = GetPixel(dc, x, y);
        ReleaseDC(hwnd, dc);
        return colour;
    }
    // Pixels in the rectangle darker than mid grey.
    static int DarkPixels(HWND hwnd, RECT r) {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x) {
                const COLORREF c = PixelOf(hwnd, x, y);
                // The sum is compared with 288, so (95, 96, 96) counts as dark and (96, 96, 96)
                // does not.
                n += GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 96 ? 1 : 0;
            }
        }
        return n;
    }

    const std::vector<Command>& Commands() const { return m_commands; }
    void ClearCommands() { m_commands.clear(); }
    const std::vector<DRAWITEMSTRUCT>& DrawItems() const { return m_drawItems; }
    void OnNotify(std::function<LRESULT(NMHDR*)> handler) { m_onNotify = std::move(handler); }

private:
    static LRESULT ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        // A control passes its handle in lParam; commands from menus and accelerators have zero
        // there and go on to DefWindowProcW.
        if (s_current != nullptr && message == WM_COMMAND && lParam != 0) {
            s_current->m_commands.push_back({LOWORD(wParam), HIWORD(wParam)});
            return 0;
        }
        if (s_current != nullptr && message == WM_NOTIFY) {
            auto* hdr = reinterpret_cast<NMHDR*>(lParam);
            // Recorded before the handler runs, so that notifications the handler itself causes
            // come after this one.
            s_current->m_commands.push_back({static_cast<int>(hdr->idFrom), hdr->code});
            return s_current->m_onNotify ? s_current->m_onNotify(hdr) : 0;
        }
        if (s_current != nullptr && message == WM_DRAWITEM) {
            // Copied because the sender's structure need not outlive the message. Its device
            // context is not to be drawn on later.
            s_current->m_drawItems.push_back(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        }
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }

    static inline BasicControlFixture* s_current = nullptr;
    HWND m_parent = nullptr;
    std::vector<Command> m_commands;
    std::vector<DRAWITEMSTRUCT> m_drawItems;
    std::function<LRESULT(NMHDR*)> m_onNotify;
};

} // namespace controlstest
