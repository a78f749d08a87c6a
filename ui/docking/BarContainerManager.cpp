/*
 * Keeps one group of docked panes: a tree of nodes under one root says how the group's rectangle
 * is divided, and two flat lists, of panes and of sliders, serve the walks over the whole group.
 * Docking beside a pane works out new rectangles, makes a slider and hands the root a two-part
 * node that takes the target's place, so tree and lists have to change together. Layout, minimum
 * sizes and slider drags go to the root or to the node that holds the slider, and window moves
 * gather in the caller's HDWP. Create comes first, since it makes the root and records the dock
 * site whose client coordinates the layout uses.
 */
#include "ui/docking/BarContainerManager.h"

#include "platform/afx/AfxWin.h"
#include "ui/docking/BarContainer.h"
#include "ui/docking/BarContainerMath.h"
#include "ui/docking/CreateOfClass.h"
#include "ui/docking/DockManager.h"
#include "ui/docking/DockingControlBar.h"
#include "ui/docking/GlobalUtils.h"
#include "ui/docking/MiniFrameWnd.h"
#include "ui/docking/MultiMiniFrameWnd.h"
#include "ui/docking/Slider.h"
#include "ui/docking/SmartDockingManager.h"
#include "ui/docking/SmartDockingMath.h"

#include <algorithm>
#include <limits>

IMPLEMENT_DYNCREATE(CQXVPBarContainerManager, CObject)

namespace {

// The list stores plain CObject pointers and the cast is unchecked, so it must hold panes and pos
// must not be null.
CQXVPDockingControlBar* PaneAt(const CObList& list, POSITION pos) {
    return static_cast<CQXVPDockingControlBar*>(list.GetAt(pos));
}

} // namespace

CQXVPBarContainerManager::CQXVPBarContainerManager() = default;

// The back pointers are cleared before the tree goes. A node owns its slider's window, so tearing
// down the tree can end sliders, and by then they must not reach for a manager that is being
// destroyed.
CQXVPBarContainerManager::~CQXVPBarContainerManager() {
    for (POSITION pos = m_lstSliders.GetHeadPosition(); pos != nullptr;)
        static_cast<CQXVPSlider*>(m_lstSliders.GetNext(pos))->SetContainerManager(nullptr);
    // Resetting here rather than leaving it to member destruction keeps the lists and the other
    // members alive while the nodes, which point back to this manager, are torn down.
    m_pRootContainer.reset();
}

// Starts the group with a root that has neither pane nor slider. The first pane comes in through
// AddControlBar or with another group's tree; docking beside needs a pane that is already listed.
BOOL CQXVPBarContainerManager::Create(CWnd* pParentWnd, CQXVPSlider* pDefaultSlider,
                                      CRuntimeClass* pContainerRTC) {
    m_pDockSite = pParentWnd;
    m_pDefaultSlider = pDefaultSlider;
    // Has to be set before the root is made, because NewContainer reads it to choose the class of
    // the node.
    m_pContainerRTC = pContainerRTC;
    m_pRootContainer = NewContainer(nullptr, nullptr, nullptr);
    return TRUE;
}

// Makes a node that belongs to the caller until it is moved into the tree. The panes and the
// slider are stored as plain pointers and any of them may be null: Create passes three nulls, and
// InsertTreeBeside leaves one side free for a subtree.
std::unique_ptr<CQXVPBarContainer> CQXVPBarContainerManager::NewContainer(CQXVPDockingControlBar* pLeftBar,
                                                                          CQXVPDockingControlBar* pRightBar,
                                                                          CQXVPSlider* pSlider) {
    std::unique_ptr<CQXVPBarContainer> pContainer = CreateOfClass<CQXVPBarContainer>(m_pContainerRTC);
    // When the runtime class yields no node, a plain one takes its place, so callers never have to
    // test for null.
    if (pContainer == nullptr)
        pContainer = std::make_unique<CQXVPBarContainer>();
    pContainer->SetManager(this);
    pContainer->SetBar(pLeftBar, TRUE);
    pContainer->SetBar(pRightBar, FALSE);
    pContainer->SetSlider(pSlider);
    return pContainer;
}

// In a mirrored window client x runs from right to left, so the placement beside a pane and the
// drag of the default slider both have to know. Without a dock site the answer is left to right.
BOOL CQXVPBarContainerManager::IsRightToLeft() const {
    return m_pDockSite != nullptr && (m_pDockSite->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
}

// ---- The bar list ----

void CQXVPBarContainerManager::AddBarToList(CQXVPDockingControlBar* pBar) {
    // Touches the list alone. FindContainer does not find the pane until some node holds it as
    // well.
    m_lstControlBars.AddTail(pBar);
}

// The pane becomes the first part of the root itself, with no slider and no new node. Further
// panes go through InsertControlBar, which needs a target to split.
void CQXVPBarContainerManager::AddControlBar(CQXVPDockingControlBar* pBar) {
    if (m_pRootContainer == nullptr)
        return;
    m_pRootContainer->SetBar(pBar, TRUE);
    m_lstControlBars.AddTail(pBar);
}

// More than a query: a pane that fails the test is also taken off the list. To pass, it needs a
// control id other than -1 and a living window. The pointer is dereferenced, so it must be null or
// point to an object that still exists.
BOOL CQXVPBarContainerManager::IsBarValid(CQXVPDockingControlBar* pBar) {
    if (pBar != nullptr) {
        const BOOL bLive = pBar->GetDlgCtrlID() != -1 && ::IsWindow(pBar->GetSafeHwnd());
        if (bLive)
            return TRUE;
    }
    // Null and failed panes both end up here. The tree is not touched, so a node may still refer
    // to the pane after this; RemoveInvalidBars is the call that goes through the tree.
    if (POSITION pos = m_lstControlBars.Find(pBar))
        m_lstControlBars.RemoveAt(pos);
    return FALSE;
}

// Appends to the caller's lists without clearing them. The test reads the window's own WS_VISIBLE
// style, so a pane inside a hidden frame still counts as visible as long as it was not hidden
// itself.
void CQXVPBarContainerManager::GetVisibleBarsAndSliders(CObList& lstBars, CObList& lstSliders) const {
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;) {
        auto* pWnd = static_cast<CWnd*>(m_lstControlBars.GetNext(pos));
        if ((pWnd->GetStyle() & WS_VISIBLE) != 0)
            lstBars.AddTail(pWnd);
    }
    for (POSITION pos = m_lstSliders.GetHeadPosition(); pos != nullptr;) {
        auto* pWnd = static_cast<CWnd*>(m_lstSliders.GetNext(pos));
        if ((pWnd->GetStyle() & WS_VISIBLE) != 0)
            lstSliders.AddTail(pWnd);
    }
}

// Uses the same test as GetVisibleBarsAndSliders, so whoever needs the visible windows must
// collect them first. Hidden panes and sliders stay listed with this group.
void CQXVPBarContainerManager::RemoveVisibleBarsAndSliders() {
    for (CObList* pList : {&m_lstControlBars, &m_lstSliders}) {
        for (POSITION pos = pList->GetHeadPosition(); pos != nullptr;) {
            // GetNext moves pos on before the entry is removed, so the walk continues from a node
            // that is still in the list.
            const POSITION posThis = pos;
            if ((static_cast<CWnd*>(pList->GetNext(pos))->GetStyle() & WS_VISIBLE) != 0)
                pList->RemoveAt(posThis);
        }
    }
}

// The handle test leaves out a default slider whose window has not been made yet or is already
// gone.
void CQXVPBarContainerManager::NotifyDefaultSlider() {
    if (m_pDefaultSlider != nullptr && m_pDefaultSlider->GetSafeHwnd() != nullptr)
        m_pDefaultSlider->RemoveIfEmpty();
}

int CQXVPBarContainerManager::CountContainers() const {
    return m_pRootContainer != nullptr ? m_pRootContainer->CountContainers() : 0;
}

CQXVPDockingControlBar* CQXVPBarContainerManager::FindBarInTabLists(int nID) const {
    return m_pRootContainer != nullptr ? m_pRootContainer->FindBarInTabLists(nID) : nullptr;
}

int CQXVPBarContainerManager::GetTotalRefCount() const {
    return m_pRootContainer != nullptr ? m_pRootContainer->GetTotalRefCount() : 0;
}

void CQXVPBarContainerManager::RemoveInvalidBars() {
    if (m_pRootContainer != nullptr)
        m_pRootContainer->RemoveInvalidBars();
}

CQXVPDockingControlBar* CQXVPBarContainerManager::GetFirstBar() const {
    return m_lstControlBars.IsEmpty() ? nullptr
                                      : PaneAt(m_lstControlBars, m_lstControlBars.GetHeadPosition());
}

// Goes by list order, which docking maintains: a pane docked to the left or top stands before its
// target, one docked to the right or bottom after it.
CQXVPDockingControlBar* CQXVPBarContainerManager::GetFirstVisibleBar() const {
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;) {
        auto* pBar = static_cast<CQXVPDockingControlBar*>(m_lstControlBars.GetNext(pos));
        if ((pBar->GetStyle() & WS_VISIBLE) != 0)
            return pBar;
    }
    return nullptr;
}

int CQXVPBarContainerManager::GetVisibleBarCount() const {
    int nCount = 0;
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;) {
        if ((static_cast<CWnd*>(m_lstControlBars.GetNext(pos))->GetStyle() & WS_VISIBLE) != 0)
            ++nCount;
    }
    return nCount;
}

BOOL CQXVPBarContainerManager::IsVisible() const {
    return m_pRootContainer != nullptr && m_pRootContainer->IsVisible();
}

void CQXVPBarContainerManager::EnableGrippers(BOOL bEnable) {
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;)
        static_cast<CQXVPDockingControlBar*>(m_lstControlBars.GetNext(pos))->EnableGripper(bEnable);
}

void CQXVPBarContainerManager::HideAll() {
    for (const CObList* pList : {&m_lstControlBars, &m_lstSliders}) {
        for (POSITION pos = pList->GetHeadPosition(); pos != nullptr;)
            static_cast<CWnd*>(pList->GetNext(pos))->ShowWindow(SW_HIDE);
    }
}

// One pane that can float is enough, and an empty group answers FALSE. AllBarsCanBeAttached works
// the other way round: one refusal decides, and an empty group answers TRUE.
BOOL CQXVPBarContainerManager::CanFloat() const {
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;) {
        if (static_cast<CQXVPDockingControlBar*>(m_lstControlBars.GetNext(pos))->CanFloat())
            return TRUE;
    }
    return FALSE;
}

BOOL CQXVPBarContainerManager::IsInnerBar() const {
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;) {
        if (static_cast<CQXVPDockingControlBar*>(m_lstControlBars.GetNext(pos))->IsInnerBar())
            return TRUE;
    }
    return FALSE;
}

BOOL CQXVPBarContainerManager::AllBarsCanBeAttached() const {
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;) {
        if (!static_cast<CQXVPDockingControlBar*>(m_lstControlBars.GetNext(pos))->CanBeAttached())
            return FALSE;
    }
    return TRUE;
}

void CQXVPBarContainerManager::SuspendAutoHide(BOOL bSuspend) {
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;)
        static_cast<CQXVPDockingControlBar*>(m_lstControlBars.GetNext(pos))->SetAutoHideSuspended(bSuspend);
}

// Unhooks the slider from the list, from its back pointer and from its node, but does not destroy
// its window. The node keeps both its parts and has a null slider from then on.
void CQXVPBarContainerManager::RemoveSlider(CQXVPSlider* pSlider) {
    if (POSITION pos = m_lstSliders.Find(pSlider)) {
        m_lstSliders.RemoveAt(pos);
        pSlider->SetContainerManager(nullptr);
    }
    if (m_pRootContainer == nullptr)
        return;
    if (CQXVPBarContainer* pContainer = m_pRootContainer->Find(pSlider, CQXVPBarContainer::BC_FIND_BY_SLIDER))
        pContainer->SetSlider(nullptr);
}

// Searches the whole tree for the pane as a first part and then again as a second part. bLeftBar
// is written only when a node is found, so callers set it beforehand and must not rely on it after
// a null result.
CQXVPBarContainer* CQXVPBarContainerManager::FindContainer(CQXVPDockingControlBar* pBar,
                                                           BOOL& bLeftBar) const {
    if (m_pRootContainer == nullptr)
        return nullptr;
    if (CQXVPBarContainer* pContainer =
            m_pRootContainer->Find(pBar, CQXVPBarContainer::BC_FIND_BY_LEFT_BAR)) {
        bLeftBar = TRUE;
        return pContainer;
    }
    if (CQXVPBarContainer* pContainer =
            m_pRootContainer->Find(pBar, CQXVPBarContainer::BC_FIND_BY_RIGHT_BAR)) {
        bLeftBar = FALSE;
        return pContainer;
    }
    return nullptr;
}

// Works only while a node still holds the pane, so the call has to come before RemoveControlBar.
void CQXVPBarContainerManager::StoreRecentDockInfo(CQXVPDockingControlBar* pBar) {
    BOOL bLeft = FALSE;
    if (CQXVPBarContainer* pContainer = FindContainer(pBar, bLeft))
        pContainer->StoreRecentDockInfo(pBar);
}

// ---- Sliders ----

CQXVPSlider* CQXVPBarContainerManager::CreateSlider(CRect rectSlider, DWORD dwSliderStyle, int nSliderID) {
    // The id is settled before the window exists because it becomes the window's child id. With
    // the counter at 5, asking for 9 gives 9 and moves the counter to 10, while asking for 0 gives
    // 5 and moves it to 6; asking for 3 leaves the counter alone. The largest int is turned away
    // because one more than it would overflow.
    auto pSlider = std::make_unique<CQXVPSlider>(FALSE);
    // An id that is no id (a saved layout may carry any number) takes the next free one too.
    if (nSliderID < 1 || nSliderID == std::numeric_limits<int>::max())
        nSliderID = CQXVPSlider::s_nextSliderID++;
    else if (nSliderID >= CQXVPSlider::s_nextSliderID)
        CQXVPSlider::s_nextSliderID = nSliderID + 1;
    // Ids must be unique within the group. After a clash the walk starts again from the head,
    // since the new number could equal that of a slider already passed. With sliders 3 and 7 and
    // the counter at 8, asking for 3 gives 8, and the second walk finds no match.
    for (POSITION pos = m_lstSliders.GetHeadPosition(); pos != nullptr;) {
        if (static_cast<CQXVPSlider*>(m_lstSliders.GetNext(pos))->GetSliderID() == nSliderID) {
            nSliderID = CQXVPSlider::s_nextSliderID++;
            pos = m_lstSliders.GetHeadPosition();
        }
    }
    // The slider deletes itself with its window, once there is one.
    if (!pSlider->CreateEx(0, dwSliderStyle, rectSlider, m_pDockSite, static_cast<UINT>(nSliderID), nullptr))
        return nullptr;
    pSlider->ShowWindow(SW_SHOW);
    pSlider->SetContainerManager(this);
    m_lstSliders.AddTail(pSlider.get());
    // From here on the object lives as long as its window. The pointers in the list and in the
    // node do not own it, so it must not be deleted through them.
    return pSlider.release();
}

// ---- Docking beside ----

BOOL CQXVPBarContainerManager::InsertControlBar(CQXVPDockingControlBar* pBarToInsert,
                                                CQXVPDockingControlBar* pTargetBar, DWORD dwAlignment,
                                                int nSliderID) {
    // dwAlignment names the side of the target on which the new pane goes. A target that is null
    // or not in this group's list is refused before anything changes.
    if (pTargetBar == nullptr)
        return FALSE;
    POSITION pos = m_lstControlBars.Find(pTargetBar);
    if (pos == nullptr)
        return FALSE;
    return BuildContainers(pTargetBar, pBarToInsert, pos, dwAlignment, nSliderID);
}

BOOL CQXVPBarContainerManager::BuildContainers(CQXVPDockingControlBar* pTargetBar,
                                               CQXVPDockingControlBar* pBarToInsert, POSITION posTarget,
                                               DWORD dwAlignment, int nSliderID) {
    // Other style bits may come along and are masked off. Exactly one side must remain; none, or
    // several together such as CBRS_ALIGN_ANY, is refused.
    const DWORD dwSide = dwAlignment & CBRS_ALIGN_ANY;
    if (dwSide != CBRS_ALIGN_LEFT && dwSide != CBRS_ALIGN_RIGHT && dwSide != CBRS_ALIGN_TOP &&
        dwSide != CBRS_ALIGN_BOTTOM)
        return FALSE;
    CRect rectTarget;
    pTargetBar->GetWindowRect(rectTarget);
    CRect rectNew;
    pBarToInsert->GetWindowRect(rectNew);
    CSize sizeMin;
    pBarToInsert->GetMinSize(sizeMin);
    // Only the size of the new pane matters, so its rectangle can stay in screen coordinates. A
    // pane 80 wide with a minimum width of 120 goes in as 120.
    const CSize sizeNew(std::max(rectNew.Width(), static_cast<int>(sizeMin.cx)),
                        std::max(rectNew.Height(), static_cast<int>(sizeMin.cy)));
    // The target's rectangle gives positions as well as sizes, and these must be in the dock
    // site's client coordinates for the moves and for the slider below.
    if (m_pDockSite != nullptr)
        m_pDockSite->ScreenToClient(rectTarget);
    docking::BesidePlacement placement;
    // No window has moved and no list has changed yet, so a refusal leaves the group as it was.
    if (!docking::PlaceBeside(rectTarget, sizeNew, dwSide, IsRightToLeft() != FALSE,
                              CQXVPSlider::s_defaultWidth, placement))
        return FALSE;

    // List order follows the layout, which GetFirstVisibleBar and the recent-neighbour record
    // depend on. The pane is listed before the slider is made, so a failure there has to take it
    // out again.
    if (dwSide == CBRS_ALIGN_BOTTOM || dwSide == CBRS_ALIGN_RIGHT)
        m_lstControlBars.InsertAfter(posTarget, pBarToInsert);
    else
        m_lstControlBars.InsertBefore(posTarget, pBarToInsert);

    constexpr UINT kMove = SWP_NOZORDER | SWP_NOACTIVATE;
    // SetWindowPos reads a child's position relative to its parent, so these rectangles fit only
    // panes that are already children of the dock site.
    pTargetBar->SetWindowPos(nullptr, placement.rectTarget.left, placement.rectTarget.top,
                             placement.rectTarget.Width(), placement.rectTarget.Height(), kMove);
    pBarToInsert->SetWindowPos(nullptr, placement.rectNew.left, placement.rectNew.top,
                               placement.rectNew.Width(), placement.rectNew.Height(), kMove);
    CQXVPSlider* pSlider = CreateSlider(placement.rectSlider,
                                        placement.horizontalSlider ? QXVP_SS_HORZ : QXVP_SS_VERT, nSliderID);
    // A pane must not stay in the list when no node is going to hold it.
    if (pSlider == nullptr) {
        if (POSITION pos = m_lstControlBars.Find(pBarToInsert))
            m_lstControlBars.RemoveAt(pos);
        return FALSE;
    }
    // The first argument is the left or top part. The placement decides which pane that is, since
    // it was worked out with the reading direction in mind.
    std::unique_ptr<CQXVPBarContainer> pContainer = placement.newIsLeft
                                                        ? NewContainer(pBarToInsert, pTargetBar, pSlider)
                                                        : NewContainer(pTargetBar, pBarToInsert, pSlider);
    // The root finds the place by the target, so the flag must name the side on which the target
    // sits in the new node. A pane N docked left of T gives the node (N, T) with newIsLeft set, so
    // FALSE is passed and the tree is searched for the right bar, T.
    return m_pRootContainer->AddSubContainer(std::move(pContainer), !placement.newIsLeft);
}

// ---- Removing, replacing, putting back ----

BOOL CQXVPBarContainerManager::RemoveControlBar(CQXVPDockingControlBar* pBar) {
    // Takes the pane out of the tree and then out of the list, without destroying its window. A
    // pane that no node holds gives FALSE and leaves the list alone.
    if (m_pRootContainer == nullptr)
        return FALSE;
    BOOL bLeft = FALSE;
    CQXVPBarContainer* pContainer = FindContainer(pBar, bLeft);
    if (pContainer == nullptr)
        return FALSE;
    // RemoveBar asks whether the pane is on the right, FindContainer reports whether it is on the
    // left, hence the negation.
    pContainer->RemoveBar(pBar, !bLeft);
    m_pRootContainer->CheckSliderVisibility();
    if (CQXVPSlider* pSlider = pContainer->GetSlider(); pSlider != nullptr && !pSlider->IsDefault())
        pSlider->ShowWindow(SW_HIDE);
    if (POSITION pos = m_lstControlBars.Find(pBar)) {
        // The order is recorded while the pane is still listed, because
        // InsertBarNearRecentNeighbours looks for the pane's own handle in it and walks back from
        // there. Handles can be compared later even when a neighbour's window is gone, which a
        // pane pointer would not allow.
        CList<HWND, HWND> lstHandles;
        for (POSITION posBar = m_lstControlBars.GetHeadPosition(); posBar != nullptr;)
            lstHandles.AddTail(static_cast<CWnd*>(m_lstControlBars.GetNext(posBar))->GetSafeHwnd());
        // A group in a floating mini frame and one docked in a main frame keep separate records,
        // so a return to one does not use the order of the other.
        const BOOL bForDock = DYNAMIC_DOWNCAST(CQXVPMiniFrameWnd, m_pDockSite) == nullptr;
        pBar->m_recentDockInfo.SetRecentBarList(lstHandles, bForDock);
        m_lstControlBars.RemoveAt(pos);
    }
    return TRUE;
}

BOOL CQXVPBarContainerManager::ReplaceControlBar(CQXVPDockingControlBar* pBarOld,
                                                 CQXVPDockingControlBar* pBarNew) {
    // An old pane that is not listed means there is no place to take over: the new one is appended
    // to the list and the tree stays as it is.
    POSITION pos = m_lstControlBars.Find(pBarOld);
    if (pos == nullptr) {
        m_lstControlBars.AddTail(pBarNew);
        return TRUE;
    }
    BOOL bLeft = FALSE;
    // The new pane takes the same side of the same node and, below, the same list position, so the
    // slider and the order of the group are unchanged.
    if (CQXVPBarContainer* pContainer = FindContainer(pBarOld, bLeft))
        pContainer->SetBar(pBarNew, bLeft);
    m_lstControlBars.SetAt(pos, pBarNew);
    return TRUE;
}

// Puts a returning pane back into the node it was recorded with, making sliders again where
// needed. The result is null when the node is not in this tree or the pane found no place. It can
// also be a pane other than pBar, and then the list is left alone, so callers must compare the
// result with what they passed in.
CQXVPDockingControlBar* CQXVPBarContainerManager::AddControlBarAndSlider(CQXVPDockingControlBar* pBar,
                                                                         CQXVPBarContainer* pContainer) {
    if (m_pRootContainer == nullptr || pContainer == nullptr ||
        m_pRootContainer->Find(pContainer, CQXVPBarContainer::BC_FIND_BY_CONTAINER) == nullptr)
        return nullptr;
    // Does nothing when the node still has its slider or never saved one, for which a style of 0
    // stands. The saved rectangle only gives a starting position; later layouts move it.
    auto restoreSlider = [this](CQXVPBarContainer* pNode) {
        if (pNode->GetSlider() != nullptr || pNode->SavedSliderStyle() == 0)
            return;
        pNode->SetSlider(CreateSlider(pNode->SavedSliderRect(), pNode->SavedSliderStyle()));
    };
    // Which divider is missing depends on what is left in the node. With one part still there, the
    // returning pane needs the node's own slider. In an empty node it will be alone, so the
    // dividers it needs are those of the ancestors; the walk stops short of the root.
    if (!pContainer->IsEmpty()) {
        restoreSlider(pContainer);
    } else {
        for (CQXVPBarContainer* pNode = pContainer->GetParentContainer();
             pNode != nullptr && pNode != m_pRootContainer.get(); pNode = pNode->GetParentContainer())
            restoreSlider(pNode);
    }
    CQXVPDockingControlBar* pPlaced = pContainer->AddRecentControlBar(pBar);
    // Only a pane that took a place of its own joins the list and has the sliders checked again.
    if (pPlaced == nullptr || pPlaced != pBar)
        return pPlaced;
    m_pRootContainer->CheckSliderVisibility();
    InsertBarNearRecentNeighbours(pBar);
    return pBar;
}

// Restores the pane's place in the list from the recorded order: it goes after the nearest earlier
// neighbour that is still here, and to the head when there is none or no record. With the order A
// B P C recorded and B gone, P goes after A; with only C left, P goes in front of it. A pane
// already listed is not added twice.
void CQXVPBarContainerManager::InsertBarNearRecentNeighbours(CQXVPDockingControlBar* pBar) {
    if (m_lstControlBars.Find(pBar) != nullptr)
        return;
    const BOOL bForDock = DYNAMIC_DOWNCAST(CQXVPMiniFrameWnd, m_pDockSite) == nullptr;
    const CList<HWND, HWND>& lstRecent = *pBar->m_recentDockInfo.GetRecentBarList(bForDock);
    POSITION posOwn = lstRecent.Find(pBar->GetSafeHwnd());
    if (posOwn != nullptr) {
        POSITION pos = posOwn;
        // This first step returns the pane's own handle, which is dropped; it is made just to move
        // on to the neighbour before it.
        lstRecent.GetPrev(pos);
        while (pos != nullptr) {
            const HWND hWnd = lstRecent.GetPrev(pos);
            for (POSITION posBar = m_lstControlBars.GetHeadPosition(); posBar != nullptr;) {
                const POSITION posThis = posBar;
                if (static_cast<CWnd*>(m_lstControlBars.GetNext(posBar))->GetSafeHwnd() == hWnd) {
                    m_lstControlBars.InsertAfter(posThis, pBar);
                    return;
                }
            }
        }
    }
    m_lstControlBars.AddHead(pBar);
}

// ---- Layout ----

void CQXVPBarContainerManager::GetWindowRect(CRect& rect) const {
    // Cleared first so that the caller gets an empty rectangle when there is no root.
    rect.SetRectEmpty();
    if (m_pRootContainer != nullptr)
        m_pRootContainer->GetWindowRect(rect, FALSE);
}

// Gives the part of the group's rectangle that no pane or slider covers, in screen coordinates.
// Hidden windows are counted as covering too, since the walk does not test for visibility.
void CQXVPBarContainerManager::GetEmptyArea(CRect& rect) const {
    GetWindowRect(rect);
    CRect rectCovered;
    rectCovered.SetRectEmpty();
    for (const CObList* pList : {&m_lstControlBars, &m_lstSliders}) {
        for (POSITION pos = pList->GetHeadPosition(); pos != nullptr;) {
            auto* pWnd = static_cast<CWnd*>(pList->GetNext(pos));
            CRect rectWnd;
            pWnd->GetWindowRect(rectWnd);
            rectCovered.UnionRect(rectCovered, rectWnd);
        }
    }
    CRect rectRoot = rect;
    // SubtractRect cuts only when the covered area spans the group fully in one direction;
    // otherwise the rectangle stays whole. A group from 0 to 300 covered from 0 to 200 over its
    // full height leaves 200 to 300. As the covered area is one bounding rectangle, gaps between
    // panes do not show.
    rect.SubtractRect(rectRoot, rectCovered);
}

void CQXVPBarContainerManager::GetMinSize(CSize& size) const {
    size = CSize(0, 0);
    if (m_pRootContainer != nullptr)
        m_pRootContainer->GetMinSize(size);
}

// The rectangle is in client coordinates of the dock site. Deferring a move can yield a new HDWP,
// so the caller has to go on with the returned one.
HDWP CQXVPBarContainerManager::ResizeBarContainers(CRect rect, HDWP hdwp) {
    if (m_pRootContainer == nullptr)
        return hdwp;
    return m_pRootContainer->ResizeContainer(rect, hdwp, FALSE);
}

// The left and right edges change the width; any other edge code, corners included, counts as a
// change of height. Shrinking is passed down as a negative amount: 20 with bGrow FALSE becomes
// -20.
int CQXVPBarContainerManager::StretchBarContainers(int nEdge, BOOL bGrow, int nAmount, HDWP& hdwp) {
    if (m_pRootContainer == nullptr)
        return 0;
    const BOOL bHorz = nEdge == WMSZ_RIGHT || nEdge == WMSZ_LEFT;
    return m_pRootContainer->StretchContainer(bGrow ? nAmount : -nAmount, bHorz, TRUE, TRUE, hdwp);
}

BOOL CQXVPBarContainerManager::UpdateSliderVisibility() {
    if (m_pRootContainer != nullptr)
        m_pRootContainer->CheckSliderVisibility();
    return IsVisible();
}

// The default slider resizes the group as a whole, while an inner slider shifts space between the
// two parts of its node. For the default slider the result is 0 however far the edge moved; for an
// inner one it is what MoveSliderBy returns, or 0 when no node holds it.
int CQXVPBarContainerManager::OnSliderMove(CQXVPSlider* pSlider, int nDelta, HDWP& hdwp) {
    if (m_pRootContainer == nullptr)
        return 0;
    if (pSlider == m_pDefaultSlider) {
        CRect rect;
        GetWindowRect(rect);
        if (m_pDockSite != nullptr)
            m_pDockSite->ScreenToClient(rect);
        CSize sizeMin;
        GetMinSize(sizeMin);
        const BOOL bRightToLeft = IsRightToLeft();
        // The edge that moves is the one facing the middle of the frame, while the edge at the
        // frame's border stays put. For a group at the top from 0 to 100 with a minimum height of
        // 60, a delta of -70 would put the bottom at 30, and the clamp holds it at 60.
        switch (pSlider->GetCurrentAlignment()) {
        case CBRS_ALIGN_TOP:
            rect.bottom = std::max(rect.bottom + nDelta, rect.top + sizeMin.cy);
            break;
        case CBRS_ALIGN_BOTTOM:
            rect.top = std::min(rect.top + nDelta, rect.bottom - sizeMin.cy);
            break;
        case CBRS_ALIGN_LEFT:
            // In a mirrored dock site client x runs the other way, so the moving edge is the
            // opposite one.
            if (bRightToLeft)
                rect.left += nDelta;
            else
                rect.right = std::max(rect.right + nDelta, rect.left + sizeMin.cx);
            break;
        case CBRS_ALIGN_RIGHT:
            if (bRightToLeft)
                rect.right += nDelta;
            else
                rect.left = std::min(rect.left + nDelta, rect.right - sizeMin.cx);
            break;
        default:
            break;
        }
        // The new handle must reach the caller through hdwp, because the old one may no longer be
        // valid after a deferred move.
        hdwp = ResizeBarContainers(rect, hdwp);
        return 0;
    }
    CQXVPBarContainer* pContainer = m_pRootContainer->Find(pSlider, CQXVPBarContainer::BC_FIND_BY_SLIDER);
    return pContainer != nullptr ? pContainer->MoveSliderBy(nDelta, hdwp) : 0;
}

// Tells how far a slider may be dragged either way and in which steps, working in screen
// coordinates. A slider that no node holds gets the range 0 to 0 and a step of -1.
void CQXVPBarContainerManager::GetMinMaxOffset(CQXVPSlider* pSlider, int& nMinOffset, int& nMaxOffset,
                                               int& nStep) {
    nMinOffset = nMaxOffset = 0;
    nStep = -1;
    if (m_pRootContainer == nullptr)
        return;
    CRect rectSlider;
    pSlider->GetWindowRect(rectSlider);
    docking::SliderLimits limits;
    if (pSlider == m_pDefaultSlider) {
        CRect rectGroup;
        GetWindowRect(rectGroup);
        CSize sizeMin;
        GetMinSize(sizeMin);
        // DeflateRect moves both edges of a direction inward by the minimum, so each edge then
        // marks how near the opposite one may come. A group from 0 to 300 with a minimum of 100
        // becomes 100 to 200: the right edge may go down to 100, the left one up to 200.
        rectGroup.DeflateRect(sizeMin.cx, sizeMin.cy);
        CRect rectFree;
        rectFree.SetRectEmpty();
        // Without a dock manager the free area stays empty, and the limits are worked out from
        // that.
        if (CQXVPDockManager* pDockManager = GlobalUtilsInstance().GetDockManager(m_pDockSite)) {
            rectFree = pDockManager->GetClientAreaBounds();
            if (m_pDockSite != nullptr)
                m_pDockSite->ClientToScreen(rectFree);
            // Keeps a strip of the frame's client area out of the reach of the drag, so that the
            // group cannot take all of it.
            rectFree.DeflateRect(CQXVPSlider::s_minClientMargin, CQXVPSlider::s_minClientMargin);
        }
        limits =
            docking::DefaultSliderLimits(pSlider->GetCurrentAlignment(), rectSlider, rectGroup, rectFree);
        nStep = m_pRootContainer->GetStepSize();
    } else {
        CQXVPBarContainer* pContainer = m_pRootContainer->Find(pSlider, CQXVPBarContainer::BC_FIND_BY_SLIDER);
        if (pContainer == nullptr)
            return;
        // An inner slider is bounded by its own node, not by the group: the node's rectangle and
        // the minimum sizes of its two parts go into the limits.
        CRect rectNode;
        pContainer->GetWindowRect(rectNode);
        CSize sizeLeftMin;
        CSize sizeRightMin;
        pContainer->GetMinSizeLeft(sizeLeftMin);
        pContainer->GetMinSizeRight(sizeRightMin);
        limits = docking::InnerSliderLimits(pSlider->IsHorizontal() != FALSE, rectSlider, rectNode,
                                            sizeLeftMin, sizeRightMin);
        nStep = pContainer->GetStepSize();
    }
    nMinOffset = limits.minimum;
    nMaxOffset = limits.maximum;
}

// ---- The pane under a point ----

BOOL CQXVPBarContainerManager::BarFromMiniFrameCaption(CPoint point, CQXVPDockingControlBar*& pBar) const {
    // The caption of a floating frame stands for a pane only while the frame shows no more than
    // one; with two or more it would be unclear which is meant. pBar is null on every FALSE.
    pBar = nullptr;
    auto* pFrame = DYNAMIC_DOWNCAST(CQXVPMultiMiniFrameWnd, m_pDockSite);
    if (pFrame == nullptr || pFrame->GetVisibleBarCount() > 1)
        return FALSE;
    CRect rectCaption;
    pFrame->GetCaptionRect(rectCaption);
    CRect rectWindow;
    pFrame->GetWindowRect(rectWindow);
    // The caption rectangle is relative to the window's corner, the point is in screen
    // coordinates. For a window at (400, 300), a caption top of 4 becomes 304.
    rectCaption.OffsetRect(rectWindow.TopLeft());
    if (!rectCaption.PtInRect(point))
        return FALSE;
    pBar = DYNAMIC_DOWNCAST(CQXVPDockingControlBar, pFrame->GetFirstVisibleBar());
    return pBar != nullptr;
}

// Two passes over the visible panes, the first match in list order winning. The first looks at
// tabs, caption and body of each pane; the second, left out when bExactBar is set, takes whole
// panes widened by nSensitivity. bIsTabArea is reset here but bCaption is not, so the caller must
// set it to FALSE beforehand.
CQXVPDockingControlBar* CQXVPBarContainerManager::ControlBarFromPoint(CPoint point, int nSensitivity,
                                                                      BOOL bExactBar, BOOL& bIsTabArea,
                                                                      BOOL& bCaption) {
    bIsTabArea = FALSE;
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;) {
        auto* pBar = static_cast<CQXVPDockingControlBar*>(m_lstControlBars.GetNext(pos));
        if ((pBar->GetStyle() & WS_VISIBLE) == 0)
            continue;
        CRect rectTop;
        CRect rectBottom;
        pBar->GetTabArea(rectTop, rectBottom);
        // Tabs are tested before the caption and the body. A pane without tabs has empty areas
        // here, and an empty rectangle contains no point.
        if (rectTop.PtInRect(point) || rectBottom.PtInRect(point)) {
            bIsTabArea = TRUE;
            return pBar;
        }
        if (pBar->HitTestCaptionButtons(point, TRUE) == HTCAPTION) {
            bCaption = TRUE;
            return pBar;
        }
        CRect rectBar;
        pBar->GetWindowRect(rectBar);
        // What remains is the body, without the caption and the bottom tabs. A point in the
        // caption that the test above did not report as HTCAPTION therefore falls outside and is
        // left for the second pass.
        rectBar.top += pBar->GetCaptionHeight();
        rectBar.bottom -= rectBottom.Height();
        if (!rectBar.PtInRect(point))
            continue;
        // With the smart-docking markers out, the lit marker says where on the pane the drop goes.
        CQXVPDockManager* pDockManager = GlobalUtilsInstance().GetDockManager(pBar->GetParent());
        const CQXVPSmartDockingManager* pSmart =
            pDockManager != nullptr ? pDockManager->FindSmartDockingManager() : nullptr;
        if (pSmart != nullptr && pSmart->IsStarted()) {
            // The centre marker counts as a hit on the caption, the other arms do not. A code
            // outside the range leaves bCaption as the caller set it, and the pane is returned in
            // either case.
            const int nCode = pSmart->GetHighlightedCode();
            if (nCode >= docking::kArmFirst && nCode <= docking::kArmCentre)
                bCaption = nCode == docking::kArmCentre;
            return pBar;
        }
        CRect rectInner = rectBar;
        rectInner.DeflateRect(nSensitivity, nSensitivity);
        // With a sensitivity only the rim of the body counts. For a body from 0 to 200 and a
        // sensitivity of 10, x at 5 or 195 hits, while a point at 100, equally far from top and
        // bottom, does not. A sensitivity of 0 makes the whole body count.
        if (nSensitivity == 0 || !rectInner.PtInRect(point))
            return pBar;
    }
    if (bExactBar)
        return nullptr;
    // Catches points just outside a pane, for instance over a slider. The whole widened rectangle
    // counts, so a point deep inside, passed over above, also gets its pane here.
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;) {
        auto* pBar = static_cast<CQXVPDockingControlBar*>(m_lstControlBars.GetNext(pos));
        if ((pBar->GetStyle() & WS_VISIBLE) == 0)
            continue;
        CRect rectBar;
        pBar->GetWindowRect(rectBar);
        rectBar.InflateRect(nSensitivity, nSensitivity);
        if (rectBar.PtInRect(point))
            return pBar;
    }
    return nullptr;
}

// ---- Other groups ----

int CQXVPBarContainerManager::TakeOverManager(CQXVPBarContainerManager& barManager) {
    // Moves the visible part of another group into this one and returns 1. This group must be
    // empty and its dock site must have a dock manager; otherwise the result is 0 and neither
    // group has changed.
    if (m_pRootContainer == nullptr || !m_pRootContainer->IsEmpty() ||
        GlobalUtilsInstance().GetDockManager(m_pDockSite) == nullptr ||
        barManager.m_pRootContainer == nullptr)
        return 0;
    // The collecting call below appends, so leftovers would otherwise mix with the windows taken
    // over.
    m_lstControlBars.RemoveAll();
    m_lstSliders.RemoveAll();
    // Collecting must come before removing, as both go by the visible style. Hidden panes stay
    // listed with the other manager.
    barManager.GetVisibleBarsAndSliders(m_lstControlBars, m_lstSliders);
    barManager.RemoveVisibleBarsAndSliders();
    m_pRootContainer->SetSubContainer(barManager.m_pRootContainer->Copy(m_pRootContainer.get()), TRUE);
    // The change has to go deep: each node of the copied tree must name this manager, not just the
    // root.
    m_pRootContainer->SetManager(this, TRUE);
    GlobalUtilsInstance().ReparentBars(m_lstControlBars, m_pDockSite, TRUE);
    GlobalUtilsInstance().ReparentBars(m_lstSliders, m_pDockSite, TRUE);
    for (POSITION pos = m_lstSliders.GetHeadPosition(); pos != nullptr;)
        static_cast<CQXVPSlider*>(m_lstSliders.GetNext(pos))->SetContainerManager(this);
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;) {
        auto* pBar = static_cast<CQXVPDockingControlBar*>(m_lstControlBars.GetNext(pos));
        // The default slider is the divider at the group's outer edge, so panes arriving from
        // elsewhere have to learn its handle and the side it stands for.
        if (m_pDefaultSlider != nullptr) {
            pBar->SetDefaultSlider(m_pDefaultSlider->GetSafeHwnd());
            pBar->SetCurrentAlignment(m_pDefaultSlider->GetCurrentAlignment());
        }
        pBar->AddControlBarToFrame(pBar);
        pBar->EnableGripper(TRUE);
    }
    m_pRootContainer->CheckSliderVisibility();
    m_pRootContainer->CalcPercentages();
    return 1;
}

// Docks a whole group beside one pane of this group. With bCopy the visible part is copied and the
// other manager keeps its own tree and its hidden panes. Without it the tree itself moves over,
// and the other manager is left without a root, so calls that need one do nothing there.
BOOL CQXVPBarContainerManager::InsertManager(CQXVPDockingControlBar* pTargetBar, DWORD dwAlignment,
                                             CQXVPBarContainerManager& barManager, BOOL bCopy) {
    CObList lstBars;
    CObList lstSliders;
    // Gathered up front, because with bCopy the visible entries are removed from the other
    // manager's lists before they are needed below.
    barManager.GetVisibleBarsAndSliders(lstBars, lstSliders);
    BOOL bLeft = FALSE;
    POSITION posTarget = m_lstControlBars.Find(pTargetBar);
    if (FindContainer(pTargetBar, bLeft) == nullptr || posTarget == nullptr ||
        barManager.m_pRootContainer == nullptr)
        return FALSE;
    std::unique_ptr<CQXVPBarContainer> pTree;
    if (bCopy) {
        pTree = barManager.m_pRootContainer->Copy(nullptr);
        barManager.RemoveVisibleBarsAndSliders();
    } else {
        pTree = std::move(barManager.m_pRootContainer);
    }
    pTree->SetManager(this, TRUE);
    GlobalUtilsInstance().ReparentBars(lstBars, m_pDockSite, TRUE);
    GlobalUtilsInstance().ReparentBars(lstSliders, m_pDockSite, TRUE);
    if (!InsertTreeBeside(pTargetBar, std::move(pTree), dwAlignment))
        return FALSE;
    // The order of the arriving panes must survive. Inserting each before the fixed target T gives
    // A B T. Going after it, the position has to advance with each pane to give T A B; with a
    // fixed one the result would be T B A.
    const BOOL bBefore = (dwAlignment & (CBRS_ALIGN_LEFT | CBRS_ALIGN_TOP)) != 0;
    for (POSITION pos = lstBars.GetHeadPosition(); pos != nullptr;) {
        auto* pBar = static_cast<CQXVPDockingControlBar*>(lstBars.GetNext(pos));
        if (bBefore)
            m_lstControlBars.InsertBefore(posTarget, pBar);
        else
            posTarget = m_lstControlBars.InsertAfter(posTarget, pBar);
        pBar->EnableGripper(TRUE);
        ::RedrawWindow(pBar->GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
    }
    for (POSITION pos = lstSliders.GetHeadPosition(); pos != nullptr;) {
        auto* pSlider = static_cast<CQXVPSlider*>(lstSliders.GetNext(pos));
        // Drags are handled by the manager that the slider names, so it must be this one from now
        // on.
        pSlider->SetContainerManager(this);
        m_lstSliders.AddTail(pSlider);
    }
    return TRUE;
}

// The counterpart of BuildContainers with a whole tree as the new part. The function takes
// ownership of the tree, so the caller no longer has it, whatever the result.
BOOL CQXVPBarContainerManager::InsertTreeBeside(CQXVPDockingControlBar* pTargetBar,
                                                std::unique_ptr<CQXVPBarContainer> pTree, DWORD dwAlignment) {
    CRect rectTarget;
    pTargetBar->GetWindowRect(rectTarget);
    if (m_pDockSite != nullptr)
        m_pDockSite->ScreenToClient(rectTarget);
    CRect rectTree;
    // Hidden parts are included, so the size asked for covers the whole tree and not just what is
    // showing.
    pTree->GetWindowRect(rectTree, TRUE);
    CSize sizeMin;
    pTree->GetMinSize(sizeMin);
    const CSize sizeTree(std::max(rectTree.Width(), static_cast<int>(sizeMin.cx)),
                         std::max(rectTree.Height(), static_cast<int>(sizeMin.cy)));
    docking::BesidePlacement placement;
    if (!docking::PlaceBeside(rectTarget, sizeTree, dwAlignment, IsRightToLeft() != FALSE,
                              CQXVPSlider::s_defaultWidth, placement))
        return FALSE;
    // Made before the target is resized, so a failure here leaves the target's window where it
    // was.
    CQXVPSlider* pSlider =
        CreateSlider(placement.rectSlider, placement.horizontalSlider ? QXVP_SS_HORZ : QXVP_SS_VERT);
    if (pSlider == nullptr)
        return FALSE;
    pTargetBar->SetWindowPos(nullptr, placement.rectTarget.left, placement.rectTarget.top,
                             placement.rectTarget.Width(), placement.rectTarget.Height(),
                             SWP_NOZORDER | SWP_NOACTIVATE);
    pTree->ResizeContainer(placement.rectNew, nullptr, TRUE);
    // The side meant for the tree starts out null and is filled by the next call. The target pane
    // is in the node from the start because AddSubContainer finds the place by it: a tree to the
    // right of T gives (T, tree) and a search by the left bar.
    std::unique_ptr<CQXVPBarContainer> pContainer = placement.newIsLeft
                                                        ? NewContainer(nullptr, pTargetBar, pSlider)
                                                        : NewContainer(pTargetBar, nullptr, pSlider);
    pContainer->SetSubContainer(std::move(pTree), placement.newIsLeft);
    return m_pRootContainer->AddSubContainer(std::move(pContainer), !placement.newIsLeft);
}

// Adds the visible panes of another group as tabs of one pane here. Neither tree is changed
// directly; that is left to AttachToTabWnd. The walk runs over a local list, so it is not
// disturbed if attaching a pane alters the other manager's own list.
BOOL CQXVPBarContainerManager::AddBarsAsTabs(CQXVPDockingControlBar* pTargetBar,
                                             CQXVPBarContainerManager& barManager) {
    BOOL bLeft = FALSE;
    if (FindContainer(pTargetBar, bLeft) == nullptr || m_lstControlBars.Find(pTargetBar) == nullptr)
        return FALSE;
    CObList lstBars;
    CObList lstSliders;
    barManager.GetVisibleBarsAndSliders(lstBars, lstSliders);
    CQXVPDockingControlBar* pTarget = pTargetBar;
    for (POSITION pos = lstBars.GetHeadPosition(); pos != nullptr;) {
        auto* pBar = DYNAMIC_DOWNCAST(CQXVPDockingControlBar, lstBars.GetNext(pos));
        if (pBar == nullptr)
            continue;
        CQXVPDockingControlBar* pTabbedBar = nullptr;
        // Attaching can hand back a tabbed pane, and the next pane must then go there and not to
        // the original target. If attaching A to T yields the tabbed pane X, B is attached to X;
        // when nothing comes back, the target stays the same.
        pBar->AttachToTabWnd(pTarget, QXVP_DM_MOUSE, TRUE, &pTabbedBar);
        if (pTabbedBar != nullptr)
            pTarget = pTabbedBar;
    }
    return TRUE;
}
