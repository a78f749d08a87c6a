#pragma once
// What the framework keeps per thread: the handle maps, the window being created, the message
// being handled and the thread's CWinThread. Windows belong to the thread that made them, so
// none of this is shared or locked.

#include "platform/user/WinUser.h"

#include <memory>
#include <unordered_map>

class CWnd;
class CWinThread;

namespace platform::afx {

struct ThreadState {
    ThreadState();
    ~ThreadState();
    ThreadState(const ThreadState&) = delete;
    ThreadState& operator=(const ThreadState&) = delete;

    std::unordered_map<HWND, CWnd*> permanentWindows;
    std::unordered_map<HWND, std::unique_ptr<CWnd>> temporaryWindows;
    int tempMapLock = 0;
    CWnd* pWndInit = nullptr; // claimed by the framework procedure at the window's first message
    MSG lastSentMsg{};
    CWinThread* pCurrentThread = nullptr;
};

ThreadState& CurrentThreadState();

} // namespace platform::afx
