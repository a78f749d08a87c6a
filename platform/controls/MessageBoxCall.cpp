/*
 * Sends each MessageBoxW call to one process-wide answerer, which is swapped and read under a
 * single mutex.
 */
#include "platform/controls/MessageBoxCall.h"

#include <mutex>
#include <utility>

namespace {

std::mutex g_mutex;
platform::controls::MessageBoxAnswerer g_answerer;

} // namespace

namespace platform::controls {

MessageBoxAnswerer SetMessageBoxAnswerer(MessageBoxAnswerer answerer) {
    std::lock_guard lock(g_mutex);
    return std::exchange(g_answerer, std::move(answerer));
}

} // namespace platform::controls

int MessageBoxW(HWND hWnd, LPCWSTR lpText, LPCWSTR lpCaption, UINT uType) {
    platform::controls::MessageBoxAnswerer answerer;
    {
        std::lock_guard lock(g_mutex);
        // Copied so the call runs outside the lock; the answerer may then show another box itself.
        answerer = g_answerer;
    }
    return answerer ? answerer(hWnd, lpText, lpCaption, uType) : 0;
}
