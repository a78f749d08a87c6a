#include "platform/user/EndSignals.h"

#include "platform/user/MessageApi.h"
#include "platform/user/WinUser.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace {

// The pipe's ends; the write end is what the handler knows.
int g_read = -1;
int g_write = -1;

// Zero asks the watcher to end; a signal's number asks for the close.
void WriteByte(int fd, unsigned char byte) {
    while (write(fd, &byte, 1) < 0 && errno == EINTR) {
    }
}

void OnEndSignal(int signal) {
    const int saved = errno;
    WriteByte(g_write, static_cast<unsigned char>(signal));
    errno = saved;
}

} // namespace

CEndSignals::CEndSignals(HWND hWnd) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return;
    g_read = ends[0];
    g_write = ends[1];
    m_watcher = std::thread([this, hWnd] { Watch(hWnd); });
    struct sigaction action {};
    action.sa_handler = OnEndSignal;
    sigemptyset(&action.sa_mask);
    // The first signal is taken; the next one finds the default action and ends the program.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        sigaction(kSignals[i], &action, &m_previous[i]);
}

CEndSignals::~CEndSignals() {
    if (!m_watcher.joinable())
        return;
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        sigaction(kSignals[i], &m_previous[i], nullptr);
    WriteByte(g_write, 0);
    m_watcher.join();
    close(g_read);
    close(g_write);
    g_read = g_write = -1;
}

void CEndSignals::Watch(HWND hWnd) {
    unsigned char byte = 0;
    for (;;) {
        const ssize_t got = read(g_read, &byte, 1);
        if (got < 0 && errno == EINTR)
            continue;
        if (got != 1 || byte == 0)
            return;
        PostMessageW(hWnd, WM_CLOSE, 0, 0);
    }
}
