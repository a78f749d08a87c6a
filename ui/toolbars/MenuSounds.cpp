/*
 * Plays system sound aliases from a worker thread driven by one atomic word. PlayMenuSound writes
 * the word and takes the lock only when no thread has been started; the thread swaps each sound
 * request for NONE and plays it. EndMenuSoundThread writes END, waits for the thread and puts the
 * word back to NOTSTARTED, which lets a later request start another thread.
 */
#include "ui/toolbars/MenuSounds.h"

#include "platform/kernel/Handles.h"
#include "platform/kernel/Thread.h"
#include "platform/kernel/Wait.h"
#include "platform/user/Sound.h"

#include <atomic>
#include <mutex>

namespace {

std::atomic<int> g_nRequest{QXV_MENUSOUND_NOTSTARTED};
// Guards the start and the end of the thread and its handle.
std::mutex g_startLock;
HANDLE g_hThread = nullptr;

constexpr DWORD kPollMs = 5;
constexpr DWORD kPlayFlags = SND_ALIAS | SND_NOWAIT | SND_NODEFAULT;

void StartThread(int nSound) {
    std::lock_guard lock(g_startLock);
    if (g_nRequest.load() != QXV_MENUSOUND_NOTSTARTED) {
        g_nRequest = nSound;
        return;
    }
    HANDLE hThread = CreateThread(nullptr, 0, MenuSoundThread, nullptr, 0, nullptr);
    if (hThread == nullptr || hThread == INVALID_HANDLE_VALUE)
        return;
    g_hThread = hThread;
    g_nRequest = nSound;
}

} // namespace

void PlayMenuSound(int nSound) {
    if (g_nRequest.load() != QXV_MENUSOUND_NOTSTARTED) {
        g_nRequest = nSound;
        return;
    }
    if (nSound != QXV_MENUSOUND_END)
        StartThread(nSound);
}

DWORD MenuSoundThread(LPVOID) {
    for (;;) {
        // Taking the request and clearing the word is one step, so a request made while a sound
        // plays is heard next rather than cleared unheard.
        int nRequest = g_nRequest.load();
        // A thread that runs before StartThread has stored the first request sees NOTSTARTED here,
        // leaves it in place and looks again after the sleep.
        while (nRequest != QXV_MENUSOUND_END && nRequest != QXV_MENUSOUND_NOTSTARTED &&
               !g_nRequest.compare_exchange_weak(nRequest, QXV_MENUSOUND_NONE)) {
        }
        if (nRequest == QXV_MENUSOUND_END)
            break;
        if (nRequest == QXV_MENUSOUND_COMMAND)
            PlaySoundW(L"MenuCommand", nullptr, kPlayFlags);
        else if (nRequest == QXV_MENUSOUND_POPUP)
            PlaySoundW(L"MenuPopup", nullptr, kPlayFlags);
        Sleep(kPollMs);
    }
    PlaySoundW(nullptr, nullptr, SND_PURGE);
    return 0;
}

void EndMenuSoundThread() {
    std::lock_guard lock(g_startLock);
    if (g_hThread == nullptr)
        return;
    g_nRequest = QXV_MENUSOUND_END;
    WaitForSingleObject(g_hThread, INFINITE);
    CloseHandle(g_hThread);
    g_hThread = nullptr;
    // Reset only after the wait: done earlier, it could overwrite END before the thread read it,
    // and the wait would not return.
    g_nRequest = QXV_MENUSOUND_NOTSTARTED;
}
