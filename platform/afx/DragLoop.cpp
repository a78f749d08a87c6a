/*
 * Pumps the thread's messages during a drag and turns mouse and key input into calls on the source
 * and on the target under the cursor. Run asks the source first and calls Track only while the
 * answer is S_OK; a drop goes to Drop, and both endings pass through Leave. The window under the
 * drag, the entered flag and the last effect form one state that Track, Leave and Drop must keep
 * consistent, so that an entered target hears either a leave or a drop.
 */
#include "platform/afx/DragLoop.h"

#include "platform/afx/DragCursors.h"
#include "platform/afx/OleDataSource.h"
#include "platform/afx/OleDropSource.h"
#include "platform/afx/OleDropTarget.h"
#include "platform/afx/Wnd.h"
#include "platform/user/Capture.h"
#include "platform/user/Cursor.h"
#include "platform/user/Keyboard.h"
#include "platform/user/MessageApi.h"
#include "platform/user/MouseApi.h"
#include "platform/user/WindowApi.h"

namespace platform::afx {
namespace {

// Masks Ctrl and Shift out of a mouse message's wParam; DragKeyState reads those from the keyboard
// instead.
constexpr DWORD kMouseButtons = MK_LBUTTON | MK_RBUTTON | MK_MBUTTON;
constexpr wchar_t kDragWindowClass[] = L"OrvaneDragLoop";

// Being per thread, the flag blocks a nested drag on the same thread without stopping drags on
// others.
thread_local bool t_dragging = false;

bool IsMouseInput(UINT message) {
    return message >= WM_MOUSEFIRST && message <= WM_MOUSELAST;
}

bool IsKeyInput(UINT message) {
    return message >= WM_KEYFIRST && message <= WM_KEYLAST;
}

LRESULT DragWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The loop may be waiting for input that goes elsewhere now: a message of its own wakes it to
    // see that the capture is gone.
    if (message == WM_CAPTURECHANGED) {
        // It has to be posted: GetMessageW handles sent messages internally without returning to
        // the loop.
        PostMessageW(hWnd, WM_NULL, 0, 0);
    }
    return DefWindowProcW(hWnd, message, wParam, lParam);
}

HWND CreateDragWindow() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &DragWindowProc;
    wc.lpszClassName = kDragWindowClass;
    // Later drags find the class registered; whatever this call then wrote into wc is not used.
    if (!GetClassInfoW(nullptr, kDragWindowClass, &wc)) {
        RegisterClassW(&wc);
    }
    return CreateWindowExW(0, kDragWindowClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr,
                           nullptr);
}

// The window under the point with a registered target, itself or its nearest ancestor.
HWND TargetWindowAt(POINT point) {
    for (HWND hWnd = WindowFromPoint(point); hWnd != nullptr; hWnd = GetParent(hWnd)) {
        if (COleDropTarget::FromWindow(hWnd) != nullptr) {
            return hWnd;
        }
    }
    return nullptr;
}

// The point is taken by value, so the caller's screen coordinates survive the conversion.
CPoint ClientPoint(HWND hWnd, POINT screen) {
    ScreenToClient(hWnd, &screen);
    return CPoint(screen);
}

} // namespace

DWORD HeldMouseButtons() {
    DWORD buttons = 0;
    if (const MSG* pMsg = CWnd::GetCurrentMessage(); IsMouseInput(pMsg->message)) {
        // Only mouse messages carry button flags in wParam. A left button with Ctrl is 0x0009,
        // which the mask reduces to MK_LBUTTON, 0x0001.
        buttons = LOWORD(pMsg->wParam) & kMouseButtons;
    }
    const struct {
        int vk;
        DWORD flag;
    } keys[] = {{VK_LBUTTON, MK_LBUTTON}, {VK_RBUTTON, MK_RBUTTON}, {VK_MBUTTON, MK_MBUTTON}};
    for (const auto& key : keys) {
        // The high bit means down now; the other bits say nothing about that and are dropped.
        if ((GetAsyncKeyState(key.vk) & 0x8000) != 0) {
            buttons |= key.flag;
        }
    }
    return buttons != 0 ? buttons : MK_LBUTTON;
}

DWORD DragKeyState(DWORD buttons) {
    const struct {
        int vk;
        DWORD flag;
    } keys[] = {{VK_CONTROL, MK_CONTROL}, {VK_SHIFT, MK_SHIFT}, {VK_MENU, MK_ALT}};
    DWORD state = buttons & kMouseButtons;
    for (const auto& key : keys) {
        // GetKeyState follows the messages this thread has retrieved, so the modifiers match the
        // input being handled; a negative value means down.
        if (GetKeyState(key.vk) < 0) {
            state |= key.flag;
        }
    }
    return state;
}

bool NextDragInput(HWND capture, MSG& msg) {
    // Tested on every turn, since a message dispatched below may have moved the capture.
    while (GetCapture() == capture) {
        if (GetMessageW(&msg, nullptr, 0, 0) <= 0) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return false;
        }
        // A message sent to this thread while it waited may have taken the capture: what came
        // then is no longer the drag's.
        const bool bOurs = GetCapture() == capture;
        // These are returned undispatched, so no window reacts to the mouse or keyboard while they
        // steer the drag.
        if (bOurs && (IsMouseInput(msg.message) || IsKeyInput(msg.message) || msg.hwnd == capture)) {
            return true;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return false;
}

DragLoop::DragLoop() {
    // In a nested loop m_hWnd stays null, so Run answers DROPEFFECT_NONE and the destructor leaves
    // the outer drag's flag set. A failed window creation leaves the flag clear for a later try.
    if (!t_dragging) {
        m_hWnd = CreateDragWindow();
        t_dragging = m_hWnd != nullptr;
    }
}

DragLoop::~DragLoop() {
    if (m_hWnd == nullptr) {
        return;
    }
    // Released before the purge below, because losing the capture posts one more WM_NULL to this
    // window.
    if (GetCapture() == m_hWnd) {
        ReleaseCapture();
    }
    // The wake-ups the capture's end posted are for a loop that has ended.
    MSG msg;
    while (PeekMessageW(&msg, m_hWnd, WM_NULL, WM_NULL, PM_REMOVE)) {
    }
    DestroyWindow(m_hWnd);
    t_dragging = false;
}

DROPEFFECT DragLoop::Run(COleDataSource& data, DROPEFFECT allowed, COleDropSource& source, POINT point,
                         DWORD buttons) {
    if (m_hWnd == nullptr) {
        return DROPEFFECT_NONE;
    }
    if (GetCapture() != m_hWnd) {
        SetCapture(m_hWnd);
    }
    m_dataObject.Attach(&data);
    m_pSource = &source;
    m_allowed = allowed;
    // The source is asked before any input arrives, so it can end the drag before a target has
    // heard of it.
    SCODE sc = source.QueryContinueDrag(FALSE, DragKeyState(buttons));
    if (sc == S_OK) {
        Track(point, DragKeyState(buttons));
    }
    MSG msg;
    while (sc == S_OK) {
        if (!NextDragInput(m_hWnd, msg)) {
            sc = DRAGDROP_S_CANCEL;
            break;
        }
        if (IsMouseInput(msg.message)) {
            // Key messages keep the last buttons and point, so pressing Ctrl without moving tracks
            // the same spot again with a new key state.
            buttons = LOWORD(msg.wParam) & kMouseButtons;
            point = msg.pt;
        } else if (!IsKeyInput(msg.message)) {
            continue;
        }
        // Escape pressed with Alt held arrives as WM_SYSKEYDOWN.
        const bool bEscape =
            (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) && msg.wParam == VK_ESCAPE;
        const DWORD keyState = DragKeyState(buttons);
        sc = source.QueryContinueDrag(bEscape, keyState);
        if (sc == S_OK) {
            Track(point, keyState);
        }
    }
    // Drop must come before Leave, which clears the target and effect it needs. If Drop hands
    // nothing over, m_bEntered stays set and Leave tells the target.
    const DROPEFFECT result = sc == DRAGDROP_S_DROP ? Drop(point) : DROPEFFECT_NONE;
    Leave();
    m_dataObject.Release();
    if (GetCapture() == m_hWnd) {
        ReleaseCapture();
    }
    return result;
}

void DragLoop::Track(POINT point, DWORD keyState) {
    const HWND hWnd = TargetWindowAt(point);
    if (hWnd != m_hWndTarget) {
        // The old target hears its leave before the new one's enter, and the cleared m_bEntered
        // selects OnDragEnter below.
        Leave();
        m_hWndTarget = hWnd;
    }
    // Asked again each time: a target may go with its window while the drag runs.
    COleDropTarget* const pTarget = COleDropTarget::FromWindow(m_hWndTarget);
    if (pTarget == nullptr) {
        m_hWndTarget = nullptr;
        m_bEntered = false;
        m_effect = DROPEFFECT_NONE;
    } else {
        CWnd* const pWnd = CWnd::FromHandle(m_hWndTarget);
        const CPoint client = ClientPoint(m_hWndTarget, point);
        // The scroll bit passes although it is no effect to allow. If the target answers copy with
        // scroll (0x80000001) and only move (2) is allowed, 0x80000000 remains; Drop strips that
        // and drops nothing.
        m_effect = (!m_bEntered ? pTarget->OnDragEnter(pWnd, &m_dataObject, keyState, client)
                                : pTarget->OnDragOver(pWnd, &m_dataObject, keyState, client)) &
                   (m_allowed | DROPEFFECT_SCROLL);
        m_bEntered = true;
    }
    if (m_pSource->GiveFeedback(m_effect) == DRAGDROP_S_USEDEFAULTCURSORS) {
        SetCursor(DefaultDragCursor(m_effect));
    }
}

// Repeated calls send at most one OnDragLeave, as the first clears m_bEntered.
void DragLoop::Leave() {
    if (m_bEntered) {
        if (COleDropTarget* const pTarget = COleDropTarget::FromWindow(m_hWndTarget)) {
            pTarget->OnDragLeave(CWnd::FromHandle(m_hWndTarget));
        }
    }
    m_hWndTarget = nullptr;
    m_bEntered = false;
    m_effect = DROPEFFECT_NONE;
}

DROPEFFECT DragLoop::Drop(POINT point) {
    COleDropTarget* const pTarget = COleDropTarget::FromWindow(m_hWndTarget);
    const DROPEFFECT effect = m_effect & ~DROPEFFECT_SCROLL;
    if (pTarget == nullptr || effect == DROPEFFECT_NONE) {
        return DROPEFFECT_NONE;
    }
    CWnd* const pWnd = CWnd::FromHandle(m_hWndTarget);
    const CPoint client = ClientPoint(m_hWndTarget, point);
    // The target that takes the drop has no leave to hear.
    m_bEntered = false;
    DROPEFFECT taken = pTarget->OnDropEx(pWnd, &m_dataObject, effect, m_allowed, client);
    // -1 from OnDropEx means it did not handle the drop; OnDrop then answers only yes or no, and
    // yes counts as the proposed effect.
    if (taken == static_cast<DROPEFFECT>(-1)) {
        taken = pTarget->OnDrop(pWnd, &m_dataObject, effect, client) ? effect : DROPEFFECT_NONE;
    }
    // The target's own answer is masked too, so the source never gets an effect it did not allow.
    return taken & m_allowed;
}

} // namespace platform::afx
