#pragma once
// Small window classes the framework tests share: a window that records what its handlers saw,
// and helpers that make framework windows of the test thread.

#include "platform/afx/AfxWin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace afxtest {

// What handlers saw, in order, as short names.
using Log = std::vector<std::string>;

inline RECT Bounds(int x, int y, int cx, int cy) {
    return RECT{x, y, x + cx, y + cy};
}

// A top-level framework window of the default class.
inline bool CreateTopLevel(CWnd& wnd, LPCWSTR title = L"top") {
    return wnd.CreateEx(0, AfxRegisterWndClass(0), title, WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                        nullptr) != FALSE;
}

inline bool CreateChild(CWnd& wnd, CWnd& parent, UINT nID) {
    return wnd.Create(nullptr, L"child", WS_VISIBLE, Bounds(0, 0, 50, 20), &parent, nID) != FALSE;
}

// Drops what earlier tests left in this thread's queue.
inline void DrainQueue() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
}

} // namespace afxtest
