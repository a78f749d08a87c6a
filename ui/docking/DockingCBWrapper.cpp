/*
 * Puts an ordinary window inside a docking pane. SetWrappedWnd makes it a child and takes docking
 * settings from it if it is a control bar, OnSize keeps it filling the client area, and SaveState
 * and LoadState keep the pane's title beside the base class's state. The wrapper's own window must
 * exist before SetWrappedWnd, because its handle becomes the new parent.
 */
#include "ui/docking/DockingCBWrapper.h"

#include "ui/foundation/FrameworkNames.h"
#include "ui/foundation/RegistryHolder.h"

IMPLEMENT_DYNCREATE(CQXVPDockingCBWrapper, CQXVPDockingControlBar)

BEGIN_MESSAGE_MAP(CQXVPDockingCBWrapper, CQXVPDockingControlBar)
ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {
constexpr wchar_t kWrapperSectionPrefix[] = L"QXVPDockingCBWrapper";
constexpr wchar_t kBarName[] = L"BarName";
} // namespace

const CRect CQXVPDockingCBWrapper::s_rectWrapperDefault(30, 30, 180, 180);
// Read when a plain window is wrapped, so a change does not reach wrappers already filled.
DWORD CQXVPDockingCBWrapper::s_dwDefaultAlignment = CBRS_ALIGN_ANY;

CQXVPDockingCBWrapper::CQXVPDockingCBWrapper() {
    m_recentDockInfo.m_rectRecentFloatingRect = s_rectWrapperDefault;
}

BOOL CQXVPDockingCBWrapper::SetWrappedWnd(CWnd* pWnd) {
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
        return FALSE;
    ::SetParent(pWnd->GetSafeHwnd(), m_hWnd);
    m_pWnd = pWnd;
    auto* pBar = DYNAMIC_DOWNCAST(CQXVPBaseControlBar, pWnd);
    if (pBar == nullptr) {
        EnableDocking(s_dwDefaultAlignment);
        return TRUE;
    }
    EnableDocking(pBar->GetEnabledAlignment());
    m_bRecentVisibleState = pBar->GetRecentVisibleState();
    SetRestoredFromRegistry(pBar->IsRestoredFromRegistry());
    // Of the bar's state only its rectangle: the wrapper keeps its own styles, so a bar that cannot
    // float on its own (an outlook bar pane) still leaves its tab inside the wrapper.
    if (pBar->IsKindOf(RUNTIME_CLASS(CQXVPControlBar)))
        m_rectBar = pBar->GetBarRect();
    return TRUE;
}

void CQXVPDockingCBWrapper::OnSize(UINT nType, int cx, int cy) {
    // Goes straight to the base bar's handler, passing over the classes between.
    CQXVPBaseControlBar::OnSize(nType, cx, cy);
    // Sizes can arrive before SetWrappedWnd has set a window.
    if (m_pWnd != nullptr && m_pWnd->GetSafeHwnd() != nullptr)
        m_pWnd->SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CQXVPDockingCBWrapper::PostNcDestroy() {
    // Requires a wrapper made with new; nothing may use the object after this call.
    delete this;
}

BOOL CQXVPDockingCBWrapper::SaveState(LPCTSTR lpszProfileName, int nIndex, UINT uiID) {
    const CString strSection =
        BuildSectionName(QXVRegControlBars, kWrapperSectionPrefix, lpszProfileName, nIndex, uiID);
    {
        CQXVPRegistryHolder holder;
        CQXVPRegistry& reg = holder.Create(FALSE, FALSE);
        if (reg.CreateKey(strSection)) {
            CString strName;
            GetWindowText(strName);
            reg.Write(kBarName, strName);
        }
    }
    return CQXVPDockingControlBar::SaveState(lpszProfileName, nIndex, uiID);
}

BOOL CQXVPDockingCBWrapper::LoadState(LPCTSTR lpszProfileName, int nIndex, UINT uiID) {
    const CString strSection =
        BuildSectionName(QXVRegControlBars, kWrapperSectionPrefix, lpszProfileName, nIndex, uiID);
    {
        CQXVPRegistryHolder holder;
        CQXVPRegistry& reg = holder.Create(FALSE, TRUE);
        CString strName;
        // If the section or the value cannot be read, the title stays as it is.
        if (reg.Open(strSection) && reg.Read(kBarName, strName))
            SetWindowText(strName);
    }
    return CQXVPDockingControlBar::LoadState(lpszProfileName, nIndex, uiID);
}
