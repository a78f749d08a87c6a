#pragma once
// The text of the tooltip window in sight, as a user reads it; empty while none shows.

#include "platform/user/WindowApi.h"

#include <string>

namespace toolbarstest {

inline std::wstring ShownTip() {
    for (HWND hWnd = ::GetWindow(::GetDesktopWindow(), GW_CHILD); hWnd != nullptr;
         hWnd = ::GetWindow(hWnd, GW_HWNDNEXT)) {
        wchar_t className[64] = {};
        ::GetClassNameW(hWnd, className, 64);
        if (std::wstring(className) != L"tooltips_class32" || !::IsWindowVisible(hWnd))
            continue;
        wchar_t text[256] = {};
        ::GetWindowTextW(hWnd, text, 256);
        return text;
    }
    return L"";
}

} // namespace toolbarstest
