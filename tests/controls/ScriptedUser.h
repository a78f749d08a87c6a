#pragma once
// A user for the standard dialogs' tests: a visible top-level window owns the dialog, and each
// time the dialog's modal loop runs dry (WM_ENTERIDLE to the owner) the next step runs with the
// dialog's handle: keys, clicks, looks at what the dialog shows. A dialog still open after the
// last step fails the test and is cancelled, so no test hangs on it.

#include "platform/controls/BasicControls.h"
#include "platform/display/HeadlessDisplay.h"
#include "platform/user/User.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace controlstest {

class ScriptedUser {
public:
    using Step = std::function<void(HWND dialog)>;

    ScriptedUser() {
        platform::controls::RegisterBasicControls();
        WNDCLASSW wc{};
        wc.lpfnWndProc = &ScriptedUser::Proc;
        wc.hbrBackground = GetSysColorBrush(COLOR_APPWORKSPACE);
        wc.lpszClassName = L"ScriptedUserOwner";
        RegisterClassW(&wc);
        m_owner = CreateWindowExW(0, L"ScriptedUserOwner", L"Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                  640, 480, nullptr, nullptr, nullptr, this);
        SetActiveWindow(m_owner);
    }
    ~ScriptedUser() {
        DestroyWindow(m_owner);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
    }
    ScriptedUser(const ScriptedUser&) = delete;
    ScriptedUser& operator=(const ScriptedUser&) = delete;

    HWND Owner() const { return m_owner; }
    void Then(Step step) { m_steps.push_back(std::move(step)); }
    bool Finished() const { return m_next == m_steps.size(); }

    // Helpers for steps.
    static POINT CentreOf(HWND hwnd) {
        RECT r;
        GetWindowRect(hwnd, &r);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    static POINT ScreenPoint(HWND hwnd, POINT client) {
        ClientToScreen(hwnd, &client);
        return client;
    }
    static std::wstring TextOf(HWND hwnd) {
        wchar_t buffer[1024] = {};
        GetWindowTextW(hwnd, buffer, 1024);
        return buffer;
    }
    static std::wstring ItemText(HWND dialog, int id) { return TextOf(GetDlgItem(dialog, id)); }
    // The window as it is drawn now, in the build folder, for looking at.
    static void SaveScreenshot(HWND hwnd, const char* fileName) {
        UpdateWindow(hwnd);
        const auto build =
            std::filesystem::canonical("/proc/self/exe").parent_path().parent_path().parent_path();
        std::string error;
        EXPECT_TRUE(platform::display::SaveWindowPng(hwnd, (build / fileName).string(), &error)) << error;
    }

private:
    static LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_NCCREATE) {
            SetWindowLongPtrW(
                hwnd, GWLP_USERDATA,
                reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
        }
        auto* user = reinterpret_cast<ScriptedUser*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        if (message == WM_ENTERIDLE && user != nullptr) {
            user->Idle(reinterpret_cast<HWND>(lParam));
            return 0;
        }
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }

    void Idle(HWND dialog) {
        if (m_next < m_steps.size()) {
            m_steps[m_next++](dialog);
        } else {
            ADD_FAILURE() << "the dialog is still open after the last step";
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        }
        // The loop wakes for the next step even when this one gave it nothing to do.
        PostMessageW(dialog, WM_NULL, 0, 0);
    }

    HWND m_owner = nullptr;
    std::vector<Step> m_steps;
    size_t m_next = 0;
};

} // namespace controlstest
