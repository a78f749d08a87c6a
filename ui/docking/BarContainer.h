#pragma once
// CQXVPBarContainer: one node of the tree in which a container manager keeps a group of docked
// panes. A node splits its rectangle into a first part (left or top) and a second part (right or
// bottom) with an inner slider between them; each part is a pane or a sub-container. The node lays
// its parts out, keeps each part's share in percent, grows and shrinks with the frame and with
// slider drags, keeps the panes at their minimum sizes, closes the gap of a pane that goes, and
// puts a pane back where it was. Nodes left with one part and no references collapse into their
// parent; recent-dock records hold references so that a returning pane finds its node.
//
// A node owns its sub-containers and its inner slider's window, never the panes. User-interface
// thread only.

#include "platform/base/List.h"
#include "platform/base/ObList.h"
#include "platform/base/Rect.h"
#include "platform/user/WinUser.h"

#include <memory>

class CQXVPBarContainerManager;
class CQXVPDockingControlBar;
class CQXVPSlider;
class CWnd;

class CQXVPBarContainer : public CObject {
    DECLARE_DYNCREATE(CQXVPBarContainer)
public:
    // What Find compares the object with.
    enum BC_FIND_CRITERIA {
        BC_FIND_BY_LEFT_BAR = 0,
        BC_FIND_BY_RIGHT_BAR,
        BC_FIND_BY_SLIDER,
        BC_FIND_BY_CONTAINER
    };

    CQXVPBarContainer(CQXVPBarContainerManager* pManager = nullptr,
                      CQXVPDockingControlBar* pLeftBar = nullptr, CQXVPDockingControlBar* pRightBar = nullptr,
                      CQXVPSlider* pSlider = nullptr);
    ~CQXVPBarContainer() override;

    // Screen coordinates: the union of the parts that count (visible ones unless asked otherwise).
    virtual void GetWindowRect(CRect& rect, BOOL bIgnoreVisibility = FALSE) const;
    virtual void GetMinSize(CSize& size) const;
    virtual void GetMinSizeLeft(CSize& size) const;
    virtual void GetMinSizeRight(CSize& size) const;
    virtual int GetStepSize() const;
    virtual void OnBarHidden(CQXVPDockingControlBar* pBar);
    virtual CQXVPBarContainer* RemoveControlBar(CQXVPDockingControlBar* pBar);
    virtual CQXVPBarContainer* RemoveBar(CQXVPDockingControlBar* pBar, BOOL bRightSide);
    virtual void StoreRecentDockInfo(CQXVPDockingControlBar* pBar);
    virtual void Move(CPoint pt);

    // ---- Structure ----
    void SetBar(CQXVPDockingControlBar* pBar, BOOL bLeft);
    // The node takes the sub-container; one it held on that side before is deleted.
    void SetSubContainer(std::unique_ptr<CQXVPBarContainer> pContainer, BOOL bLeft);
    std::unique_ptr<CQXVPBarContainer> TakeSubContainer(BOOL bLeft);
    void SetSlider(CQXVPSlider* pSlider) { m_pSlider = pSlider; }
    void SetParentContainer(CQXVPBarContainer* pParent) { m_pParentContainer = pParent; }
    CQXVPBarContainer* Find(CObject* pObject, BC_FIND_CRITERIA criteria);
    // FALSE, and the node is gone, when no node of the subtree holds the bar it is placed by.
    BOOL AddSubContainer(std::unique_ptr<CQXVPBarContainer> pContainer, BOOL bSearchByLeftBar);
    std::unique_ptr<CQXVPBarContainer> Copy(CQXVPBarContainer* pParentContainer);
    void SetManager(CQXVPBarContainerManager* pManager, BOOL bDeep = FALSE);
    void DeleteSubtree();
    void ReleaseTree();

    // ---- Queries ----
    BOOL IsEmpty() const;
    BOOL IsVisible() const;
    BOOL IsLeftPartEmpty(BOOL bCheckVisibility = FALSE) const;
    BOOL IsRightPartEmpty(BOOL bCheckVisibility = FALSE) const;
    BOOL IsSliderHorizontal() const;
    int CountContainers() const;
    int GetTotalRefCount() const;
    int GetPercentage() const { return m_nSavedPercent; }
    void SetPercentage(int nPercent) { m_nSavedPercent = nPercent; }
    // The first part's share, in percent, that the next layout gives it.
    void RestoreShare(double dRatio) {
        m_dLaidOutRatio = dRatio;
        m_bRestoredShare = TRUE;
    }

    CQXVPDockingControlBar* GetLeftBar() const { return m_pBarLeftTop; }
    CQXVPDockingControlBar* GetRightBar() const { return m_pBarRightBottom; }
    CQXVPBarContainer* GetLeftContainer() const { return m_pLeftContainer.get(); }
    CQXVPBarContainer* GetRightContainer() const { return m_pRightContainer.get(); }
    CQXVPBarContainer* GetParentContainer() const { return m_pParentContainer; }
    CQXVPSlider* GetSlider() const { return m_pSlider; }
    CQXVPBarContainerManager* GetManager() const { return m_pContainerManager; }
    BOOL IsDisposed() const { return m_bDisposed; }
    // The slider a node had when its visible part was copied away, to make it again.
    DWORD SavedSliderStyle() const { return m_dwSavedSliderStyle; }
    CRect SavedSliderRect() const { return m_rectSavedSliderRect; }

    // ---- Pane ids read from a saved layout, bound to panes once those exist ----
    // The id of the pane that a side held when the layout was written; -1 for none.
    void SetSavedBarID(int nID, BOOL bLeft) { (bLeft ? m_nSavedLeftBarID : m_nSavedRightBarID) = nID; }
    int GetSavedBarID(BOOL bLeft) const { return bLeft ? m_nSavedLeftBarID : m_nSavedRightBarID; }
    // The ids of the tabs of the tabbed pane that a side held.
    CList<int>& SavedTabIDs(BOOL bLeft) { return bLeft ? m_lstLeftTabIDs : m_lstRightTabIDs; }
    // The first node of the subtree that recorded the id on a side takes the pane there; FALSE
    // when no node recorded it.
    BOOL SetUpByID(int nID, CQXVPDockingControlBar* pBar);
    // The tab ids recorded for the side of this node where the pane sits; null when it sits in
    // neither side.
    CList<int>* GetTabIDList(CQXVPDockingControlBar* pBar);
    // The pane of the first side of the subtree (depth first, left before right) whose tab ids
    // hold the id; null when none does.
    CQXVPDockingControlBar* FindBarInTabLists(int nID) const;

    // ---- References held by recent-dock records ----
    void AddRef() { ++m_dwRefCount; }
    void Release();
    int GetRefCount() const { return m_dwRefCount; }

    // ---- Layout (rectangles in dock-site client coordinates) ----
    HDWP ResizeContainer(CRect rect, HDWP hdwp, BOOL bRedraw = FALSE);
    void CalcPercentages();
    int StretchContainer(int nAmount, BOOL bHorz, BOOL bRightSide, BOOL bMoveSlider, HDWP& hdwp);
    int MoveSliderBy(int nDelta, HDWP& hdwp);
    void CheckSliderVisibility();
    void ShiftPartEdge(int nDelta, BOOL bLeftPart, HDWP& hdwp);
    CQXVPDockingControlBar* AddRecentControlBar(CQXVPDockingControlBar* pBar);
    void RemoveInvalidBars();

protected:
    // Gives the place of a pane of the new node to the new node.
    void PlaceSubContainer(std::unique_ptr<CQXVPBarContainer> pContainer, CQXVPDockingControlBar* pBar);
    CQXVPBarContainer* SubContainer(BOOL bLeft) const {
        return bLeft ? m_pLeftContainer.get() : m_pRightContainer.get();
    }
    void ReleaseIfUnneeded();
    // The rectangle of one part (screen), empty when the part is absent or hidden.
    CRect PartRect(BOOL bLeft, BOOL bIgnoreVisibility) const;
    CSize CalcAvailableSpace(CSize sizeStretch, BOOL bRightSide) const;
    int CalcPartStretch(int nAmount, BOOL bLeft, BOOL bRightSide) const;
    void StretchPart(int nAmount, BOOL bLeft, BOOL bHorz, BOOL bRightSide, HDWP& hdwp);
    // The nearest ancestor that holds a pane.
    CQXVPBarContainer* NonEmptyAncestor() const;
    // The dock site's window: the frame or floating frame the panes are children of.
    CWnd* DockSiteWnd() const;
    // Hidden panes count as visible while the group's default slider is auto-hidden.
    BOOL CountsAsVisible(const CQXVPDockingControlBar* pBar) const;
    BOOL IsAutoHideGroup() const;
    HDWP MovePart(BOOL bLeft, CRect rect, HDWP hdwp, BOOL bRedraw, int nPercent);

    CQXVPDockingControlBar* m_pBarLeftTop = nullptr;
    CQXVPDockingControlBar* m_pBarRightBottom = nullptr;
    CQXVPSlider* m_pSlider = nullptr;
    std::unique_ptr<CQXVPBarContainer> m_pLeftContainer;
    std::unique_ptr<CQXVPBarContainer> m_pRightContainer;
    CQXVPBarContainer* m_pParentContainer = nullptr;
    CQXVPBarContainerManager* m_pContainerManager = nullptr;
    int m_nSavedPercent = 50;
    // The first part's share, in percent, that the last layout used, and whether it was put back from
    // a saved layout (the next layout takes it whatever the sizes).
    double m_dLaidOutRatio = -1;
    BOOL m_bRestoredShare = FALSE;
    BOOL m_bSavedSliderHorz = FALSE;
    DWORD m_dwSavedSliderStyle = 0;
    CRect m_rectSavedSliderRect;
    int m_dwRefCount = 0;
    int m_nSavedLeftBarID = -1;
    int m_nSavedRightBarID = -1;
    CList<int> m_lstLeftTabIDs{10};
    CList<int> m_lstRightTabIDs{10};
    BOOL m_bDisposed = FALSE;
};
