#pragma once
// CQXVPFrameDocking: the docking every framework frame kind shares, the single-document frame, the
// MDI frame and the MDI document window alike. It embeds the frame's dock manager, answers the
// docking code's questions for it and carries the public bar operations, the layout of the bars
// around the client area and the frame's sizing. A frame class derives from it beside its platform
// frame class and hands it the frame at construction; the frame's message handlers call in here.
// User-interface thread only.

#include "ui/docking/DockManager.h"
#include "ui/docking/DockSiteFrame.h"

#include <functional>

class CFrameWnd;
class CQXVPBaseControlBar;
struct CRuntimeClass;

class CQXVPFrameDocking : public CQXVPDockSiteFrame {
public:
    explicit CQXVPFrameDocking(CFrameWnd* pFrame) : m_pDockFrame(pFrame) {}
    ~CQXVPFrameDocking() override;
    CQXVPFrameDocking(const CQXVPFrameDocking&) = delete;
    CQXVPFrameDocking& operator=(const CQXVPFrameDocking&) = delete;

    // ---- Bars, through the dock manager ----
    BOOL AddControlBar(CQXVPBaseControlBar* pControlBar, BOOL bTail = TRUE);
    BOOL InsertControlBar(CQXVPBaseControlBar* pControlBar, CQXVPBaseControlBar* pTarget, BOOL bAfter = TRUE);
    void RemoveControlBarFromDockManager(CQXVPBaseControlBar* pControlBar, BOOL bDestroy = TRUE,
                                         BOOL bAdjustLayout = FALSE, BOOL bAutoHide = FALSE);
    void DockControlBar(CQXVPBaseControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);
    CQXVPBaseControlBar* ControlBarFromPoint(CPoint point, int nSensitivity, BOOL bExactBar,
                                             CRuntimeClass* pRTCBarType) const;
    BOOL IsPointNearDockSite(CPoint point, DWORD& dwBarAlignment, BOOL& bOuterEdge) const;
    BOOL EnableDocking(DWORD dwDockStyle);
    BOOL EnableAutoHideBars(DWORD dwDockStyle);
    virtual CQXVPBaseControlBar* GetControlBar(UINT nID);
    void ShowControlBar(CQXVPBaseControlBar* pBar, BOOL bShow, BOOL bDelay, BOOL bActivate);
    // FALSE hides every bar and floating frame, TRUE shows those again.
    virtual BOOL ShowControlBars(BOOL bShow);

    CQXVPDockManager* GetDockManager() override { return &m_dockManager; }
    BOOL IsMinimized() const { return m_bIsMinimized; }

    // ---- Hooks a derived frame may override ----
    void AdjustDockingLayout(HDWP hdwp = nullptr) override;
    BOOL OnMoveMiniFrame(CQXVPMiniFrameWnd* pFrame) override;
    // The client pane (the view, or the MDI client) takes what the docked bars leave.
    virtual void AdjustClientArea();

protected:
    // Border space an embedded item took from the client pane's sides.
    virtual CRect ClientBorder() const { return CRect(); }
    // The frame's layout: the dock manager's, or the platform's while print preview or hidden bars
    // leave the frame to it; then the client area.
    void RecalcDockingLayout(BOOL bNotify);
    // What the frame's border negotiation answers: the room the docked bars leave.
    BOOL NegotiateDockingBorder(UINT nBorderCmd, LPRECT lpRectBorder);
    // Before the frame's window is made: the dock manager docks on it.
    void PrepareDockSite();
    // WM_SIZE: an ordinary resize moves the docking only, the bars keep their own layouts; maximising
    // and restoring from maximised lay the whole frame out again.
    void OnFrameSize(UINT nType, const std::function<void()>& platformOnSize);
    // The frame's windows that are still its children (bars, floating frames) go before it does, while
    // everything they may ask of it still answers.
    void DestroyChildBars();
    // The bars and floating frames hear the idle update too.
    void SendIdleUpdate(WPARAM wParam, LPARAM lParam);

    CFrameWnd* m_pDockFrame;
    CQXVPDockManager m_dockManager;
    BOOL m_bWasMaximized = FALSE;
    BOOL m_bIsMinimized = FALSE;
};
