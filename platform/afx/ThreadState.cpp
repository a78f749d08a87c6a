#include "platform/afx/ThreadState.h"

#include "platform/afx/Wnd.h"

namespace platform::afx {

ThreadState::ThreadState() = default;

ThreadState::~ThreadState() {
    // A temporary object only borrows its window.
    for (auto& [hWnd, pWnd] : temporaryWindows) {
        pWnd->m_hWnd = nullptr;
    }
}

ThreadState& CurrentThreadState() {
    thread_local ThreadState state;
    return state;
}

} // namespace platform::afx
