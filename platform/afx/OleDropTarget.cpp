#include "platform/afx/OleDropTarget.h"

#include "platform/afx/Wnd.h"
#include "platform/kernel/Thread.h"
#include "platform/user/WindowApi.h"

#include <map>

namespace {

std::map<HWND, COleDropTarget*>& Targets() {
    thread_local std::map<HWND, COleDropTarget*> targets;
    return targets;
}

} // namespace

COleDropTarget::~COleDropTarget() {
    Revoke();
}

BOOL COleDropTarget::Register(CWnd* pWnd) {
    const HWND hWnd = pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr;
    if (hWnd == nullptr || m_hWnd != nullptr ||
        GetWindowThreadProcessId(hWnd, nullptr) != GetCurrentThreadId()) {
        return FALSE;
    }
    // A window destroyed without revoking its target leaves its entry; a new window never
    // reuses its handle, but the entry is dropped here so the map does not grow with them.
    std::erase_if(Targets(), [](const auto& entry) { return !IsWindow(entry.first); });
    if (!Targets().emplace(hWnd, this).second) {
        return FALSE;
    }
    m_hWnd = hWnd;
    return TRUE;
}

void COleDropTarget::Revoke() {
    if (m_hWnd != nullptr) {
        Targets().erase(m_hWnd);
        m_hWnd = nullptr;
    }
}

COleDropTarget* COleDropTarget::FromWindow(HWND hWnd) {
    const auto it = Targets().find(hWnd);
    return it != Targets().end() && IsWindow(hWnd) ? it->second : nullptr;
}

DROPEFFECT COleDropTarget::OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint) {
    return DROPEFFECT_NONE;
}

DROPEFFECT COleDropTarget::OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint) {
    return DROPEFFECT_NONE;
}

void COleDropTarget::OnDragLeave(CWnd*) {}

BOOL COleDropTarget::OnDrop(CWnd*, COleDataObject*, DROPEFFECT, CPoint) {
    return FALSE;
}

DROPEFFECT COleDropTarget::OnDropEx(CWnd*, COleDataObject*, DROPEFFECT, DROPEFFECT, CPoint) {
    return static_cast<DROPEFFECT>(-1);
}
