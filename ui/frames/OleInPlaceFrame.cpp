/*
 * Runs an in-place frame by giving the shared frame handlers each key, command and message of
 * interest first and passing to the platform base what they leave. One file-wide pointer names the
 * active frame of either kind; together with the window handle each frame remembers, it forms a
 * chain that activation extends and deactivation walks back. When bars are asked for, the
 * platform's container-frame object is swapped for the framework's own, which from then on shares
 * the idle updates.
 */
#include "ui/frames/OleInPlaceFrame.h"

#include "platform/afx/AfxMsg.h"
#include "platform/afx/OleDocIPFrameWnd.h"
#include "ui/foundation/RegisteredMessages.h"
#include "ui/frames/OleCntrFrameWnd.h"
#include "ui/frames/PrintPreviewView.h"

#include <memory>

namespace {

// The in-place frame that is active now, of either kind.
CFrameWnd* g_pActiveInPlaceFrame = nullptr;

// The frame whose window is given, to be the active in-place frame again: a platform frame, and
// when an in-place frame, one whose activation still runs, so that commands never go to a hidden
// frame; null otherwise.
CFrameWnd* FrameToRestore(HWND hWnd) {
    // The frame is looked up by handle, not by a kept pointer, so a frame destroyed in the
    // meantime gives null here instead of a dangling pointer. The downcasts accept null.
    auto* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, CWnd::FromHandlePermanent(hWnd));
    const auto* pInPlace = DYNAMIC_DOWNCAST(COleIPFrameWnd, pFrame);
    // A frame of another kind leaves pInPlace null and is returned as it is; only an in-place
    // frame must still be active. With no frame found, both pointers are null and null is
    // returned.
    return pInPlace == nullptr || pInPlace->IsInPlaceActive() ? pFrame : nullptr;
}

BOOL IsBarCommand(UINT nID) {
    return nID == ID_VIEW_TOOLBAR || nID == ID_VIEW_STATUS_BAR || nID == ID_VIEW_REBAR;
}

} // namespace

template <class TBase> CQXVPOleInPlaceFrame<TBase>::CQXVPOleInPlaceFrame() : CQXVPFrameHandlers(this) {}

template <class TBase> CQXVPOleInPlaceFrame<TBase>::~CQXVPOleInPlaceFrame() {
    // Repeats what WM_DESTROY does, so that the shared pointer cannot outlive the object however
    // the object goes.
    if (g_pActiveInPlaceFrame == this)
        g_pActiveInPlaceFrame = nullptr;
}

template <class TBase> CFrameWnd* CQXVPOleInPlaceFrame<TBase>::GetActiveInPlaceFrame() {
    return g_pActiveInPlaceFrame;
}

// ---- Platform frame operations ----

template <class TBase> BOOL CQXVPOleInPlaceFrame<TBase>::PreCreateWindow(CREATESTRUCT& cs) {
    // The dock site and the manager are set up before the base call, so that both are in place
    // when the window is created and its first messages arrive.
    PrepareDockSite();
    m_Impl.SetDockManager(&m_dockManager);
    return TBase::PreCreateWindow(cs);
}

template <class TBase>
BOOL CQXVPOleInPlaceFrame<TBase>::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                                            CCreateContext* pContext) {
    m_Impl.OnBeforeLoadFrame();
    return TBase::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext);
}

template <class TBase> BOOL CQXVPOleInPlaceFrame<TBase>::PreTranslateMessage(MSG* pMsg) {
    // Taken ends the message here, Window sends it on to its own window untranslated, and only
    // Platform lets the base try its accelerators and dialog keys.
    switch (PreRouteMessage(pMsg, FALSE)) {
    case KeyRoute::Taken:
        return TRUE;
    case KeyRoute::Window:
        return FALSE;
    case KeyRoute::Platform:
        break;
    }
    return TBase::PreTranslateMessage(pMsg);
}

template <class TBase> void CQXVPOleInPlaceFrame<TBase>::RecalcLayout(BOOL bNotify) {
    TBase::RecalcLayout(bNotify);
    AdjustDockingLayout();
    if (!m_dockManager.IsPrintPreview())
        return;
    if (CWnd* pPreview = DYNAMIC_DOWNCAST(CQXVPPrintPreviewView, this->GetActiveView())) {
        // The preview view is placed after the docking layout, because the bounds left by the bars
        // are current only then.
        const CRect rect = m_dockManager.GetClientAreaBounds();
        pPreview->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                               SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

template <class TBase>
BOOL CQXVPOleInPlaceFrame<TBase>::OnCreateControlBars(CFrameWnd* /*pWndFrame*/, CFrameWnd* /*pWndDoc*/) {
    COleCntrFrameWnd* pOld = this->m_pMainFrame;
    // Without a container frame there is nothing to replace, and one already replaced stays, so a
    // repeated call changes nothing.
    if (pOld == nullptr || pOld->IsKindOf(RUNTIME_CLASS(CQXVPOleCntrFrameWnd)))
        return TRUE;
    // Detaching first keeps the container's window out of the old object's deletion. It also
    // leaves the window without an object, which AttachContainer requires.
    const HWND hWndContainer = pOld->Detach();
    delete pOld;
    auto pContainer = std::make_unique<CQXVPOleCntrFrameWnd>(this);
    // On failure the new object is freed and the member becomes null, so it never keeps pointing
    // at the deleted old frame; the caller then gets FALSE.
    this->m_pMainFrame = pContainer->AttachContainer(hWndContainer) ? pContainer.release() : nullptr;
    return this->m_pMainFrame != nullptr;
}

// ---- Messages ----

template <class TBase> BOOL CQXVPOleInPlaceFrame<TBase>::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (BOOL bResult = FALSE; PreRouteCommand(wParam, &bResult))
        return bResult;
    // A high word of zero marks a menu command or a button click; accelerators carry 1 and go on
    // to the base. A bar command that OnBarCheck declines goes there too.
    if (HIWORD(wParam) == 0 && IsBarCommand(LOWORD(wParam)) && OnBarCheck(LOWORD(wParam)))
        return TRUE;
    return TBase::OnCommand(wParam, lParam);
}

template <class TBase>
LRESULT CQXVPOleInPlaceFrame<TBase>::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ACTIVATE: {
        // The platform handles the activation first and its result is kept; the change of active
        // frame follows.
        const LRESULT lResult = TBase::WindowProc(message, wParam, lParam);
        OnActivateInPlace(LOWORD(wParam));
        return lResult;
    }
    case WM_MENUCHAR:
        return OnMenuChar(wParam, lParam);
    case WM_CLOSE:
        m_Impl.OnCloseFrame();
        break;
    case WM_IDLEUPDATECMDUI:
        // The base's result is dropped and 0 returned, since the update goes on to this frame's
        // bars and then to those docked in the container, whose window does not bring them the
        // message.
        TBase::WindowProc(message, wParam, lParam);
        OnIdleUpdateCmdUI(wParam, lParam);
        if (auto* pContainer = DYNAMIC_DOWNCAST(CQXVPOleCntrFrameWnd, this->m_pMainFrame))
            pContainer->UpdateBars(wParam, lParam);
        return 0;
    case WM_DESTROY:
        // A frame that goes is no longer the active one.
        if (g_pActiveInPlaceFrame == this)
            g_pActiveInPlaceFrame = nullptr;
        // The bars go before the base handles the message, while the frame's own window still
        // exists.
        DestroyChildBars();
        break;
    default:
        // Registered messages get their numbers at run time, so they cannot be case labels.
        if (message == QXVTOOLBAR_CREATE)
            return OnToolbarCreate(wParam, lParam);
        if (message == QXVTOOLBAR_DELETE)
            return OnToolbarDelete(wParam, lParam);
        break;
    }
    return TBase::WindowProc(message, wParam, lParam);
}

// Example: A is active and B is activated, so B stores A's handle and takes the place. A second
// activation of B skips the inner block and A's handle stays. When B goes inactive, A returns if
// it is still in-place active, otherwise the pointer becomes null.
template <class TBase> void CQXVPOleInPlaceFrame<TBase>::OnActivateInPlace(UINT nState) {
    OnFrameActivate(nState);
    if (nState != WA_INACTIVE) {
        // A frame activated again keeps the frame it came after, never itself.
        if (g_pActiveInPlaceFrame != this) {
            m_hwndLastTopLevelFrame =
                g_pActiveInPlaceFrame != nullptr ? g_pActiveInPlaceFrame->GetSafeHwnd() : nullptr;
            g_pActiveInPlaceFrame = this;
        }
        return;
    }
    if (CQXVPPopupMenu* pPopup = CQXVPPopupMenu::GetActiveMenu(); pPopup != nullptr && pPopup->GetSafeHwnd())
        pPopup->SendMessage(WM_CLOSE);
    // If another frame has already taken the place, this one leaves the pointer alone.
    if (g_pActiveInPlaceFrame == this)
        g_pActiveInPlaceFrame = FrameToRestore(m_hwndLastTopLevelFrame);
}

// The member bodies are visible only in this source, so a further base class needs its own
// instantiation here or it will not link.
template class CQXVPOleInPlaceFrame<COleIPFrameWnd>;
template class CQXVPOleInPlaceFrame<COleDocIPFrameWnd>;
