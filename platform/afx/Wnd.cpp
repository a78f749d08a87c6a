// CWnd's life with its window: handle maps, attaching, subclassing, creation and destruction, and
// the framework's window procedure.

#include "platform/afx/Wnd.h"

#include "platform/afx/AfxWin.h"
#include "platform/afx/ThreadState.h"
#include "platform/base/Exception.h"

#include <mutex>
#include <set>
#include <string>

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

using platform::afx::CurrentThreadState;

namespace platform::afx {

namespace {

bool ClassUsesFrameworkProc(LPCWSTR lpszClassName, HINSTANCE hInstance) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    return GetClassInfoExW(hInstance, lpszClassName, &wc) && wc.lpfnWndProc == &AfxWndProc;
}

// Registers a class of the framework's procedure unless the module has it; the returned name
// lives as long as the program.
LPCTSTR RegisterClassOnce(const CString& name, UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground,
                          HICON hIcon) {
    static std::mutex mutex;
    // A set never moves its elements, so a returned pointer stays valid while other names are
    // added.
    static std::set<std::wstring> names;
    std::lock_guard lock(mutex);
    auto [it, added] = names.insert(name.Str());
    if (!added) {
        return it->c_str();
    }
    WNDCLASSW wc{};
    wc.style = nClassStyle;
    wc.lpfnWndProc = &AfxWndProc;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hIcon = hIcon;
    wc.hCursor = hCursor;
    wc.hbrBackground = hbrBackground;
    wc.lpszClassName = it->c_str();
    // A class that already exists is used as it is. When registration fails the name is taken out
    // again, so the next call tries afresh instead of returning a class that does not exist.
    if (!GetClassInfoW(wc.hInstance, wc.lpszClassName, &wc) && RegisterClassW(&wc) == 0) {
        names.erase(it);
        AfxThrowResourceException();
    }
    return it->c_str();
}

} // namespace

} // namespace platform::afx

LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon) {
    CString name;
    // The name spells out the request, so equal requests share one class and another style gets
    // its own: style 3 with null handles gives Afx:0:3:0:0:0.
    name.Format(L"Afx:%x:%x:%x:%x:%x", reinterpret_cast<UINT_PTR>(AfxGetInstanceHandle()), nClassStyle,
                reinterpret_cast<UINT_PTR>(hCursor), reinterpret_cast<UINT_PTR>(hbrBackground),
                reinterpret_cast<UINT_PTR>(hIcon));
    return platform::afx::RegisterClassOnce(name, nClassStyle, hCursor, hbrBackground, hIcon);
}

CWnd::~CWnd() {
    // Temporary objects only borrow their handle, so only the permanent owner destroys the window.
    // Overrides in a derived class no longer run at this point.
    if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this) {
        DestroyWindow();
    }
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd) {
    auto& windows = CurrentThreadState().permanentWindows;
    auto found = windows.find(hWnd);
    return found == windows.end() ? nullptr : found->second;
}

// The permanent object wins, then a known temporary one, then a new one. A temporary object
// belongs to the map and dies at the next DeleteTempMap, so its pointer must not be kept.
CWnd* CWnd::FromHandle(HWND hWnd) {
    if (hWnd == nullptr) {
        return nullptr;
    }
    if (CWnd* pWnd = FromHandlePermanent(hWnd)) {
        return pWnd;
    }
    auto& temps = CurrentThreadState().temporaryWindows;
    auto found = temps.find(hWnd);
    if (found != temps.end()) {
        return found->second.get();
    }
    auto pWnd = std::make_unique<CWnd>();
    pWnd->m_hWnd = hWnd;
    return temps.emplace(hWnd, std::move(pWnd)).first->second.get();
}

void CWnd::DeleteTempMap() {
    auto& temps = CurrentThreadState().temporaryWindows;
    for (auto& [hWnd, pWnd] : temps) {
        // With the handle cleared, the destructors run by clear find no window to act on.
        pWnd->m_hWnd = nullptr;
    }
    temps.clear();
}

const MSG* CWnd::GetCurrentMessage() {
    // The slot is shared: a nested message overwrites it and AfxCallWndProc puts it back, so copy
    // the values to keep them.
    return &CurrentThreadState().lastSentMsg;
}

BOOL CWnd::Attach(HWND hWndNew) {
    // One object holds at most one handle, and a handle has at most one permanent object in the
    // thread's map.
    if (m_hWnd != nullptr || hWndNew == nullptr || FromHandlePermanent(hWndNew) != nullptr) {
        return FALSE;
    }
    CurrentThreadState().permanentWindows.emplace(hWndNew, this);
    m_hWnd = hWndNew;
    return TRUE;
}

HWND CWnd::Detach() {
    HWND hWnd = m_hWnd;
    if (hWnd != nullptr) {
        auto& windows = CurrentThreadState().permanentWindows;
        auto found = windows.find(hWnd);
        // A temporary object may carry the same handle as a permanent one and must not remove that
        // one's entry.
        if (found != windows.end() && found->second == this) {
            windows.erase(found);
        }
    }
    m_hWnd = nullptr;
    return hWnd;
}

BOOL CWnd::SubclassWindow(HWND hWnd) {
    // Attached before the procedure changes, because AfxWndProc finds the object through the map
    // from its first message on.
    if (!Attach(hWnd)) {
        return FALSE;
    }
    PreSubclassWindow();
    auto previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    if (previous == nullptr) {
        Detach();
        return FALSE;
    }
    // Keeping AfxWndProc as the super procedure would send messages passed on to it back into it
    // without end.
    if (previous != &AfxWndProc) {
        m_pfnSuper = previous;
    }
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
    HWND hWndControl = ::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID));
    return hWndControl != nullptr && SubclassWindow(hWndControl);
}

HWND CWnd::UnsubclassWindow() {
    WNDPROC original = m_pfnSuper != nullptr ? m_pfnSuper : &DefWindowProcW;
    // The procedure is restored before Detach, so no message reaches AfxWndProc for a handle
    // without an object.
    SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
    m_pfnSuper = nullptr;
    return Detach();
}

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, CCreateContext* pContext) {
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID, pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam) {
    // The rectangle's edges become a size: (10, 20, 110, 70) is 100 wide and 50 high.
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top,
                    pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x,
                    int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam) {
    CREATESTRUCT cs{};
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = static_cast<LONG>(dwStyle);
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = lpParam;
    if (!PreCreateWindow(cs)) {
        // No window means no WM_NCDESTROY, so the final hook is called here; an override may
        // delete the object in it.
        PostNcDestroy();
        return FALSE;
    }

    // A class of the framework's procedure claims this object at the window's first message, so
    // that WM_NCCREATE and WM_CREATE already reach the map; any other class is subclassed once
    // the window exists.
    auto& state = CurrentThreadState();
    const bool hooked = platform::afx::ClassUsesFrameworkProc(cs.lpszClass, cs.hInstance);
    // A window may be created while another creation is still waiting to be claimed; that one's
    // entry is put back afterwards.
    CWnd* const pPrevious = state.pWndInit;
    if (hooked) {
        state.pWndInit = this;
    }
    HWND hWnd = CreateWindowExW(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x,
                                cs.y, cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    // AfxWndProc clears the entry when it claims the object. Only the pointer is compared, since a
    // failed creation may already have deleted the object.
    const bool claimed = hooked && state.pWndInit != this;
    state.pWndInit = pPrevious;
    return AdoptCreatedWindow(this, hWnd, claimed);
}

BOOL CWnd::AdoptCreatedWindow(CWnd* pWnd, HWND hWnd, bool claimed) {
    // A claimed object gets its cleanup at WM_NCDESTROY and may be gone by now, so it is not
    // touched and PostNcDestroy is not repeated.
    if (claimed) {
        return hWnd != nullptr;
    }
    if (hWnd == nullptr) {
        pWnd->PostNcDestroy();
        return FALSE;
    }
    return pWnd->SubclassWindow(hWnd);
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs) {
    if (cs.lpszClass == nullptr) {
        cs.lpszClass = platform::afx::RegisterClassOnce(
            CString(L"AfxWnd"), CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, nullptr, nullptr, nullptr);
    }
    return TRUE;
}

BOOL CWnd::DestroyWindow() {
    HWND hWnd = m_hWnd;
    if (hWnd == nullptr) {
        return FALSE;
    }
    // Asked beforehand: the call below can delete this object, after which only locals and the
    // pointer's value may be used.
    const bool permanent = FromHandlePermanent(hWnd) == this;
    const BOOL bResult = ::DestroyWindow(hWnd);
    // A permanent object was detached (and perhaps deleted) at WM_NCDESTROY, unless its window
    // never ran the framework's procedure; a temporary one just lets go of the dead handle.
    if (!IsWindow(hWnd) && (!permanent || FromHandlePermanent(hWnd) == this)) {
        Detach();
    }
    return bResult;
}

void CWnd::PostNcDestroy() {}

void CWnd::PreSubclassWindow() {}

LRESULT AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (pWnd == nullptr) {
        auto& state = CurrentThreadState();
        if (state.pWndInit == nullptr) {
            return DefWindowProcW(hWnd, nMsg, wParam, lParam);
        }
        pWnd = state.pWndInit;
        // Cleared first, so a window created while this message is handled does not claim the same
        // object, and CreateEx sees the claim.
        state.pWndInit = nullptr;
        pWnd->Attach(hWnd);
        pWnd->PreSubclassWindow();
    }
    return AfxCallWndProc(pWnd, hWnd, nMsg, wParam, lParam);
}

LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
    auto& state = CurrentThreadState();
    // Handlers send further messages; saving and restoring keeps GetCurrentMessage right for the
    // outer one.
    const MSG saved = state.lastSentMsg;
    state.lastSentMsg = MSG{hWnd, nMsg, wParam, lParam, 0, {}};
    LRESULT lResult = 0;
    try {
        lResult = pWnd->WindowProc(nMsg, wParam, lParam);
    } catch (const CException& e) {
        // A framework exception ends here instead of unwinding through the system code that called
        // the procedure.
        CWinThread* pThread = AfxGetThread();
        lResult = pThread != nullptr ? pThread->ProcessWndProcException(e, &state.lastSentMsg)
                                     : (nMsg == WM_CREATE ? -1 : 0);
    }
    // An object whose class skipped CWnd's WM_NCDESTROY handling still lets go of the handle.
    if (nMsg == WM_NCDESTROY) {
        // Looked up by handle, because the handler may have deleted pWnd. Detach comes before
        // PostNcDestroy, which may delete the object.
        if (CWnd* pStill = CWnd::FromHandlePermanent(hWnd)) {
            pStill->Detach();
            pStill->PostNcDestroy();
        }
    }
    state.lastSentMsg = saved;
    return lResult;
}
