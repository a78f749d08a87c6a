#pragma once
// CQXVPOleInPlaceFrame: what the framework's two in-place frames share, over either platform base
// (COleIPFrameWnd or COleDocIPFrameWnd). Beside the frame handlers every framework frame has (the
// frame implementation, the dock manager, the popup menus' hooks, the keys and clicks seen first,
// CQXVPFrameHandlers), an in-place frame:
//
// - keeps the active in-place frame, class-wide, where the workspace sends a view's commands: a
//   frame becoming active remembers the active one and takes its place; a frame going inactive
//   closes its open popup menu (the menu bar first leaves its menu mode) and, while it has the
//   place, gives it back to the frame it remembered when that frame's activation still runs;
// - sees the container's frame through a CQXVPOleCntrFrameWnd when an activation asks for bars,
//   whose docking takes the server's toolbars;
// - lays out the platform's way, then its dock manager's, a print preview view in what the bars
//   leave; it loads no saved state.
//
// Sources: OleInPlaceFrame.cpp, instantiated there for both bases. User-interface thread only.

#include "ui/frames/FrameHandlers.h"

template <class TBase> class CQXVPOleInPlaceFrame : public TBase, public CQXVPFrameHandlers {
public:
    CQXVPOleInPlaceFrame();
    ~CQXVPOleInPlaceFrame() override;

    // The in-place frame that is active now, of either kind; null when none is.
    static CFrameWnd* GetActiveInPlaceFrame();

    // ---- Platform frame operations ----
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // The toolbars' large-icons setting is read first.
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void RecalcLayout(BOOL bNotify = TRUE) override;
    BOOL OnCreateControlBars(CFrameWnd* pWndFrame, CFrameWnd* pWndDoc) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The messages the frame handlers answer, and the in-place frame's own.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The in-place frame that was active when this one became active.
    HWND m_hwndLastTopLevelFrame = nullptr;

private:
    void OnActivateInPlace(UINT nState);
};
