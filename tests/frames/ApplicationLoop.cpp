/*
 * Polls the queue instead of waiting on it, and takes the quit out without dispatching it.
 */
#include "tests/frames/ApplicationLoop.h"

#include "platform/user/MessageApi.h"

namespace framestest {

void RunToQuit() {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE) && msg.message != WM_QUIT) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

} // namespace framestest
