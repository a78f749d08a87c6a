#include "platform/afx/OleIPFrameWnd.h"

#include "platform/afx/OleCntrFrameWnd.h"

#include <memory>

IMPLEMENT_DYNCREATE(COleIPFrameWnd, CFrameWnd)

namespace {

// The container's window seen through a new container-frame object; null when there is no such
// window or it is already an object's.
COleCntrFrameWnd* AttachContainer(COleIPFrameWnd* pFrame, HWND hWnd) {
    if (hWnd == nullptr || !::IsWindow(hWnd))
        return nullptr;
    auto pContainer = std::make_unique<COleCntrFrameWnd>(pFrame);
    return pContainer->Attach(hWnd) ? pContainer.release() : nullptr;
}

} // namespace

COleIPFrameWnd::COleIPFrameWnd() = default;

COleIPFrameWnd::~COleIPFrameWnd() {
    ReleaseContainers();
}

void COleIPFrameWnd::ReleaseContainers() {
    delete m_pDocFrame;
    m_pDocFrame = nullptr;
    delete m_pMainFrame;
    m_pMainFrame = nullptr;
}

BOOL COleIPFrameWnd::ActivateInPlace(HWND hWndContainerFrame, HWND hWndContainerDoc) {
    if (m_pMainFrame != nullptr)
        return FALSE;
    m_pMainFrame = AttachContainer(this, hWndContainerFrame);
    if (m_pMainFrame == nullptr)
        return FALSE;
    m_pDocFrame = AttachContainer(this, hWndContainerDoc);
    if (!OnCreateControlBars(m_pMainFrame, m_pDocFrame)) {
        ReleaseContainers();
        return FALSE;
    }
    if (m_hWnd != nullptr) {
        ShowWindow(SW_SHOW);
        // The item's frame is told it became the active one, as by a container whose frame stays
        // active throughout.
        SendMessage(WM_ACTIVATE, WA_ACTIVE);
    }
    return TRUE;
}

void COleIPFrameWnd::DeactivateInPlace() {
    if (m_pMainFrame == nullptr)
        return;
    if (m_hWnd != nullptr) {
        SendMessage(WM_ACTIVATE, WA_INACTIVE);
        ShowWindow(SW_HIDE);
    }
    ReleaseContainers();
}

BOOL COleIPFrameWnd::OnCreateControlBars(CFrameWnd*, CFrameWnd*) {
    return TRUE;
}

void COleIPFrameWnd::RepositionFrame(LPCRECT lpPosRect, LPCRECT lpClipRect) {
    if (m_hWnd == nullptr || lpPosRect == nullptr)
        return;
    CRect rect(*lpPosRect);
    if (lpClipRect != nullptr)
        rect.IntersectRect(rect, lpClipRect);
    MoveWindow(rect);
}
