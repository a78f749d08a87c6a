// CWnd as a dialog: its items, data exchange, the dialog-init data and the modal loop.

#include "platform/afx/AfxWin.h"
#include "platform/afx/DataExchange.h"
#include "platform/afx/ThreadState.h"
#include "platform/base/Exception.h"
#include "platform/base/TextCodec.h"

#include <utility>

// Gives a window its dialog side: access to child controls by id, data exchange, and dialogs made
// from a template. DoModalFromTemplate disables the owner and sets WF_CONTINUEMODAL, then calls
// CreateDlgFromTemplate, which leaves the object in the thread state's pWndInit for AfxDlgProc to
// claim at the first message. RunModalLoop then pumps messages until EndModalLoop clears the flag,
// and m_nModalResult carries the answer back. The flag has to be set before creation, because the
// dialog may end itself while it is still being made.
void CWnd::SetDlgItemText(int nID, LPCTSTR lpszString) {
    SetDlgItemTextW(m_hWnd, nID, lpszString);
}

int CWnd::GetDlgItemText(int nID, LPTSTR lpStr, int nMaxCount) const {
    return static_cast<int>(GetDlgItemTextW(m_hWnd, nID, lpStr, nMaxCount));
}

// Emptied first, so a missing control yields an empty string and 0 instead of the caller's old
// text.
int CWnd::GetDlgItemText(int nID, CString& rString) const {
    rString.Empty();
    if (HWND hWndItem = ::GetDlgItem(m_hWnd, nID)) {
        FromHandle(hWndItem)->GetWindowText(rString);
    }
    return rString.GetLength();
}

void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned) {
    ::SetDlgItemInt(m_hWnd, nID, nValue, bSigned);
}

UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const {
    return ::GetDlgItemInt(m_hWnd, nID, lpTrans, bSigned);
}

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck) {
    ::CheckDlgButton(m_hWnd, nIDButton, nCheck);
}

UINT CWnd::IsDlgButtonChecked(int nIDButton) const {
    return ::IsDlgButtonChecked(m_hWnd, nIDButton);
}

void CWnd::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton) {
    ::CheckRadioButton(m_hWnd, nIDFirstButton, nIDLastButton, nIDCheckButton);
}

// Looks at direct children only and returns the first match in sibling order, not the lowest id.
// Any nonzero state counts, the indeterminate one included.
int CWnd::GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) const {
    for (HWND h = GetWindow(m_hWnd, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
        const int id = ::GetDlgCtrlID(h);
        if (id >= nIDFirstButton && id <= nIDLastButton && SendMessageW(h, BM_GETCHECK, 0, 0) != 0) {
            return id;
        }
    }
    return 0;
}

LRESULT CWnd::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam) const {
    return SendDlgItemMessageW(m_hWnd, nID, message, wParam, lParam);
}

// A null pWndCtl is passed on as a null handle. The result may be a temporary object, so it must
// not be kept past the next idle time.
CWnd* CWnd::GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious) const {
    return FromHandle(::GetNextDlgTabItem(m_hWnd, pWndCtl != nullptr ? pWndCtl->m_hWnd : nullptr, bPrevious));
}

CWnd* CWnd::GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious) const {
    return FromHandle(
        ::GetNextDlgGroupItem(m_hWnd, pWndCtl != nullptr ? pWndCtl->m_hWnd : nullptr, bPrevious));
}

BOOL CWnd::IsDialogMessage(LPMSG lpMsg) {
    return IsDialogMessageW(m_hWnd, lpMsg);
}

BOOL CWnd::PreTranslateInput(LPMSG lpMsg) {
    const UINT message = lpMsg->message;
    // Other messages, such as WM_PAINT or WM_TIMER, skip the dialog manager and are reported as
    // not handled.
    const bool input = (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
                       (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST);
    return input && IsDialogMessage(lpMsg);
}

void CWnd::DoDataExchange(CDataExchange*) {}

BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
    CDataExchange dx(this, bSaveAndValidate);
    try {
        // Only CUserException means a failed validation; any other exception passes through to the
        // caller.
        DoDataExchange(&dx);
    } catch (const CUserException&) {
        // The user has been told, and the failing control has the focus.
        return FALSE;
    }
    return TRUE;
}

namespace {

// The old numbers list and combo boxes had when the dialog-init format was made.
constexpr WORD kOldListBoxAddString = 0x0401;
constexpr WORD kOldComboBoxAddString = 0x0403;

} // namespace

// Records of the control id, the message, the length of the data and the data (a narrow string),
// up to a record with control id 0.
BOOL CWnd::ExecuteDlgInit(LPCTSTR lpszResourceName) {
    const HINSTANCE hInst = AfxGetResourceHandle();
    const HRSRC hRes =
        lpszResourceName != nullptr ? FindResourceW(hInst, lpszResourceName, RT_DLGINIT) : nullptr;
    if (hRes == nullptr) {
        return TRUE;
    }
    const auto* data = static_cast<const BYTE*>(LockResource(LoadResource(hInst, hRes)));
    const size_t size = SizeofResource(hInst, hRes);
    // Low byte first, read bytewise so that records need no alignment: the bytes 03 04 give
    // 0x0403.
    const auto word = [data](size_t at) { return static_cast<WORD>(data[at] | (data[at + 1] << 8)); };
    size_t pos = 0;
    // Data that ends exactly after a record is accepted as well, even without the closing zero id.
    while (pos + 2 <= size && word(pos) != 0) {
        // A nonzero id promises the whole header: 2 bytes of id, 2 of message and 4 of length.
        if (size - pos < 8) {
            return FALSE;
        }
        const WORD nIDC = word(pos);
        const WORD nMsg = word(pos + 2);
        const DWORD length = word(pos + 4) | (static_cast<DWORD>(word(pos + 6)) << 16);
        pos += 8;
        // Since pos never exceeds size, the subtraction cannot wrap, while pos + length could with
        // a huge length.
        if (size - pos < length) {
            return FALSE;
        }
        std::string narrow(reinterpret_cast<const char*>(data + pos), length);
        // The stored length may count the terminator: length 4 with "abc" and a zero byte becomes
        // "abc".
        narrow.resize(narrow.find('\0') == std::string::npos ? narrow.size() : narrow.find('\0'));
        pos += length;
        const UINT message = nMsg == kOldListBoxAddString    ? LB_ADDSTRING
                             : nMsg == kOldComboBoxAddString ? CB_ADDSTRING
                                                             : 0;
        // A record with another message is skipped, not an error; pos already stands behind its
        // data.
        if (message == 0) {
            continue;
        }
        const std::wstring text = platform::text::Utf8ToWide(narrow);
        // Both messages answer with the new index, or a negative value on failure, which abandons
        // the remaining records.
        if (SendDlgItemMessage(nIDC, message, 0, reinterpret_cast<LPARAM>(text.c_str())) < 0) {
            return FALSE;
        }
    }
    return TRUE;
}

namespace {

// The dialog procedure of framework dialogs. The object being created claims the window at the
// first message the procedure hears and subclasses it, so that everything after, WM_INITDIALOG
// included, runs through the object's message map.
INT_PTR AfxDlgProc(HWND hWnd, UINT, WPARAM, LPARAM) {
    auto& state = platform::afx::CurrentThreadState();
    if (CWnd::FromHandlePermanent(hWnd) == nullptr && state.pWndInit != nullptr) {
        // The slot is cleared before subclassing, so another framework dialog made while this one
        // initialises cannot claim the same object.
        CWnd* pWnd = std::exchange(state.pWndInit, nullptr);
        pWnd->SubclassWindow(hWnd);
    }
    return FALSE;
}

} // namespace

HWND CWnd::DialogParentWindow(CWnd* pParentWnd) {
    CWnd* pParent = pParentWnd != nullptr ? pParentWnd : AfxGetMainWnd();
    return pParent != nullptr ? pParent->GetSafeHwnd() : nullptr;
}

BOOL CWnd::CreateDlgFromTemplate(const platform::user::DialogTemplate& dialogTemplate, HWND hWndParent) {
    auto& state = platform::afx::CurrentThreadState();
    // Creation can nest, so an object still waiting for its own window is put back afterwards.
    // Restoring also removes this object if no message ever claimed it.
    CWnd* const pPrevious = state.pWndInit;
    state.pWndInit = this;
    const HWND hWnd = platform::user::CreateDialogFromTemplate(dialogTemplate, AfxGetResourceHandle(),
                                                               hWndParent, &AfxDlgProc, 0);
    state.pWndInit = pPrevious;
    if (hWnd == nullptr) {
        // A window that was made and failed has let go of this object at WM_NCDESTROY.
        return FALSE;
    }
    // False when the object was never attached to this window or has let go of it since.
    return m_hWnd == hWnd;
}

INT_PTR CWnd::DoModalFromTemplate(const platform::user::DialogTemplate& dialogTemplate, HWND hWndOwner) {
    if (hWndOwner != nullptr) {
        // The owner given may be a child window; disabling only that would leave the rest of its
        // top-level window usable.
        hWndOwner = GetAncestor(hWndOwner, GA_ROOT);
    }
    // An owner that was already disabled, for instance by an outer modal dialog, is not enabled at
    // the end.
    const bool enableOwner = hWndOwner != nullptr && ::IsWindowEnabled(hWndOwner);
    if (enableOwner) {
        ::EnableWindow(hWndOwner, FALSE);
    }
    // The loop may be ended as early as WM_INITDIALOG.
    m_nModalResult = -1;
    m_nFlags |= WF_CONTINUEMODAL;
    if (CreateDlgFromTemplate(dialogTemplate, hWndOwner)) {
        // If EndModalLoop ran during creation, the loop must be skipped: RunModalLoop sets the
        // flag again and would wait for a second end.
        if ((m_nFlags & WF_CONTINUEMODAL) != 0) {
            const DWORD dwFlags =
                MLF_SHOWONIDLE | ((dialogTemplate.style & DS_NOIDLEMSG) != 0 ? MLF_NOIDLEMSG : 0);
            RunModalLoop(dwFlags);
        }
        if (m_hWnd != nullptr) {
            SetWindowPos(nullptr, 0, 0, 0, 0,
                         SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
        }
    }
    // Still set when creation failed, as no loop ran to clear it.
    m_nFlags &= ~WF_CONTINUEMODAL;
    if (enableOwner) {
        ::EnableWindow(hWndOwner, TRUE);
    }
    // Activation returns to the owner only if the dialog still had it or no window of the thread
    // does, so a window activated meanwhile keeps it. The owner is enabled before the dialog is
    // destroyed, since a disabled owner could not take over activation.
    if (hWndOwner != nullptr && (::GetActiveWindow() == m_hWnd || ::GetActiveWindow() == nullptr)) {
        ::SetActiveWindow(hWndOwner);
    }
    // The object must outlive its window, because the result is read from a member afterwards.
    DestroyWindow();
    return m_nModalResult;
}

BOOL CWnd::ContinueModal() {
    return (m_nFlags & WF_CONTINUEMODAL) != 0;
}

void CWnd::EndModalLoop(int nResult) {
    m_nModalResult = nResult;
    if ((m_nFlags & WF_CONTINUEMODAL) != 0) {
        m_nFlags &= ~WF_CONTINUEMODAL;
        // Wakes a GetMessageW that is waiting on an empty queue; otherwise the loop would notice
        // the cleared flag only at the next message.
        PostMessage(WM_NULL);
    }
}

int CWnd::RunModalLoop(DWORD dwFlags) {
    bool idle = true;
    LONG lIdleCount = 0;
    // A window that is already visible is neither shown nor activated again.
    bool showOnIdle = (dwFlags & MLF_SHOWONIDLE) != 0 && (GetStyle() & WS_VISIBLE) == 0;
    const HWND hWndParent = ::GetParent(m_hWnd);
    m_nFlags |= WF_MODALLOOP | WF_CONTINUEMODAL;
    CWinThread* pThread = AfxGetThread();
    const auto show = [&] {
        ShowWindow(SW_SHOWNORMAL);
        // Showing does not activate here; the dialog shown is the one the user works in.
        if ((GetStyle() & WS_CHILD) == 0) {
            ::SetActiveWindow(m_hWnd);
        }
        // Painted before the loop goes idle: what waits for idle finds it as the user sees it.
        UpdateWindow();
        showOnIdle = false;
    };
    MSG msg{};
    // The window test ends the loop when a handler destroyed the dialog without calling
    // EndModalLoop.
    while (ContinueModal() && ::IsWindow(m_hWnd)) {
        // Peeks without removing, so the message that ends the idle phase is still there for
        // GetMessageW.
        while (idle && !PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (showOnIdle) {
                show();
            }
            if ((dwFlags & MLF_NOIDLEMSG) == 0 && hWndParent != nullptr && lIdleCount == 0) {
                SendMessageW(hWndParent, WM_ENTERIDLE, MSGF_DIALOGBOX, reinterpret_cast<LPARAM>(m_hWnd));
            }
            // The window is asked again with 0, 1, 2 and so on while it answers nonzero; a zero
            // answer ends the idle phase, and GetMessageW then blocks.
            if ((dwFlags & MLF_NOKICKIDLE) != 0 || !SendMessage(WM_KICKIDLE, MSGF_DIALOGBOX, lIdleCount++)) {
                idle = false;
            }
        }
        if (GetMessageW(&msg, nullptr, 0, 0) <= 0) {
            // Posted again with the same exit code, so that the loops outside this one end too.
            PostQuitMessage(static_cast<int>(msg.wParam));
            m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
            return -1;
        }
        const bool preTranslated =
            msg.message != WM_KICKIDLE &&
            (pThread != nullptr ? pThread->PreTranslateMessage(&msg) : WalkPreTranslateTree(nullptr, &msg));
        // A WM_KICKIDLE taken from the queue is neither translated nor dispatched.
        if (msg.message != WM_KICKIDLE && !preTranslated) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        // A key typed before the window showed shows it.
        if (showOnIdle && (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN)) {
            show();
        }
        // Starts a new idle phase from count 0; without a thread object every message does so.
        if (pThread == nullptr || pThread->IsIdleMessage(&msg)) {
            idle = true;
            lIdleCount = 0;
        }
    }
    m_nFlags &= ~WF_MODALLOOP;
    return m_nModalResult;
}
