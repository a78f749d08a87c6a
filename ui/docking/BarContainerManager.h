#pragma once
// CQXVPBarContainerManager: one group of resizable docked panes, docked through one default slider
// at a frame edge (the slider owns the manager) or held by one floating frame of several panes. It
// keeps the group's panes in docking order, its inner sliders and the root of the container tree,
// and offers the group's operations: add, dock beside, put back, remove and replace a pane, take
// over or insert another group, react to a dragged slider, lay the group out, report its minimum
// size and the limits of a slider drag, and find the pane under a point.
//
// The manager owns the container tree (and through it the inner sliders' windows), never the
// panes. User-interface thread only.

#include "platform/base/ObList.h"
#include "platform/base/Rect.h"
#include "platform/user/WinUser.h"

#include <memory>

class CQXVPBarContainer;
class CQXVPBaseControlBar;
class CQXVPDockingControlBar;
class CQXVPSlider;
class CWnd;

class CQXVPBarContainerManager : public CObject {
    DECLARE_DYNCREATE(CQXVPBarContainerManager)
public:
    CQXVPBarContainerManager();
    ~CQXVPBarContainerManager() override;

    virtual BOOL Create(CWnd* pParentWnd, CQXVPSlider* pDefaultSlider,
                        CRuntimeClass* pContainerRTC = nullptr);
    virtual BOOL InsertManager(CQXVPDockingControlBar* pTargetBar, DWORD dwAlignment,
                               CQXVPBarContainerManager& barManager, BOOL bCopy);
    virtual int TakeOverManager(CQXVPBarContainerManager& barManager);
    virtual BOOL AddBarsAsTabs(CQXVPDockingControlBar* pTargetBar, CQXVPBarContainerManager& barManager);
    virtual void AddControlBar(CQXVPDockingControlBar* pBar);
    virtual CQXVPDockingControlBar* AddControlBarAndSlider(CQXVPDockingControlBar* pBar,
                                                           CQXVPBarContainer* pContainer);
    // The new slider between them takes the id asked, or the next free one (-1).
    virtual BOOL InsertControlBar(CQXVPDockingControlBar* pBarToInsert, CQXVPDockingControlBar* pTargetBar,
                                  DWORD dwAlignment, int nSliderID = -1);
    virtual int OnSliderMove(CQXVPSlider* pSlider, int nDelta, HDWP& hdwp);
    virtual void GetWindowRect(CRect& rect) const;
    // The part of the group's rectangle that no pane or slider covers (screen coordinates); the
    // whole rectangle unless the covered part spans it across one side.
    virtual void GetEmptyArea(CRect& rect) const;
    virtual BOOL RemoveControlBar(CQXVPDockingControlBar* pBar);
    // Dock-site client coordinates.
    virtual HDWP ResizeBarContainers(CRect rect, HDWP hdwp);
    virtual int StretchBarContainers(int nEdge, BOOL bGrow, int nAmount, HDWP& hdwp);
    virtual BOOL ReplaceControlBar(CQXVPDockingControlBar* pBarOld, CQXVPDockingControlBar* pBarNew);
    virtual void GetMinMaxOffset(CQXVPSlider* pSlider, int& nMinOffset, int& nMaxOffset, int& nStep);
    virtual BOOL UpdateSliderVisibility();
    virtual BOOL IsVisible() const;
    virtual void GetMinSize(CSize& size) const;
    virtual int GetVisibleBarCount() const;
    virtual void EnableGrippers(BOOL bEnable);
    virtual void HideAll();
    virtual BOOL CanFloat() const;
    virtual BOOL IsInnerBar() const;
    // The pane a pane dragged to the screen point would dock on; bAsTab when it would join it.
    // In a shared floating frame that shows at most one pane, a point on the frame's caption names
    // that pane (bar); FALSE elsewhere.
    BOOL BarFromMiniFrameCaption(CPoint point, CQXVPDockingControlBar*& pBar) const;
    virtual CQXVPDockingControlBar* ControlBarFromPoint(CPoint point, int nSensitivity, BOOL bExactBar,
                                                        BOOL& bIsTabArea, BOOL& bCaption);
    virtual CQXVPDockingControlBar* GetFirstBar() const;
    virtual CWnd* GetDockSite() const { return m_pDockSite; }
    virtual CQXVPDockingControlBar* GetFirstVisibleBar() const;
    virtual BOOL AllBarsCanBeAttached() const;
    virtual void SuspendAutoHide(BOOL bSuspend);
    virtual void RemoveSlider(CQXVPSlider* pSlider);
    virtual void StoreRecentDockInfo(CQXVPDockingControlBar* pBar);
    virtual CQXVPBarContainer* FindContainer(CQXVPDockingControlBar* pBar, BOOL& bLeftBar) const;

    CQXVPSlider* CreateSlider(CRect rectSlider, DWORD dwSliderStyle, int nSliderID = -1);
    BOOL IsEmpty() const { return m_lstControlBars.IsEmpty(); }
    BOOL IsBarValid(CQXVPDockingControlBar* pBar);
    void GetVisibleBarsAndSliders(CObList& lstBars, CObList& lstSliders) const;
    void RemoveVisibleBarsAndSliders();
    void AddBarToList(CQXVPDockingControlBar* pBar);
    void NotifyDefaultSlider();
    int CountContainers() const;
    int GetTotalRefCount() const;
    void RemoveInvalidBars();
    // The pane whose saved tab ids hold the id (see CQXVPBarContainer::FindBarInTabLists).
    CQXVPDockingControlBar* FindBarInTabLists(int nID) const;

    const CObList& GetControlBars() const { return m_lstControlBars; }
    const CObList& GetSliders() const { return m_lstSliders; }
    CQXVPBarContainer* GetRootContainer() const { return m_pRootContainer.get(); }
    CQXVPSlider* GetDefaultSlider() const { return m_pDefaultSlider; }
    // The container class of new nodes; null for the plain container.
    std::unique_ptr<CQXVPBarContainer> NewContainer(CQXVPDockingControlBar* pLeftBar,
                                                    CQXVPDockingControlBar* pRightBar, CQXVPSlider* pSlider);

protected:
    // Docks the new pane beside the target in the target's list position.
    BOOL BuildContainers(CQXVPDockingControlBar* pTargetBar, CQXVPDockingControlBar* pBarToInsert,
                         POSITION posTarget, DWORD dwAlignment, int nSliderID);
    // Places another group's tree beside the target with a new slider between them.
    BOOL InsertTreeBeside(CQXVPDockingControlBar* pTargetBar, std::unique_ptr<CQXVPBarContainer> pTree,
                          DWORD dwAlignment);
    // Puts the pane back into the list after the nearest recorded neighbour still listed.
    void InsertBarNearRecentNeighbours(CQXVPDockingControlBar* pBar);
    BOOL IsRightToLeft() const;

    CObList m_lstControlBars;
    CObList m_lstSliders;
    std::unique_ptr<CQXVPBarContainer> m_pRootContainer;
    CRuntimeClass* m_pContainerRTC = nullptr;
    CQXVPSlider* m_pDefaultSlider = nullptr;
    CWnd* m_pDockSite = nullptr;
};
