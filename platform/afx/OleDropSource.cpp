/*
 * Decides when a press becomes a drag and when a running drag drops or is given up. Both decisions
 * use the button masks in the object, which must be set beforehand, as must m_rectStartDrag for
 * OnBeginDrag.
 */
#include "platform/afx/OleDropSource.h"

#include "platform/afx/DragLoop.h"
#include "platform/afx/Wnd.h"
#include "platform/kernel/Clock.h"
#include "platform/user/Capture.h"
#include "platform/user/MessageApi.h"

namespace {

constexpr UINT_PTR kDragDelayTimer = 0xD7A6;

} // namespace

SCODE COleDropSource::QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState) {
    // Tested before the release, so cancelling wins when both happen at once.
    if (bEscapePressed || (dwKeyState & m_dwButtonCancel) != 0) {
        return DRAGDROP_S_CANCEL;
    }
    if ((dwKeyState & m_dwButtonDrop) == 0) {
        return DRAGDROP_S_DROP;
    }
    return S_OK;
}

SCODE COleDropSource::GiveFeedback(DROPEFFECT) {
    return DRAGDROP_S_USEDEFAULTCURSORS;
}

BOOL COleDropSource::OnBeginDrag(CWnd* pWnd) {
    m_bDragStarted = FALSE;
    const HWND hWnd = pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr;
    if (hWnd == nullptr) {
        return FALSE;
    }
    SetCapture(hWnd);
    const ULONGLONG deadline = GetTickCount64() + kDragDelay;
    SetTimer(hWnd, kDragDelayTimer, kDragDelay, nullptr);
    bool bGivenUp = false;
    MSG msg;
    while (!m_bDragStarted && !bGivenUp && platform::afx::NextDragInput(hWnd, msg)) {
        if (msg.message == WM_TIMER && msg.hwnd == hWnd && msg.wParam == kDragDelayTimer) {
            // The timer repeats, so a tick before the deadline merely waits for the next one.
            m_bDragStarted = GetTickCount64() >= deadline;
        } else if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) {
            bGivenUp =
                (LOWORD(msg.wParam) & m_dwButtonDrop) == 0 || (LOWORD(msg.wParam) & m_dwButtonCancel) != 0;
            // msg.pt is in screen coordinates like the rectangle; the position in a mouse move's
            // lParam is relative to the window.
            m_bDragStarted = !bGivenUp && !m_rectStartDrag.PtInRect(msg.pt);
        } else if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
            bGivenUp = msg.wParam == VK_ESCAPE;
        }
    }
    KillTimer(hWnd, kDragDelayTimer);
    // On success the capture stays with hWnd. Otherwise it is released only if hWnd still has it,
    // so another window's capture is left alone.
    if (!m_bDragStarted && GetCapture() == hWnd) {
        ReleaseCapture();
    }
    return m_bDragStarted;
}
