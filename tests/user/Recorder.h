#pragma once
// A window class whose procedure writes down the messages it gets, for tests that check what
// arrives in which order. One recorder exists at a time; its windows belong to it.

#include "platform/gdi/Gdi.h"
#include "platform/user/User.h"

#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

namespace usertest {

using Entry = std::pair<HWND, UINT>;

class Recorder {
public:
    // What the procedure does with one message instead of passing it to DefWindowProcW.
    using Handler = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;

    // Records only the watched messages, so that a test lists just what it is about.
    explicit Recorder(std::set<UINT> watched) : m_watched(std::move(watched)) {
        s_current = this;
        WNDCLASSW wc{};
        wc.lpfnWndProc = &Recorder::Proc;
        wc.lpszClassName = kClassName;
        wc.cbWndExtra = 2 * sizeof(LONG_PTR);
        RegisterClassW(&wc); // a second recorder finds it registered already
        wc.style = CS_DBLCLKS;
        wc.lpszClassName = kDoubleClickClassName;
        RegisterClassW(&wc);
    }
    ~Recorder() {
        // Windows left over are destroyed while the recorder can still answer them.
        for (HWND h : m_created) {
            if (IsWindow(h)) {
                DestroyWindow(h);
            }
        }
        s_current = nullptr;
    }

    static constexpr const wchar_t* kClassName = L"RecorderWindow";
    // The same procedure, for windows that get client double clicks.
    static constexpr const wchar_t* kDoubleClickClassName = L"RecorderDoubleClickWindow";

    void On(UINT message, Handler handler) {
        std::lock_guard lock(m_mutex);
        m_handlers[message] = std::move(handler);
    }

    // Paints the whole client area of each window in the colour `colorOf` gives for it.
    void FillOnPaint(std::function<COLORREF(HWND)> colorOf) {
        On(WM_PAINT, [colorOf = std::move(colorOf)](HWND hwnd, UINT, WPARAM, LPARAM) -> LRESULT {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd, &ps);
            HBRUSH brush = CreateSolidBrush(colorOf(hwnd));
            RECT client;
            GetClientRect(hwnd, &client);
            FillRect(dc, &client, brush);
            DeleteObject(brush);
            EndPaint(hwnd, &ps);
            return 0;
        });
    }

    std::vector<Entry> Take() {
        std::lock_guard lock(m_mutex);
        return std::exchange(m_entries, {});
    }

    HWND Create(DWORD style = WS_OVERLAPPEDWINDOW, HWND parent = nullptr, int id = 0, LPCWSTR title = L"",
                LPCWSTR className = kClassName) {
        HWND h = CreateWindowExW(0, className, title, style, 10, 20, 300, 200, parent,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
        if (h != nullptr) {
            std::lock_guard lock(m_mutex);
            m_created.push_back(h);
        }
        return h;
    }

private:
    static LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        Recorder* self = s_current;
        Handler handler;
        {
            std::lock_guard lock(self->m_mutex);
            if (self->m_watched.contains(message)) {
                self->m_entries.emplace_back(hwnd, message);
            }
            if (const auto it = self->m_handlers.find(message); it != self->m_handlers.end()) {
                handler = it->second;
            }
        }
        return handler ? handler(hwnd, message, wParam, lParam)
                       : DefWindowProcW(hwnd, message, wParam, lParam);
    }

    static inline Recorder* s_current = nullptr;

    std::mutex m_mutex;
    std::set<UINT> m_watched;
    std::vector<Entry> m_entries;
    std::map<UINT, Handler> m_handlers;
    std::vector<HWND> m_created;
};

} // namespace usertest
