#pragma once
// CEndSignals: the signals that ask a program to end (SIGTERM from a logout or kill, SIGINT from a
// terminal, SIGHUP from a terminal that went) end it the way a close from the window manager does:
// the window is posted WM_CLOSE, so that the program saves its layout and settings and stops a
// running search as it would for the user's own close. The handler only writes a byte into a pipe;
// a thread of this object's reads it and posts the message, since nothing else may be done in a
// handler. A second signal, once the first was taken, ends the program at once (a close that hangs
// can still be ended).
//
// One object at a time, made and destroyed on the window's thread; the signals' earlier handlers
// come back when it goes.

#include "platform/base/WinTypes.h"

#include <array>
#include <csignal>
#include <thread>

class CEndSignals {
public:
    explicit CEndSignals(HWND hWnd);
    ~CEndSignals();
    CEndSignals(const CEndSignals&) = delete;
    CEndSignals& operator=(const CEndSignals&) = delete;

    static constexpr std::array<int, 3> kSignals = {SIGTERM, SIGINT, SIGHUP};

private:
    void Watch(HWND hWnd);

    std::array<struct sigaction, kSignals.size()> m_previous{};
    std::thread m_watcher;
};
