// The frame implementation's user-defined toolbars and the menus torn off into bars, with the
// registry forms both keep between runs.

#include "ui/frames/FrameImpl.h"

#include "platform/afx/FrameWnd.h"
#include "platform/afx/MessageBox.h"
#include "platform/user/SystemApi.h"
#include "ui/docking/DockBar.h"
#include "ui/docking/DockManager.h"
#include "ui/docking/MiniFrameWnd.h"
#include "ui/foundation/FrameworkNames.h"
#include "ui/foundation/RegistryHolder.h"
#include "ui/frames/TearOffBarsStoredState.h"
#include "ui/toolbars/ToolBar.h"

#include <algorithm>
#include <vector>

namespace {

// "You can't create more than %d user-defined toolbars!"
constexpr UINT kIdsCantCreateUserToolbar = 16243;

// A new object of the class, null when the class is no toolbar class.
CQXVPToolBar* NewToolBarOf(const CRuntimeClass* pClass) {
    // The class is tested before an object is made; otherwise an object of another class would be
    // created, fail the downcast and be left without an owner.
    if (pClass == nullptr || !pClass->IsDerivedFrom(RUNTIME_CLASS(CQXVPToolBar)))
        return nullptr;
    return DYNAMIC_DOWNCAST(CQXVPToolBar, pClass->CreateObject());
}

// The styles and docking every bar the frame makes by itself shares.
void PrepareFrameBar(CQXVPControlBar* pBar) {
    pBar->SetBarStyle(pBar->GetBarStyle() | CQXVPFrameImpl::kUserToolbarBarStyle);
    pBar->EnableDocking(CBRS_ALIGN_ANY);
}

} // namespace

void CQXVPFrameImpl::SetUserToolbarRange(UINT uiFirstID, UINT uiLastID) {
    m_uiUserToolbarFirst = uiFirstID;
    m_uiUserToolbarLast = uiLastID;
}

// The control id decides, not the list, and both ends count: with the range 100 to 109, id 109 is
// user-defined and 110 is not. A bar without a window has no id to test and gives FALSE.
BOOL CQXVPFrameImpl::IsUserDefinedToolbar(const CQXVPControlBar* pBar) const {
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return FALSE;
    const UINT uiID = static_cast<UINT>(pBar->GetDlgCtrlID());
    return uiID >= m_uiUserToolbarFirst && uiID <= m_uiUserToolbarLast;
}

BOOL CQXVPFrameImpl::BelongsToFrame(const CWnd* pBar) const {
    return pBar->GetTopLevelFrame() == m_pFrame;
}

// Takes ownership, so the object is deleted on return even if it never had a window. The bar
// leaves its dock bar or, failing that, its floating frame before its window is destroyed, so that
// neither still lists a bar that is gone.
void CQXVPFrameImpl::DestroyBar(std::unique_ptr<CQXVPControlBar> pBar) {
    if (pBar->GetSafeHwnd() != nullptr) {
        if (CQXVPDockBar* pDockBar = pBar->GetParentDockBar())
            pDockBar->RemoveControlBar(pBar.get());
        else if (CQXVPMiniFrameWnd* pMiniFrame = pBar->GetParentMiniFrame(TRUE))
            pMiniFrame->RemoveControlBar(pBar.get());
        pBar->DestroyWindow();
    }
}

// ---- User-defined toolbars ----

CQXVPToolBar* CQXVPFrameImpl::CreateUserToolbar(LPCTSTR lpszName) {
    const BOOL bRangeSet =
        m_uiUserToolbarFirst != static_cast<UINT>(-1) && m_uiUserToolbarLast != static_cast<UINT>(-1);
    UINT uiFreeID = 0;
    BOOL bFound = FALSE;
    if (bRangeSet && m_uiUserToolbarFirst <= m_uiUserToolbarLast) {
        // Takes the lowest id that no listed toolbar uses: with the range 100 to 102 and toolbars
        // 100 and 102 listed, the new one gets 101. An id freed by DeleteUserToolbar is thus used
        // again.
        for (UINT uiID = m_uiUserToolbarFirst; !bFound && uiID <= m_uiUserToolbarLast; ++uiID) {
            BOOL bTaken = FALSE;
            for (const std::unique_ptr<CQXVPToolBar>& pBar : m_listUserDefinedToolbars)
                bTaken = bTaken || static_cast<UINT>(pBar->GetDlgCtrlID()) == uiID;
            if (!bTaken) {
                uiFreeID = uiID;
                bFound = TRUE;
            }
            if (uiID == m_uiUserToolbarLast)
                break;
        }
    }
    if (!bFound) {
        CString strFormat;
        strFormat.LoadString(kIdsCantCreateUserToolbar);
        CString strMessage;
        strMessage.Format(strFormat, static_cast<int>(m_uiUserToolbarLast - m_uiUserToolbarFirst + 1));
        AfxMessageBox(strMessage, MB_OK | MB_ICONINFORMATION);
        return nullptr;
    }
    std::unique_ptr<CQXVPToolBar> pBar(NewToolBarOf(m_pCustomUserToolBarRTC));
    // A failure here returns null without a message, and the unique_ptr deletes the object; the
    // toolbar is listed only once it is complete.
    if (pBar == nullptr || !pBar->Create(m_pFrame, kUserToolbarStyle, uiFreeID))
        return nullptr;
    pBar->SetWindowText(lpszName);
    PrepareFrameBar(pBar.get());
    CRect rectBar;
    pBar->GetWindowRect(rectBar);
    // The toolbar's top left corner, not its middle, goes to the centre of the screen area: 1920
    // by 1040 gives the point (960, 520). Only the size is taken from the window's present
    // rectangle.
    const CPoint ptFloat(::GetSystemMetrics(SM_CXFULLSCREEN) / 2, ::GetSystemMetrics(SM_CYFULLSCREEN) / 2);
    pBar->FloatControlBar(CRect(ptFloat, rectBar.Size()));
    pBar->SetMRUWidth(32767);
    m_pFrame->RecalcLayout();
    m_listUserDefinedToolbars.push_back(std::move(pBar));
    // The local pointer is empty after the move, so the result is read from the list, which keeps
    // ownership.
    return m_listUserDefinedToolbars.back().get();
}

BOOL CQXVPFrameImpl::DeleteUserToolbar(CQXVPToolBar* pBar) {
    const auto it =
        std::find_if(m_listUserDefinedToolbars.begin(), m_listUserDefinedToolbars.end(),
                     [pBar](const std::unique_ptr<CQXVPToolBar>& pUser) { return pUser.get() == pBar; });
    if (it == m_listUserDefinedToolbars.end())
        return FALSE;
    // The toolbar leaves the list before its window is destroyed, so nothing that runs meanwhile
    // finds it there. Its saved state goes too, or LoadUserToolbars would bring it back in the
    // next run.
    std::unique_ptr<CQXVPToolBar> pDeleted = std::move(*it);
    m_listUserDefinedToolbars.erase(it);
    pDeleted->RemoveStateFromRegistry(m_strUserToolbarRegistryPrefix, -1, -1);
    DestroyBar(std::move(pDeleted));
    m_pFrame->RecalcLayout();
    return TRUE;
}

void CQXVPFrameImpl::LoadUserToolbars() {
    if (m_uiUserToolbarFirst == static_cast<UINT>(-1) || m_uiUserToolbarLast == static_cast<UINT>(-1) ||
        m_uiUserToolbarFirst > m_uiUserToolbarLast)
        return;
    // Each id is tried with a real toolbar, because the state is loaded into an existing bar. With
    // the range 100 to 102 and state saved only for 101, three toolbars are created and one stays.
    // The loop ends only at the test below, after the last id was handled, and so relies on the
    // check above that the range is not reversed.
    for (UINT uiID = m_uiUserToolbarFirst;; ++uiID) {
        std::unique_ptr<CQXVPToolBar> pBar(NewToolBarOf(m_pCustomUserToolBarRTC));
        if (pBar != nullptr && pBar->Create(m_pFrame, kUserToolbarStyle, uiID)) {
            if (pBar->LoadState(m_strUserToolbarRegistryPrefix, -1, -1)) {
                PrepareFrameBar(pBar.get());
                if (m_pDockManager != nullptr)
                    m_pDockManager->DockControlBar(pBar.get());
                m_listUserDefinedToolbars.push_back(std::move(pBar));
            } else {
                // An id without saved state gives no bar.
                pBar->DestroyWindow();
            }
        }
        if (uiID == m_uiUserToolbarLast)
            break;
    }
}

void CQXVPFrameImpl::SaveUserToolbars(BOOL bFrameOnly) {
    for (CQXVPToolBar* pBar : GetUserToolbars()) {
        if (!bFrameOnly || BelongsToFrame(pBar))
            pBar->SaveState(m_strUserToolbarRegistryPrefix, -1, -1);
    }
}

// ---- Torn-off bars ----

void CQXVPFrameImpl::AddTearOffBar(CQXVPControlBar* pBar) {
    // The destructor deletes each listed bar, so a bar listed twice would be deleted twice.
    if (pBar != nullptr && m_listTearOffToolbars.Find(static_cast<CObject*>(pBar)) == nullptr)
        m_listTearOffToolbars.AddTail(pBar);
}

void CQXVPFrameImpl::RemoveTearOffBar(CQXVPControlBar* pBar) {
    // The bar is only taken off the list, not deleted; from here on the frame implementation no
    // longer owns it.
    if (POSITION pos = m_listTearOffToolbars.Find(static_cast<CObject*>(pBar)))
        m_listTearOffToolbars.RemoveAt(pos);
}

CString CQXVPFrameImpl::TearOffBase() const {
    return SectionPath() + QXVRegTearOffBars;
}

CString CQXVPFrameImpl::TearOffKey(int i) const {
    return TearOffBarKey(TearOffBase(), i);
}

void CQXVPFrameImpl::SaveTearOffBars(BOOL bFrameOnly) {
    const CString strBase = TearOffBase();
    // Old entries are deleted from 0 upwards until a key cannot be deleted, which clears them all
    // only if the numbers have no gaps. The loop below keeps them so by advancing iSaved only
    // after a bar was written.
    for (int i = 0;; ++i) {
        CQXVPRegistryHolder holder;
        if (!holder.Create(FALSE, FALSE).DeleteKey(TearOffKey(i)))
            break;
    }
    int iSaved = 0;
    for (POSITION pos = m_listTearOffToolbars.GetHeadPosition(); pos != nullptr;) {
        auto* pBar = static_cast<CQXVPControlBar*>(m_listTearOffToolbars.GetNext(pos));
        // A hidden bar is not written, and since its old entry is already deleted, it does not
        // return in the next run. Of three bars with the second hidden, the first gets key 0 and
        // the third key 1.
        if ((pBar->GetStyle() & WS_VISIBLE) == 0 || (bFrameOnly && !BelongsToFrame(pBar)))
            continue;
        CQXVPRegistryHolder holder;
        CQXVPRegistry& reg = holder.Create(FALSE, FALSE);
        if (!reg.CreateKey(TearOffKey(iSaved)))
            continue;
        CString strName;
        pBar->GetWindowText(strName);
        reg.Write(L"ID", static_cast<DWORD>(pBar->GetDlgCtrlID()));
        reg.Write(L"Name", strName);
        reg.Write(L"State", static_cast<CObject*>(pBar));
        // The bar's own state goes under the same number as its entry, where LoadTearOffBars looks
        // for it.
        pBar->SaveState(strBase, iSaved, static_cast<UINT>(-1));
        ++iSaved;
    }
}

void CQXVPFrameImpl::LoadTearOffBars() {
    // Bars already torn off are destroyed first, so that loading replaces them. Each is off the
    // list before its window goes.
    while (!m_listTearOffToolbars.IsEmpty())
        DestroyBar(std::unique_ptr<CQXVPControlBar>(
            static_cast<CQXVPControlBar*>(m_listTearOffToolbars.RemoveHead())));
    const CString strBase = TearOffBase();
    int i = 0;
    for (QXVTearOffBarStoredState& stored : ReadTearOffBarsStoredState(strBase)) {
        CQXVPToolBar* pBar = stored.pBar.get();
        // The first bar that cannot be created ends the loading; it and those after it stay with
        // their stored entries and are not listed.
        if (!pBar->Create(m_pFrame, kUserToolbarStyle, stored.dwID))
            break;
        pBar->SetWindowText(stored.strName);
        PrepareFrameBar(pBar);
        // Ownership passes from the stored entry to the list; pBar still points to the same bar
        // for the steps below.
        m_listTearOffToolbars.AddTail(stored.pBar.release());
        pBar->LoadState(strBase, i++, static_cast<UINT>(-1));
        if (m_pDockManager != nullptr)
            m_pDockManager->DockControlBar(pBar);
    }
}
