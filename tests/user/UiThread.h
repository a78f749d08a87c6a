#pragma once
// A second user-interface thread for cross-thread tests: it makes a window of the recorder's
// class, then runs the body (by default a message loop until WM_QUIT).

#include "tests/user/Recorder.h"

#include "platform/kernel/Event.h"
#include "platform/kernel/Handles.h"
#include "platform/kernel/Thread.h"
#include "platform/kernel/Wait.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace usertest {

// Safety net for waits that should end at once; no test relies on it for timing.
constexpr DWORD kPatience = 10000;

inline void PumpUntilQuit() {
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        DispatchMessageW(&msg);
    }
}

class UiThread {
public:
    explicit UiThread(Recorder& recorder, std::function<void()> body = PumpUntilQuit) {
        HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        m_thread = std::thread([&recorder, body = std::move(body), ready, this] {
            m_id = GetCurrentThreadId();
            m_hwnd = recorder.Create();
            SetEvent(ready);
            body();
        });
        EXPECT_EQ(WaitForSingleObject(ready, kPatience), WAIT_OBJECT_0);
        CloseHandle(ready);
    }
    ~UiThread() { Stop(); }

    // Asks the message loop to end and waits for the thread.
    void Stop() {
        if (m_thread.joinable()) {
            PostThreadMessageW(m_id, WM_QUIT, 0, 0);
            m_thread.join();
        }
    }

    HWND Window() const { return m_hwnd; }
    DWORD Id() const { return m_id; }

private:
    std::thread m_thread;
    DWORD m_id = 0;
    HWND m_hwnd = nullptr;
};

// Spins until a message from another thread waits in the calling thread's queue, without
// handling it.
inline bool WaitUntilSentMessageQueued() {
    for (int i = 0; i < 10'000'000; ++i) {
        if ((HIWORD(GetQueueStatus(QS_SENDMESSAGE)) & QS_SENDMESSAGE) != 0) {
            return true;
        }
        SwitchToThread();
    }
    return false;
}

} // namespace usertest
