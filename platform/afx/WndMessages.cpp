// CWnd's message handling: dispatch through the map, commands and notifications with their
// reflection to the child control, pre-translation, and the default handlers.

#include "platform/afx/Wnd.h"

#include "platform/afx/AfxWin.h"
#include "platform/afx/ThreadState.h"

// clang-format off
BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
    ON_WM_NCDESTROY()
    // A control gets the first say on these, through its reflection entries.
    ON_WM_CTLCOLOR()
    ON_WM_DRAWITEM()
    ON_WM_MEASUREITEM()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
END_MESSAGE_MAP()
// clang-format on

namespace {

// Asks a command's update handler whether the command is enabled right now.
class CTestCmdUI : public CCmdUI {
public:
    void Enable(BOOL bOn) override {
        m_bEnabled = bOn;
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int) override {}
    void SetRadio(BOOL) override {}
    void SetText(LPCTSTR) override {}

    BOOL m_bEnabled = TRUE;
};

bool IsCtlColor(UINT message) {
    // WM_CTLCOLORSTATIC comes last, after the scroll bar's.
    return message >= platform::afx::kCtlColorMsgBox && message <= WM_CTLCOLORSTATIC;
}

} // namespace

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT lResult = 0;
    if (!OnWndMsg(message, wParam, lParam, &lResult)) {
        lResult = DefWindowProc(message, wParam, lParam);
    }
    return lResult;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    LRESULT lResult = 0;
    // While the application waits, no window's own cursor replaces the wait cursor.
    if (CWinApp* pApp = AfxGetApp();
        message == WM_SETCURSOR && pApp != nullptr && pApp->m_nWaitCursorCount > 0) {
        pApp->RestoreWaitCursor();
        lResult = TRUE;
    } else if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam)) {
            return FALSE;
        }
        lResult = 1;
    } else if (message == WM_NOTIFY) {
        const auto* pNMHDR = reinterpret_cast<const NMHDR*>(lParam);
        if (pNMHDR == nullptr || pNMHDR->hwndFrom == nullptr || !OnNotify(wParam, lParam, &lResult)) {
            return FALSE;
        }
    } else {
        // Every control-colour message, sent or reflected, shares the one WM_CTLCOLOR entry of its
        // kind, told apart by nID.
        const UINT reflectBase = message >= WM_REFLECT_BASE ? WM_REFLECT_BASE : 0;
        const bool ctlColor = IsCtlColor(message - reflectBase);
        const AFX_MSGMAP_ENTRY* pEntry =
            FindMessageEntry(ctlColor ? reflectBase + platform::afx::kCtlColor : message);
        if (pEntry == nullptr) {
            return FALSE;
        }
        platform::afx::MsgCall call{ctlColor ? message - reflectBase - platform::afx::kCtlColorMsgBox : 0,
                                    wParam, lParam, nullptr, 0};
        if (!pEntry->pfn(this, call)) {
            return FALSE;
        }
        lResult = call.result;
    }
    if (pResult != nullptr) {
        *pResult = lResult;
    }
    return TRUE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (m_pfnSuper != nullptr) {
        return CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
    }
    return DefWindowProcW(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default() {
    const MSG& msg = platform::afx::CurrentThreadState().lastSentMsg;
    return DefWindowProc(msg.message, msg.wParam, msg.lParam);
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT nID = LOWORD(wParam);
    HWND hWndCtrl = reinterpret_cast<HWND>(lParam);
    UINT nCode = HIWORD(wParam);
    if (hWndCtrl == nullptr) {
        // A menu or accelerator command: one whose update handler disables it right now is
        // swallowed, since the item may have changed state after the user chose it.
        if (nID == 0) {
            return FALSE;
        }
        CTestCmdUI state;
        state.m_nID = nID;
        OnCmdMsg(nID, static_cast<int>(CN_UPDATE_COMMAND_UI), &state, nullptr);
        if (!state.m_bEnabled) {
            return TRUE;
        }
        nCode = CN_COMMAND;
    } else {
        if (ReflectLastMsg(hWndCtrl)) {
            return TRUE;
        }
        if (nID == 0) {
            return FALSE;
        }
    }
    return OnCmdMsg(nID, static_cast<int>(nCode), nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) {
    auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    if (ReflectLastMsg(pNMHDR->hwndFrom, pResult)) {
        return TRUE;
    }
    AFX_NOTIFY notify{pResult, pNMHDR};
    return OnCmdMsg(static_cast<UINT>(pNMHDR->idFrom),
                    static_cast<int>(MAKELONG(LOWORD(pNMHDR->code), WM_NOTIFY)), &notify, nullptr);
}

BOOL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult) {
    CWnd* pWnd = FromHandlePermanent(hWndChild);
    if (pWnd == nullptr) {
        return FALSE;
    }
    const MSG& msg = platform::afx::CurrentThreadState().lastSentMsg;
    return pWnd->OnChildNotify(msg.message, msg.wParam, msg.lParam, pResult);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    switch (message) {
    case WM_COMMAND:
        // Only this object's own map: a frame would otherwise route the reflection on.
        if (CCmdTarget::OnCmdMsg(0, static_cast<int>(MAKELONG(HIWORD(wParam), WM_REFLECT_BASE + WM_COMMAND)),
                                 nullptr, nullptr)) {
            if (pResult != nullptr) {
                *pResult = 1;
            }
            return TRUE;
        }
        return FALSE;
    case WM_NOTIFY: {
        LRESULT ignored = 0;
        auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
        AFX_NOTIFY notify{pResult != nullptr ? pResult : &ignored, pNMHDR};
        return CCmdTarget::OnCmdMsg(
            0, static_cast<int>(MAKELONG(LOWORD(pNMHDR->code), WM_REFLECT_BASE + WM_NOTIFY)), &notify,
            nullptr);
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
        return CWnd::OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, pResult);
    default:
        return IsCtlColor(message) && CWnd::OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, pResult);
    }
}

BOOL CWnd::PreTranslateMessage(MSG*) {
    return FALSE;
}

BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg) {
    for (HWND hWnd = pMsg->hwnd; hWnd != nullptr; hWnd = ::GetParent(hWnd)) {
        CWnd* pWnd = FromHandlePermanent(hWnd);
        if (pWnd != nullptr && pWnd->PreTranslateMessage(pMsg)) {
            return TRUE;
        }
        if (hWnd == hWndStop) {
            break;
        }
    }
    return FALSE;
}

INT_PTR CWnd::OnToolHitTest(CPoint point, TOOLINFO* pTI) const {
    // The visible child under the point, by window rectangles; static texts without an id of
    // their own have no tip.
    ClientToScreen(&point);
    HWND hWndChild = nullptr;
    for (HWND h = ::GetWindow(m_hWnd, GW_CHILD); h != nullptr && hWndChild == nullptr;
         h = ::GetWindow(h, GW_HWNDNEXT)) {
        const int id = ::GetDlgCtrlID(h);
        RECT rect;
        if (id != -1 && id != 0xFFFF && ::IsWindowVisible(h) && ::GetWindowRect(h, &rect) &&
            ::PtInRect(&rect, point)) {
            hWndChild = h;
        }
    }
    if (hWndChild == nullptr) {
        return -1;
    }
    if (pTI != nullptr) {
        pTI->hwnd = m_hWnd;
        pTI->uId = reinterpret_cast<UINT_PTR>(hWndChild);
        pTI->uFlags |= TTF_IDISHWND;
        pTI->lpszText = LPSTR_TEXTCALLBACK;
    }
    return ::GetDlgCtrlID(hWndChild);
}

BOOL CWnd::IsFrameWnd() const {
    return FALSE;
}

void CWnd::OnNcDestroy() {
    if (CWinThread* pThread = AfxGetThread(); pThread != nullptr && pThread->m_pMainWnd == this) {
        // The thread's main window going ends the thread's message loop.
        PostQuitMessage(0);
        pThread->m_pMainWnd = nullptr;
    }
    const auto procBefore = GetWindowLongPtrW(m_hWnd, GWLP_WNDPROC);
    Default();
    if (m_pfnSuper != nullptr && GetWindowLongPtrW(m_hWnd, GWLP_WNDPROC) == procBefore) {
        SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    }
    Detach();
    PostNcDestroy();
}
