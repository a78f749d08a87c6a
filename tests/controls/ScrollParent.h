#pragma once
// A visible top-level parent for the controls that report through WM_HSCROLL and WM_VSCROLL: it
// writes down every scroll message (and the window it names) and notification it gets and lets a
// test answer the latter.

#include "platform/controls/CommCtrl.h"
#include "platform/user/User.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace controlstest {

struct ScrollNote {
    UINT message; // WM_HSCROLL, WM_VSCROLL or WM_NOTIFY
    int code;     // the scroll code, or the notification's
    int pos = 0;  // HIWORD of the scroll message
    bool operator==(const ScrollNote&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const ScrollNote& note) {
    return out << "{" << std::hex << note.message << std::dec << ", " << note.code << ", " << note.pos << "}";
}

class ScrollParentFixture : public ::testing::Test {
protected:
    void SetUp() override {
        s_current = this;
        InitCommonControls();
        WNDCLASSW wc{};
        wc.lpfnWndProc = &ScrollParentFixture::ParentProc;
        wc.lpszClassName = L"ScrollTestParent";
        RegisterClassW(&wc);
        m_parent = CreateWindowExW(0, L"ScrollTestParent", L"", WS_POPUP | WS_VISIBLE, 0, 0, 400, 240,
                                   nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_parent, nullptr);
    }
    void TearDown() override {
        DestroyWindow(m_parent);
        s_current = nullptr;
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
    }

    HWND Child(LPCWSTR className, DWORD style, RECT rect, int id = 0) {
        HWND hwnd = CreateWindowExW(0, className, L"", WS_CHILD | WS_VISIBLE | style, rect.left, rect.top,
                                    rect.right - rect.left, rect.bottom - rect.top, m_parent,
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
        EXPECT_NE(hwnd, nullptr);
        return hwnd;
    }

    void OnNotify(std::function<LRESULT(NMHDR*)> handler) { m_onNotify = std::move(handler); }
    std::vector<ScrollNote> TakeNotes() { return std::exchange(m_notes, {}); }
    // The windows the scroll messages named in their lParam, in order.
    std::vector<HWND> TakeSources() { return std::exchange(m_sources, {}); }

    HWND m_parent = nullptr;

private:
    static LRESULT ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        ScrollParentFixture* self = s_current;
        if (self == nullptr) {
            return DefWindowProcW(hwnd, message, wParam, lParam);
        }
        if (message == WM_HSCROLL || message == WM_VSCROLL) {
            self->m_notes.push_back({message, LOWORD(wParam), static_cast<short>(HIWORD(wParam))});
            self->m_sources.push_back(reinterpret_cast<HWND>(lParam));
            return 0;
        }
        if (message == WM_NOTIFY) {
            auto* hdr = reinterpret_cast<NMHDR*>(lParam);
            self->m_notes.push_back({message, static_cast<int>(hdr->code)});
            return self->m_onNotify ? self->m_onNotify(hdr) : 0;
        }
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }

    static inline ScrollParentFixture* s_current = nullptr;
    std::vector<ScrollNote> m_notes;
    std::vector<HWND> m_sources;
    std::function<LRESULT(NMHDR*)> m_onNotify;
};

} // namespace controlstest
