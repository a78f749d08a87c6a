/*
 * Runs a thread's message loop: while the queue is empty Run calls OnIdle with a rising count,
 * then PumpMessage takes messages until the queue is empty again, and one that IsIdleMessage
 * accepts restarts the count. A message passes PreTranslateMessage before it is translated and
 * dispatched. Run records the object as the thread's current one, which AfxGetThread reads, and
 * WM_QUIT's code comes back through ExitInstance.
 */
#include "platform/afx/WinThread.h"

#include "platform/afx/AfxWin.h"
#include "platform/afx/ThreadState.h"
#include "platform/kernel/Thread.h"
#include "platform/user/WindowApi.h"

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)

BOOL CWinThread::InitInstance() {
    return FALSE;
}

int CWinThread::Run() {
    auto& state = platform::afx::CurrentThreadState();
    // Saved and put back at the end, so a Run nested inside another leaves the outer thread object
    // current.
    CWinThread* const pPrevious = state.pCurrentThread;
    state.pCurrentThread = this;
    BOOL bIdle = TRUE;
    LONG lIdleCount = 0;
    int nResult = 0;
    for (;;) {
        // Peeking leaves the message in the queue for PumpMessage, so idle work stops as soon as
        // there is input.
        while (bIdle && !PeekMessageW(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!OnIdle(lIdleCount++)) {
                bIdle = FALSE;
            }
        }
        bool quit = false;
        do {
            if (!PumpMessage()) {
                quit = true;
                break;
            }
            if (IsIdleMessage(&m_msgCur)) {
                bIdle = TRUE;
                lIdleCount = 0;
            }
        } while (PeekMessageW(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE));
        if (quit) {
            nResult = ExitInstance();
            break;
        }
    }
    state.pCurrentThread = pPrevious;
    return nResult;
}

BOOL CWinThread::PumpMessage() {
    // 0 is WM_QUIT, whose wParam is the exit code; -1, a failure, ends the loop as well.
    if (GetMessageW(&m_msgCur, nullptr, 0, 0) <= 0) {
        m_nExitCode = static_cast<int>(m_msgCur.wParam);
        return FALSE;
    }
    // WM_KICKIDLE only wakes the loop: it goes to no window, yet IsIdleMessage accepts it, so idle
    // work restarts.
    if (m_msgCur.message != WM_KICKIDLE && !PreTranslateMessage(&m_msgCur)) {
        TranslateMessage(&m_msgCur);
        DispatchMessageW(&m_msgCur);
    }
    return TRUE;
}

namespace {

BOOL IsOwnedBy(HWND hWnd, HWND hWndOwner) {
    for (HWND hOwner = ::GetWindow(hWnd, GW_OWNER); hOwner != nullptr;
         hOwner = ::GetWindow(hOwner, GW_OWNER)) {
        if (hOwner == hWndOwner) {
            return TRUE;
        }
    }
    return FALSE;
}

// Floating frames are top-level windows the main window owns; the bars they hold need their idle
// update as much as the docked ones. Each window passes the message on to what it holds.
void SendIdleUpdateToOwnedWindows(HWND hWndMain) {
    ::EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            if (::IsWindowVisible(hWnd) && IsOwnedBy(hWnd, reinterpret_cast<HWND>(lParam))) {
                ::SendMessageW(hWnd, WM_IDLEUPDATECMDUI, TRUE, 0);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(hWndMain));
}

} // namespace

BOOL CWinThread::OnIdle(LONG lCount) {
    if (lCount <= 0) {
        CWnd* pMainWnd = m_pMainWnd;
        if (pMainWnd != nullptr && pMainWnd->m_hWnd != nullptr && pMainWnd->IsWindowVisible()) {
            AfxCallWndProc(pMainWnd, pMainWnd->m_hWnd, WM_IDLEUPDATECMDUI, TRUE, 0);
            pMainWnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
            SendIdleUpdateToOwnedWindows(pMainWnd->m_hWnd);
        }
    } else if (platform::afx::CurrentThreadState().tempMapLock == 0) {
        // Taking and releasing the lock is what frees the temporaries; a lock already held means a
        // caller may still use them, so they stay.
        AfxLockTempMaps();
        AfxUnlockTempMaps();
    }
    // FALSE for every count from 0 up: an override must ask for more if Run is to reach count 1.
    return lCount < 0;
}

BOOL CWinThread::IsIdleMessage(MSG* pMsg) {
    // A mouse that moves nowhere, painting and the caret's blink change nothing a user-interface
    // item shows.
    if (pMsg->message == WM_MOUSEMOVE || pMsg->message == platform::afx::kNcMouseMove) {
        // m_nMsgLast changes only with mouse moves. Two WM_MOUSEMOVE in a row at (10, 5) answer
        // TRUE, then FALSE; a non-client move at that point answers TRUE again.
        if (m_ptCursorLast.x == pMsg->pt.x && m_ptCursorLast.y == pMsg->pt.y && m_nMsgLast == pMsg->message) {
            return FALSE;
        }
        m_ptCursorLast = pMsg->pt;
        m_nMsgLast = pMsg->message;
        return TRUE;
    }
    return pMsg->message != WM_PAINT && pMsg->message != platform::afx::kSysTimer;
}

BOOL CWinThread::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->hwnd == nullptr && DispatchThreadMessageEx(pMsg)) {
        return TRUE;
    }
    CWnd* pMainWnd = GetMainWnd();
    HWND hWndMain = pMainWnd != nullptr ? pMainWnd->m_hWnd : nullptr;
    if (CWnd::WalkPreTranslateTree(hWndMain, pMsg)) {
        return TRUE;
    }
    // A modeless window outside the main window still gets the main window's accelerators.
    if (pMainWnd != nullptr && pMsg->hwnd != nullptr) {
        CWnd* pWnd = CWnd::FromHandle(pMsg->hwnd);
        if (pWnd->GetTopLevelParent() != pMainWnd) {
            return pMainWnd->PreTranslateMessage(pMsg);
        }
    }
    return FALSE;
}

BOOL CWinThread::DispatchThreadMessageEx(MSG* pMsg) {
    const AFX_MSGMAP_ENTRY* pEntry = FindMessageEntry(pMsg->message);
    if (pEntry == nullptr) {
        return FALSE;
    }
    platform::afx::MsgCall call{0, pMsg->wParam, pMsg->lParam, nullptr, 0};
    return pEntry->pfn(this, call);
}

int CWinThread::ExitInstance() {
    return m_nExitCode;
}

LRESULT CWinThread::ProcessWndProcException(const CException& e, const MSG* pMsg) {
    // CUserException means the user has already been told, so no second box appears.
    if (dynamic_cast<const CUserException*>(&e) == nullptr) {
        CString text;
        // The buffer must be released on both paths before text is used again; 0 discards whatever
        // a failed call left in it.
        if (!e.GetErrorMessage(text.GetBuffer(1024), 1024)) {
            text.ReleaseBuffer(0);
            text = L"An unexpected error occurred.";
        } else {
            text.ReleaseBuffer();
        }
        AfxMessageBox(text, MB_ICONEXCLAMATION);
    }
    // A window whose creation failed must not come into being.
    return pMsg->message == WM_CREATE ? -1 : 0;
}

CWnd* CWinThread::GetMainWnd() {
    return m_pMainWnd;
}
