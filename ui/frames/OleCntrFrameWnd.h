#pragma once
// CQXVPOleCntrFrameWnd: a container's frame window during an in-place activation, as the
// framework's in-place frame sees it: the docking of every framework frame (CQXVPFrameDocking) on
// the container's window, where the server's toolbars can dock. The in-place frame puts it in the
// place of the platform's container-frame object when the activation asks for bars; it goes with
// the activation, and the toolbars that docked in it are taken out of its dock manager first, so
// that they stay the server's. It does not hear the container window's own messages (another
// program's, as far as the server knows): the in-place frame lays it out and updates its bars.
// User-interface thread only.

#include "platform/afx/OleCntrFrameWnd.h"
#include "ui/frames/FrameDocking.h"

class CQXVPOleCntrFrameWnd : public COleCntrFrameWnd, public CQXVPFrameDocking {
    DECLARE_DYNAMIC(CQXVPOleCntrFrameWnd)
public:
    explicit CQXVPOleCntrFrameWnd(COleIPFrameWnd* pInPlaceFrame);
    ~CQXVPOleCntrFrameWnd() override;

    // Takes the container's window, the dock manager docking there; FALSE when the window is none
    // or is already seen through an object.
    BOOL AttachContainer(HWND hWndContainer);
    BOOL IsAttached() const { return m_bIsAttached; }

    // Bars docked or taken out lay the frame out again.
    void RemoveControlBarFromDockManager(CQXVPBaseControlBar* pControlBar, BOOL bDestroy = TRUE,
                                         BOOL bAdjustLayout = FALSE, BOOL bAutoHide = FALSE);
    void DockControlBar(CQXVPBaseControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);
    BOOL ShowControlBars(BOOL bShow) override;

    // The dock manager lays the bars out in the container, then the in-place frame its own.
    void RecalcLayout(BOOL bNotify = TRUE) override;
    // The idle update of the bars docked here.
    void UpdateBars(WPARAM wParam, LPARAM lParam) { SendIdleUpdate(wParam, lParam); }

private:
    BOOL m_bIsAttached = FALSE;
};
