/*
 * Lays out docked panes as a binary tree: each node has a left or top part and a right or bottom
 * part, holding panes or child nodes, with a slider between them. Sizes are read upward from the
 * panes' windows, and ResizeContainer splits a rectangle downward. A removed pane leaves its node
 * standing while a neighbour takes the room, and AddRecentControlBar can later put the pane back.
 * Reference counts keep nodes for recent-dock records; an unneeded node is folded into its parent.
 * Window rectangles are read in screen coordinates, while MoveWindowInParent and ResizeContainer
 * take the parent's.
 */
#include "ui/docking/BarContainer.h"

#include "platform/afx/AfxWin.h"
#include "ui/docking/BarContainerManager.h"
#include "ui/docking/BarContainerMath.h"
#include "ui/docking/DockingControlBar.h"
#include "ui/docking/MiniFrameWnd.h"
#include "ui/docking/Slider.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

IMPLEMENT_DYNCREATE(CQXVPBarContainer, CObject)

namespace {

// Along the axis of a node's slider: y for a horizontal slider (parts stacked), x for a vertical one.
int Along(const CRect& rect, BOOL bHorzSlider) {
    return bHorzSlider ? rect.Height() : rect.Width();
}

int Along(CSize size, BOOL bHorzSlider) {
    return bHorzSlider ? size.cy : size.cx;
}

// Zero counts as positive, which does not matter to callers that multiply the result by a
// magnitude.
int Sign(int n) {
    return n < 0 ? -1 : 1;
}

// Every node that was collapsed, kept until the program ends: a recent-dock record may still point
// at one after its last reference went.
std::vector<std::unique_ptr<CQXVPBarContainer>>& ReleasedContainers() {
    static std::vector<std::unique_ptr<CQXVPBarContainer>> s_released;
    return s_released;
}

} // namespace

CQXVPBarContainer::CQXVPBarContainer(CQXVPBarContainerManager* pManager, CQXVPDockingControlBar* pLeftBar,
                                     CQXVPDockingControlBar* pRightBar, CQXVPSlider* pSlider)
    : m_pBarLeftTop(pLeftBar), m_pBarRightBottom(pRightBar), m_pSlider(pSlider),
      m_pContainerManager(pManager) {
    m_rectSavedSliderRect.SetRectEmpty();
}

CQXVPBarContainer::~CQXVPBarContainer() {
    DeleteSubtree();
}

// Child nodes go first, then this node's own slider. Panes are not owned by the tree and are left
// alone, and a default slider is only let go, not destroyed.
void CQXVPBarContainer::DeleteSubtree() {
    m_pLeftContainer.reset();
    m_pRightContainer.reset();
    if (m_pSlider != nullptr && !m_pSlider->IsDefault()) {
        CQXVPSlider* pSlider = m_pSlider;
        // The member is cleared first, so code reached while the slider's window is being
        // destroyed cannot find the slider through this node.
        m_pSlider = nullptr;
        if (pSlider->GetSafeHwnd() != nullptr)
            pSlider->DestroyWindow();
    }
    m_pSlider = nullptr;
}

// ---- Helpers ----

CWnd* CQXVPBarContainer::DockSiteWnd() const {
    return m_pContainerManager != nullptr ? m_pContainerManager->GetDockSite() : nullptr;
}

BOOL CQXVPBarContainer::IsAutoHideGroup() const {
    const CQXVPSlider* pDefault =
        m_pContainerManager != nullptr ? m_pContainerManager->GetDefaultSlider() : nullptr;
    // Panes of an auto-hide group are normally hidden, yet must keep their place in the layout;
    // the visibility tests below therefore accept them regardless of their style.
    return pDefault != nullptr && pDefault->IsAutoHideMode();
}

BOOL CQXVPBarContainer::CountsAsVisible(const CQXVPDockingControlBar* pBar) const {
    // The style bit is the pane's own state. IsWindowVisible would also turn false when a parent
    // window is hidden, and the layout would then lose all its panes.
    return pBar != nullptr && ((pBar->GetStyle() & WS_VISIBLE) != 0 || IsAutoHideGroup());
}

CRect CQXVPBarContainer::PartRect(BOOL bLeft, BOOL bIgnoreVisibility) const {
    CRect rect;
    rect.SetRectEmpty();
    CQXVPDockingControlBar* pBar = bLeft ? m_pBarLeftTop : m_pBarRightBottom;
    CQXVPBarContainer* pContainer = SubContainer(bLeft);
    if (pBar != nullptr && (bIgnoreVisibility || CountsAsVisible(pBar))) {
        pBar->GetWindowRect(rect);
        CSize sizeMin;
        pBar->GetMinSize(sizeMin);
        // A pane without extent is given its minimum: width 0 with a minimum of 40 counts as 40.
        // Otherwise its rectangle would be empty and the part would drop out of the union.
        if (rect.Width() <= 0)
            rect.right = rect.left + sizeMin.cx;
        if (rect.Height() <= 0)
            rect.bottom = rect.top + sizeMin.cy;
    }
    if (pContainer != nullptr && (bIgnoreVisibility || pContainer->IsVisible() || IsAutoHideGroup())) {
        CRect rectSub;
        pContainer->GetWindowRect(rectSub, bIgnoreVisibility);
        if (rect.IsRectEmpty())
            rect = rectSub;
        else if (!rectSub.IsRectEmpty())
            rect.UnionRect(rect, rectSub);
    }
    return rect;
}

// With both parts present the union also spans the gap the slider fills: parts at 0 to 100 and 104
// to 300 give 0 to 300. With one part the result is that part's rectangle, and with none it is
// empty.
void CQXVPBarContainer::GetWindowRect(CRect& rect, BOOL bIgnoreVisibility) const {
    const CRect rectLeft = PartRect(TRUE, bIgnoreVisibility);
    const CRect rectRight = PartRect(FALSE, bIgnoreVisibility);
    if (rectLeft.IsRectEmpty())
        rect = rectRight;
    else if (rectRight.IsRectEmpty())
        rect = rectLeft;
    else
        rect.UnionRect(rectLeft, rectRight);
}

// Starts at the parent, never at this node. IsEmpty looks at structure and not at visibility, so
// an ancestor whose panes are all hidden is still returned.
CQXVPBarContainer* CQXVPBarContainer::NonEmptyAncestor() const {
    for (CQXVPBarContainer* pNode = m_pParentContainer; pNode != nullptr; pNode = pNode->m_pParentContainer) {
        if (!pNode->IsEmpty())
            return pNode;
    }
    return nullptr;
}

// ---- Queries ----

void CQXVPBarContainer::GetMinSizeLeft(CSize& size) const {
    // A hidden part asks for no room: its minimum stays (0, 0), so a visible neighbour can be
    // given the whole node.
    size = CSize(0, 0);
    if (m_pBarLeftTop != nullptr && CountsAsVisible(m_pBarLeftTop))
        m_pBarLeftTop->GetMinSize(size);
    if (m_pLeftContainer != nullptr && (m_pLeftContainer->IsVisible() || IsAutoHideGroup())) {
        CSize sizeSub;
        m_pLeftContainer->GetMinSize(sizeSub);
        size.cx = std::max(size.cx, sizeSub.cx);
        size.cy = std::max(size.cy, sizeSub.cy);
    }
}

void CQXVPBarContainer::GetMinSizeRight(CSize& size) const {
    size = CSize(0, 0);
    if (m_pBarRightBottom != nullptr && CountsAsVisible(m_pBarRightBottom))
        m_pBarRightBottom->GetMinSize(size);
    if (m_pRightContainer != nullptr && (m_pRightContainer->IsVisible() || IsAutoHideGroup())) {
        CSize sizeSub;
        m_pRightContainer->GetMinSize(sizeSub);
        size.cx = std::max(size.cx, sizeSub.cx);
        size.cy = std::max(size.cy, sizeSub.cy);
    }
}

void CQXVPBarContainer::GetMinSize(CSize& size) const {
    CSize sizeLeft;
    CSize sizeRight;
    GetMinSizeLeft(sizeLeft);
    GetMinSizeRight(sizeRight);
    // Minimums add up across the slider, and the larger one counts along it. Parts of 50 by 30 and
    // 80 by 40 with a horizontal slider 4 thick need 80 by 74. With the slider hidden or absent,
    // the larger value is taken on both axes.
    if (m_pSlider != nullptr && (m_pSlider->GetStyle() & WS_VISIBLE) != 0) {
        if (m_pSlider->IsHorizontal())
            size = CSize(std::max(sizeLeft.cx, sizeRight.cx),
                         m_pSlider->GetWidth() + sizeLeft.cy + sizeRight.cy);
        else
            size = CSize(m_pSlider->GetWidth() + sizeLeft.cx + sizeRight.cx,
                         std::max(sizeLeft.cy, sizeRight.cy));
        return;
    }
    size = CSize(std::max(sizeLeft.cx, sizeRight.cx), std::max(sizeLeft.cy, sizeRight.cy));
}

int CQXVPBarContainer::GetStepSize() const {
    // The coarsest step in the subtree wins; -1 remains when there is no pane to ask.
    int nStep = -1;
    for (CQXVPDockingControlBar* pBar : {m_pBarLeftTop, m_pBarRightBottom}) {
        if (pBar != nullptr)
            nStep = std::max(nStep, pBar->GetResizeStep());
    }
    for (CQXVPBarContainer* pContainer : {m_pLeftContainer.get(), m_pRightContainer.get()}) {
        if (pContainer != nullptr)
            nStep = std::max(nStep, pContainer->GetStepSize());
    }
    return nStep;
}

// Child nodes that hold no pane at any depth count as nothing, so a node can be empty while it
// still has children. Hidden panes do count.
BOOL CQXVPBarContainer::IsEmpty() const {
    return m_pBarLeftTop == nullptr && m_pBarRightBottom == nullptr &&
           (m_pLeftContainer == nullptr || m_pLeftContainer->IsEmpty()) &&
           (m_pRightContainer == nullptr || m_pRightContainer->IsEmpty());
}

BOOL CQXVPBarContainer::IsVisible() const {
    for (CQXVPDockingControlBar* pBar : {m_pBarLeftTop, m_pBarRightBottom}) {
        if (pBar != nullptr && (pBar->GetStyle() & WS_VISIBLE) != 0)
            return TRUE;
    }
    return (m_pLeftContainer != nullptr && m_pLeftContainer->IsVisible()) ||
           (m_pRightContainer != nullptr && m_pRightContainer->IsVisible());
}

// Without bCheckVisibility the question is whether the part holds any pane at all; with it,
// whether the part takes up room in the current layout.
BOOL CQXVPBarContainer::IsLeftPartEmpty(BOOL bCheckVisibility) const {
    if (m_pBarLeftTop != nullptr && (!bCheckVisibility || CountsAsVisible(m_pBarLeftTop)))
        return FALSE;
    return m_pLeftContainer == nullptr || m_pLeftContainer->IsEmpty() ||
           (bCheckVisibility && !m_pLeftContainer->IsVisible() && !IsAutoHideGroup());
}

BOOL CQXVPBarContainer::IsRightPartEmpty(BOOL bCheckVisibility) const {
    if (m_pBarRightBottom != nullptr && (!bCheckVisibility || CountsAsVisible(m_pBarRightBottom)))
        return FALSE;
    return m_pRightContainer == nullptr || m_pRightContainer->IsEmpty() ||
           (bCheckVisibility && !m_pRightContainer->IsVisible() && !IsAutoHideGroup());
}

BOOL CQXVPBarContainer::IsSliderHorizontal() const {
    // After Copy has handed the slider to another node, the saved orientation still answers for
    // this one.
    return m_pSlider != nullptr ? m_pSlider->IsHorizontal() : m_bSavedSliderHorz;
}

int CQXVPBarContainer::CountContainers() const {
    int nCount = 1;
    for (CQXVPBarContainer* pContainer : {m_pLeftContainer.get(), m_pRightContainer.get()}) {
        if (pContainer != nullptr)
            nCount += pContainer->CountContainers();
    }
    return nCount;
}

int CQXVPBarContainer::GetTotalRefCount() const {
    int nCount = m_dwRefCount;
    for (CQXVPBarContainer* pContainer : {m_pLeftContainer.get(), m_pRightContainer.get()}) {
        if (pContainer != nullptr)
            nCount += pContainer->GetTotalRefCount();
    }
    return nCount;
}

// ---- Structure ----

void CQXVPBarContainer::SetBar(CQXVPDockingControlBar* pBar, BOOL bLeft) {
    (bLeft ? m_pBarLeftTop : m_pBarRightBottom) = pBar;
}

// The assignment destroys whatever node stood on that side, with its whole subtree. A node that
// should survive must be taken out with TakeSubContainer first.
void CQXVPBarContainer::SetSubContainer(std::unique_ptr<CQXVPBarContainer> pContainer, BOOL bLeft) {
    if (pContainer != nullptr)
        pContainer->m_pParentContainer = this;
    (bLeft ? m_pLeftContainer : m_pRightContainer) = std::move(pContainer);
}

std::unique_ptr<CQXVPBarContainer> CQXVPBarContainer::TakeSubContainer(BOOL bLeft) {
    // The move leaves that side null. The taken node still points to its old parent until it is
    // placed again or the pointer is cleared.
    return std::move(bLeft ? m_pLeftContainer : m_pRightContainer);
}

void CQXVPBarContainer::SetManager(CQXVPBarContainerManager* pManager, BOOL bDeep) {
    m_pContainerManager = pManager;
    if (!bDeep)
        return;
    for (CQXVPBarContainer* pContainer : {m_pLeftContainer.get(), m_pRightContainer.get()}) {
        if (pContainer != nullptr)
            pContainer->SetManager(pManager, TRUE);
    }
}

// Searches this node first, then the left subtree, then the right, and returns the first match. A
// null object matches the first node whose slot of that kind is empty, so callers looking for a
// real pane must not pass null.
CQXVPBarContainer* CQXVPBarContainer::Find(CObject* pObject, BC_FIND_CRITERIA criteria) {
    switch (criteria) {
    case BC_FIND_BY_LEFT_BAR:
        if (pObject == m_pBarLeftTop)
            return this;
        break;
    case BC_FIND_BY_RIGHT_BAR:
        if (pObject == m_pBarRightBottom)
            return this;
        break;
    case BC_FIND_BY_SLIDER:
        if (pObject == m_pSlider)
            return this;
        break;
    case BC_FIND_BY_CONTAINER:
        if (pObject == this)
            return this;
        break;
    }
    for (CQXVPBarContainer* pContainer : {m_pLeftContainer.get(), m_pRightContainer.get()}) {
        if (pContainer == nullptr)
            continue;
        if (CQXVPBarContainer* pFound = pContainer->Find(pObject, criteria))
            return pFound;
    }
    return nullptr;
}

// The new node must already hold a pane of this tree, and that pane marks the spot. Adding (B|C)
// by its left pane B to the tree (A|B) gives (A|(B|C)). On FALSE the passed node is destroyed on
// return, since it was taken by value.
BOOL CQXVPBarContainer::AddSubContainer(std::unique_ptr<CQXVPBarContainer> pContainer,
                                        BOOL bSearchByLeftBar) {
    CQXVPDockingControlBar* pBar =
        bSearchByLeftBar ? pContainer->m_pBarLeftTop : pContainer->m_pBarRightBottom;
    CQXVPBarContainer* pHolder = Find(pBar, BC_FIND_BY_LEFT_BAR);
    if (pHolder == nullptr)
        pHolder = Find(pBar, BC_FIND_BY_RIGHT_BAR);
    if (pHolder == nullptr)
        return FALSE;
    pHolder->PlaceSubContainer(std::move(pContainer), pBar);
    return TRUE;
}

void CQXVPBarContainer::PlaceSubContainer(std::unique_ptr<CQXVPBarContainer> pContainer,
                                          CQXVPDockingControlBar* pBar) {
    const BOOL bLeft = m_pBarLeftTop == pBar;
    // The pane now lives in the child node; leaving it here as well would make it count twice in
    // layout and searches.
    SetBar(nullptr, bLeft);
    SetSubContainer(std::move(pContainer), bLeft);
}

// Splits the visible part of the tree off into a new tree of the same shape. Visible panes and
// sliders move to the copy, hidden ones stay here, so both trees are usable afterwards and no pane
// stands in both.
std::unique_ptr<CQXVPBarContainer> CQXVPBarContainer::Copy(CQXVPBarContainer* pParentContainer) {
    auto pCopy = std::make_unique<CQXVPBarContainer>(m_pContainerManager);
    pCopy->m_pParentContainer = pParentContainer;
    pCopy->m_nSavedPercent = m_nSavedPercent;
    for (BOOL bLeft : {TRUE, FALSE}) {
        // A reference to the member, so that setting it to null below really takes the pane out of
        // this node.
        CQXVPDockingControlBar*& pBar = bLeft ? m_pBarLeftTop : m_pBarRightBottom;
        if (pBar != nullptr && (pBar->GetStyle() & WS_VISIBLE) != 0) {
            pCopy->SetBar(pBar, bLeft);
            pBar = nullptr;
        }
        CQXVPBarContainer* pSub = SubContainer(bLeft);
        if (pSub != nullptr && pSub->IsVisible())
            pCopy->SetSubContainer(pSub->Copy(pCopy.get()), bLeft);
    }
    if (m_pSlider != nullptr && (m_pSlider->GetStyle() & WS_VISIBLE) != 0) {
        // Style, orientation and position are saved while the slider is still at hand. The
        // rectangle is turned into the coordinates of the slider's parent.
        m_dwSavedSliderStyle = m_pSlider->GetSliderStyle();
        m_bSavedSliderHorz = m_pSlider->IsHorizontal();
        m_pSlider->GetWindowRect(m_rectSavedSliderRect);
        if (CWnd* pParent = m_pSlider->GetParent())
            pParent->ScreenToClient(m_rectSavedSliderRect);
        pCopy->m_pSlider = m_pSlider;
        m_pSlider = nullptr;
    }
    return pCopy;
}

// Drops one reference. The last one gives the node up only if its structure is no longer needed
// either: a node that separates two parts stays in the tree with a count of zero.
void CQXVPBarContainer::Release() {
    --m_dwRefCount;
    if (m_dwRefCount <= 0 && !m_bDisposed)
        ReleaseIfUnneeded();
}

void CQXVPBarContainer::ReleaseIfUnneeded() {
    // Counts filled slots, not visible ones: a hidden pane or an empty child node is still a part.
    // Two parts need the node to separate them; one part can move up into the parent, and none
    // leaves nothing to keep.
    const int nParts = (m_pBarLeftTop != nullptr) + (m_pBarRightBottom != nullptr) +
                       (m_pLeftContainer != nullptr) + (m_pRightContainer != nullptr);
    if (nParts >= 2 || m_dwRefCount > 0 || m_bDisposed)
        return;
    const BOOL bDefaultSlider = m_pSlider != nullptr && m_pSlider->IsDefault();
    // The root, its direct children and a node with the default slider are never folded. The
    // manager is told instead, so that it can deal with the default slider.
    if (bDefaultSlider || m_pParentContainer == nullptr ||
        m_pParentContainer->m_pParentContainer == nullptr) {
        if (m_pContainerManager != nullptr)
            m_pContainerManager->NotifyDefaultSlider();
        return;
    }
    CQXVPBarContainer* pParent = m_pParentContainer;
    const BOOL bLeftInParent = pParent->m_pLeftContainer.get() == this;
    // This node is taken into pSelf before its part moves up. Setting a child on the same side of
    // the parent would otherwise destroy this node while its own code is running.
    std::unique_ptr<CQXVPBarContainer> pSelf = pParent->TakeSubContainer(bLeftInParent);
    // The remaining part takes this node's place: a parent (A|(B|empty)) becomes (A|B). If no part
    // remains, that side of the parent stays empty.
    if (m_pBarLeftTop != nullptr)
        pParent->SetBar(m_pBarLeftTop, bLeftInParent);
    else if (m_pBarRightBottom != nullptr)
        pParent->SetBar(m_pBarRightBottom, bLeftInParent);
    else if (m_pLeftContainer != nullptr)
        pParent->SetSubContainer(std::move(m_pLeftContainer), bLeftInParent);
    else if (m_pRightContainer != nullptr)
        pParent->SetSubContainer(std::move(m_pRightContainer), bLeftInParent);
    m_pBarLeftTop = m_pBarRightBottom = nullptr;
    m_pLeftContainer.reset();
    m_pRightContainer.reset();
    m_pParentContainer = nullptr;
    if (m_pSlider != nullptr) {
        CQXVPSlider* pSlider = m_pSlider;
        m_pSlider = nullptr;
        if (pSlider->GetSafeHwnd() != nullptr)
            pSlider->DestroyWindow();
    }
    // Marks the node so that a later Release through an old record only lowers the count and does
    // not fold it a second time. The released list now owns it.
    m_bDisposed = TRUE;
    ReleasedContainers().push_back(std::move(pSelf));
}

// Works from the leaves upward, because a child that vanishes can leave this node with too few
// parts and so make it unneeded in the same pass. A folded child stays alive in the released list,
// so its call can still return normally.
void CQXVPBarContainer::ReleaseTree() {
    if (m_pLeftContainer != nullptr)
        m_pLeftContainer->ReleaseTree();
    if (m_pRightContainer != nullptr)
        m_pRightContainer->ReleaseTree();
    const CQXVPBarContainer* pRoot =
        m_pContainerManager != nullptr ? m_pContainerManager->GetRootContainer() : nullptr;
    // Direct children of the root are skipped. A node without a parent does go through, but there
    // it can only notify the manager.
    if (m_pParentContainer != pRoot || m_pParentContainer == nullptr)
        ReleaseIfUnneeded();
}

// Clears pointers only: nodes emptied this way stay in the tree with their sliders until they are
// released.
void CQXVPBarContainer::RemoveInvalidBars() {
    for (CQXVPDockingControlBar** ppBar : {&m_pBarLeftTop, &m_pBarRightBottom}) {
        if (*ppBar != nullptr && m_pContainerManager != nullptr && !m_pContainerManager->IsBarValid(*ppBar))
            *ppBar = nullptr;
    }
    for (CQXVPBarContainer* pContainer : {m_pLeftContainer.get(), m_pRightContainer.get()}) {
        if (pContainer != nullptr)
            pContainer->RemoveInvalidBars();
    }
}

void CQXVPBarContainer::StoreRecentDockInfo(CQXVPDockingControlBar* pBar) {
    const CQXVPSlider* pSlider = pBar->GetDefaultSlider();
    // A pane that is docked in auto-hide mode is not recorded, so the place remembered from before
    // it went there is not overwritten. Floating panes are recorded in any case.
    if (pBar->GetParentMiniFrame() == nullptr && pSlider != nullptr && pSlider->IsAutoHideMode())
        return;
    pBar->m_recentDockInfo.StoreDockInfo(this);
}

// ---- Layout ----

HDWP CQXVPBarContainer::MovePart(BOOL bLeft, CRect rect, HDWP hdwp, BOOL bRedraw, int nPercent) {
    // The rectangle is in the parent's coordinates. The percentage is stored with the pane or
    // child node, where the next split of this node reads it.
    if (CQXVPDockingControlBar* pBar = bLeft ? m_pBarLeftTop : m_pBarRightBottom) {
        hdwp = pBar->MoveWindowInParent(rect, bRedraw, hdwp);
        pBar->SetSizeShare(nPercent);
    }
    if (CQXVPBarContainer* pContainer = SubContainer(bLeft)) {
        hdwp = pContainer->ResizeContainer(rect, hdwp, bRedraw);
        pContainer->SetPercentage(nPercent);
    }
    return hdwp;
}

HDWP CQXVPBarContainer::ResizeContainer(CRect rect, HDWP hdwp, BOOL bRedraw) {
    const BOOL bLeftPresent = !IsLeftPartEmpty(TRUE);
    const BOOL bRightPresent = !IsRightPartEmpty(TRUE);
    if (!bLeftPresent && !bRightPresent)
        return hdwp;
    // A part that is alone gets the whole rectangle and a share of 100. m_dLaidOutRatio is not
    // touched, so the last real split is not overwritten by this one.
    if (!bRightPresent || !bLeftPresent)
        return MovePart(bLeftPresent, rect, hdwp, bRedraw, 100);

    const BOOL bHorz = IsSliderHorizontal();
    const int nThickness = m_pSlider != nullptr ? m_pSlider->GetWidth() : 0;
    // These rectangles are in screen coordinates and rect is not, but only their extents are used
    // below, so the two may be mixed.
    CRect rectNode;
    GetWindowRect(rectNode);
    const CRect rectLeft = PartRect(TRUE, FALSE);
    const CRect rectRight = PartRect(FALSE, FALSE);
    CRect rectLeftRaw;
    CRect rectRightRaw;
    // PartRect fills in a minimum for a pane without extent and so hides the fact that it has just
    // been shown. The unaltered window rectangles are needed for that test.
    if (m_pBarLeftTop != nullptr)
        m_pBarLeftTop->GetWindowRect(rectLeftRaw);
    if (m_pBarRightBottom != nullptr)
        m_pBarRightBottom->GetWindowRect(rectRightRaw);
    const bool bJustShown = (m_pBarLeftTop != nullptr && rectLeftRaw.IsRectEmpty()) ||
                            (m_pBarRightBottom != nullptr && rectRightRaw.IsRectEmpty());
    // A part that is present but has no pane must have a child node, so the child is used without
    // a null check.
    const int nLeftPercent =
        m_pBarLeftTop != nullptr ? m_pBarLeftTop->GetSizeShare() : m_pLeftContainer->GetPercentage();
    const int nRightPercent =
        m_pBarRightBottom != nullptr ? m_pBarRightBottom->GetSizeShare() : m_pRightContainer->GetPercentage();
    // The share kept from the last layout holds while it still gives the split that stands (no slider
    // or stretch moved it since): a share worked out again from whole pixels would drift each time
    // the node is resized.
    const bool bKeepShare = m_bRestoredShare || docking::ShareGives(m_dLaidOutRatio, Along(rectLeft, bHorz),
                                                                    Along(rectNode, bHorz));
    const docking::SplitSize split = docking::ResizeSplit(
        Along(rectNode, bHorz), Along(rectLeft, bHorz), Along(rectRight, bHorz), bJustShown, nLeftPercent,
        nRightPercent, Along(rect, bHorz), nThickness, bKeepShare ? m_dLaidOutRatio : -1);
    // A restored share is honoured for one layout only; from then on it must match the sizes on
    // screen to be kept.
    m_bRestoredShare = FALSE;
    m_dLaidOutRatio = split.ratio;

    CRect rectNewLeft = rect;
    CRect rectNewSlider = rect;
    CRect rectNewRight = rect;
    // The three pieces follow one another without gaps. For a horizontal slider 4 thick, a
    // rectangle from 0 to 300 and a left size of 120, the left part gets 0 to 120, the slider 120
    // to 124 and the right part 124 to 300.
    if (bHorz) {
        rectNewLeft.bottom = rect.top + split.leftSize;
        rectNewSlider.top = rectNewLeft.bottom;
        rectNewSlider.bottom = rectNewSlider.top + nThickness;
        rectNewRight.top = rectNewSlider.bottom;
    } else {
        rectNewLeft.right = rect.left + split.leftSize;
        rectNewSlider.left = rectNewLeft.right;
        rectNewSlider.right = rectNewSlider.left + nThickness;
        rectNewRight.left = rectNewSlider.right;
    }
    // The stored shares are whole numbers that always add up to 100: a ratio of 33.7 is stored as
    // 33 and 67. The exact value lives on in m_dLaidOutRatio.
    const int nRatio = static_cast<int>(split.ratio);
    hdwp = MovePart(TRUE, rectNewLeft, hdwp, bRedraw, nRatio);
    hdwp = MovePart(FALSE, rectNewRight, hdwp, bRedraw, 100 - nRatio);
    if (m_pSlider != nullptr && (m_pSlider->GetStyle() & WS_VISIBLE) != 0)
        hdwp = m_pSlider->MoveWindowInParent(rectNewSlider, bRedraw, hdwp);
    return hdwp;
}

// Writes the shares that match the present sizes into the whole subtree and moves no window. Call
// it once the windows stand where they should, since it measures them.
void CQXVPBarContainer::CalcPercentages() {
    const BOOL bLeftPresent = !IsLeftPartEmpty(TRUE);
    const BOOL bRightPresent = !IsRightPartEmpty(TRUE);
    int nLeftShare = 100;
    if (bLeftPresent && bRightPresent) {
        const BOOL bHorz = IsSliderHorizontal();
        CRect rectNode;
        GetWindowRect(rectNode);
        const int nTotal = Along(rectNode, bHorz);
        const int nLeftPercent =
            m_pBarLeftTop != nullptr ? m_pBarLeftTop->GetSizeShare() : m_pLeftContainer->GetPercentage();
        const int nRightPercent = m_pBarRightBottom != nullptr ? m_pBarRightBottom->GetSizeShare()
                                                               : m_pRightContainer->GetPercentage();
        // Old and new size are the same and no slider thickness is given, so the split serves only
        // to find the share of the node as it stands.
        const docking::SplitSize split = docking::ResizeSplit(nTotal, Along(PartRect(TRUE, FALSE), bHorz),
                                                              Along(PartRect(FALSE, FALSE), bHorz), false,
                                                              nLeftPercent, nRightPercent, nTotal, 0);
        nLeftShare = static_cast<int>(split.ratio);
    }
    for (BOOL bLeft : {TRUE, FALSE}) {
        const int nShare = bLeftPresent && bRightPresent ? (bLeft ? nLeftShare : 100 - nLeftShare) : 100;
        if (CQXVPDockingControlBar* pBar = bLeft ? m_pBarLeftTop : m_pBarRightBottom)
            pBar->SetSizeShare(nShare);
        if (CQXVPBarContainer* pContainer = SubContainer(bLeft)) {
            pContainer->SetPercentage(nShare);
            pContainer->CalcPercentages();
        }
    }
}

// Answers how much of a change the node can take and moves nothing. The stretch is the movement of
// an edge, not growth: at 200 wide with cx = 30, moving the right side gives 230, while moving the
// left side gives 170.
CSize CQXVPBarContainer::CalcAvailableSpace(CSize sizeStretch, BOOL bRightSide) const {
    CRect rect;
    GetWindowRect(rect);
    CRect rectNew = rect;
    if (bRightSide) {
        rectNew.right += sizeStretch.cx;
        rectNew.bottom += sizeStretch.cy;
    } else {
        rectNew.left += sizeStretch.cx;
        rectNew.top += sizeStretch.cy;
    }
    CSize sizeMin;
    GetMinSize(sizeMin);
    return CSize(docking::AvailableChange(rect.Width(), sizeMin.cx, rectNew.Width(), sizeStretch.cx),
                 docking::AvailableChange(rect.Height(), sizeMin.cy, rectNew.Height(), sizeStretch.cy));
}

int CQXVPBarContainer::CalcPartStretch(int nAmount, BOOL bLeft, BOOL bRightSide) const {
    // Parts lie side by side when the slider is vertical, so the movement is then along x; with a
    // horizontal slider it is along y.
    const BOOL bHorzAxis = !IsSliderHorizontal();
    CQXVPDockingControlBar* pBar = bLeft ? m_pBarLeftTop : m_pBarRightBottom;
    CQXVPBarContainer* pContainer = SubContainer(bLeft);
    if (pContainer != nullptr) {
        const CSize sizeAvail =
            pContainer->CalcAvailableSpace(bHorzAxis ? CSize(nAmount, 0) : CSize(0, nAmount), bRightSide);
        return bHorzAxis ? sizeAvail.cx : sizeAvail.cy;
    }
    // A side with neither pane nor child node sets no limit, so the whole amount is reported.
    if (pBar == nullptr)
        return nAmount;
    CRect rect;
    pBar->GetWindowRect(rect);
    if (bRightSide)
        (bHorzAxis ? rect.right : rect.bottom) += nAmount;
    else
        (bHorzAxis ? rect.left : rect.top) += nAmount;
    const CSize sizeChange = pBar->CalcAvailableSize(rect);
    // The pane answers how much it may grow; on the near side an edge moves against its growth.
    const int nGrowth = bHorzAxis ? sizeChange.cx : sizeChange.cy;
    // For example, moving the left edge by 20 makes the pane narrower, which it answers with -20;
    // negated, that is again an edge movement of 20.
    return bRightSide ? nGrowth : -nGrowth;
}

void CQXVPBarContainer::StretchPart(int nAmount, BOOL bLeft, BOOL bHorz, BOOL bRightSide, HDWP& hdwp) {
    if (nAmount == 0)
        return;
    if (CQXVPDockingControlBar* pBar = bLeft ? m_pBarLeftTop : m_pBarRightBottom) {
        CRect rect;
        // MoveControlBar gets the rectangle in screen coordinates, so it is not converted as it
        // would be for MoveWindowInParent.
        pBar->GetWindowRect(rect);
        if (bRightSide)
            (bHorz ? rect.right : rect.bottom) += nAmount;
        else
            (bHorz ? rect.left : rect.top) += nAmount;
        pBar->MoveControlBar(rect, FALSE, hdwp);
    }
    if (CQXVPBarContainer* pContainer = SubContainer(bLeft))
        pContainer->StretchContainer(nAmount, bHorz, bRightSide, TRUE, hdwp);
}

int CQXVPBarContainer::StretchContainer(int nAmount, BOOL bHorz, BOOL bRightSide, BOOL bMoveSlider,
                                        HDWP& hdwp) {
    CWnd* pMainWnd = AfxGetMainWnd();
    if (bHorz && pMainWnd != nullptr && (pMainWnd->GetExStyle() & WS_EX_LAYOUTRTL) != 0)
        nAmount = -nAmount;
    const CSize sizeAvail = CalcAvailableSpace(bHorz ? CSize(nAmount, 0) : CSize(0, nAmount), bRightSide);
    const int nAvail = bHorz ? sizeAvail.cx : sizeAvail.cy;
    // The direction comes from the request and the size from the smaller of the two: asked for -50
    // with 20 available, the node moves by -20. The result is also what the caller is told, so it
    // can differ from the amount asked for.
    const int nApplied = Sign(nAmount) * std::min(std::abs(nAmount), std::abs(nAvail));
    if (nApplied == 0)
        return 0;
    const BOOL bSliderAcross = m_pSlider != nullptr && (bHorz ? !IsSliderHorizontal() : IsSliderHorizontal());
    if (bSliderAcross) {
        // Only the part at the moved edge follows; what it cannot take moves the slider and the
        // other part's facing edge.
        const BOOL bMovedLeft = !bRightSide;
        const int nPart =
            Sign(nApplied) *
            std::min(std::abs(nApplied), std::abs(CalcPartStretch(nApplied, bMovedLeft, bRightSide)));
        StretchPart(nPart, bMovedLeft, bHorz, bRightSide, hdwp);
        const int nRest = nApplied - nPart;
        if (nRest != 0) {
            StretchPart(nRest, bMovedLeft, bHorz, !bRightSide, hdwp);
            StretchPart(nRest, !bMovedLeft, bHorz, bRightSide, hdwp);
            if (bMoveSlider && (m_pSlider->GetStyle() & WS_VISIBLE) != 0) {
                CRect rectSlider;
                m_pSlider->GetWindowRect(rectSlider);
                if (CWnd* pParent = m_pSlider->GetParent())
                    pParent->ScreenToClient(rectSlider);
                rectSlider.OffsetRect(bHorz ? nRest : 0, bHorz ? 0 : nRest);
                hdwp = m_pSlider->MoveWindowInParent(rectSlider, FALSE, hdwp);
            }
        }
        return nApplied;
    }
    // No slider lies across the movement, so both parts reach the moved edge and take the full
    // amount. The slider below is lengthened or shortened at the same edge.
    StretchPart(nApplied, TRUE, bHorz, bRightSide, hdwp);
    StretchPart(nApplied, FALSE, bHorz, bRightSide, hdwp);
    if (bMoveSlider && m_pSlider != nullptr && (m_pSlider->GetStyle() & WS_VISIBLE) != 0) {
        CRect rectSlider;
        m_pSlider->GetWindowRect(rectSlider);
        if (CWnd* pParent = m_pSlider->GetParent())
            pParent->ScreenToClient(rectSlider);
        if (bRightSide)
            (bHorz ? rectSlider.right : rectSlider.bottom) += nApplied;
        else
            (bHorz ? rectSlider.left : rectSlider.top) += nApplied;
        hdwp = m_pSlider->MoveWindowInParent(rectSlider, FALSE, hdwp);
    }
    return nApplied;
}

int CQXVPBarContainer::MoveSliderBy(int nDelta, HDWP& hdwp) {
    CWnd* pDockSite = DockSiteWnd();
    const BOOL bHorz = IsSliderHorizontal();
    CSize sizeLeftMin;
    CSize sizeRightMin;
    GetMinSizeLeft(sizeLeftMin);
    GetMinSizeRight(sizeRightMin);
    // Only the two edges that face the slider move; the outer edges stay put, so the node keeps
    // its extent. The slider's window itself is not moved here.
    for (BOOL bLeft : {TRUE, FALSE}) {
        CRect rect = PartRect(bLeft, FALSE);
        if (rect.IsRectEmpty())
            continue;
        if (pDockSite != nullptr)
            pDockSite->ScreenToClient(rect);
        if (bLeft) {
            LONG& nEdge = bHorz ? rect.bottom : rect.right;
            const LONG nStart = bHorz ? rect.top : rect.left;
            // The edge stops where the part reaches its minimum: a part from 0 to 100 with a
            // minimum of 40 and a delta of -80 ends at 40 and not at 20. The other part is held
            // back in the same way from its own end.
            nEdge = std::max(nEdge + nDelta, nStart + Along(sizeLeftMin, bHorz));
        } else {
            LONG& nEdge = bHorz ? rect.top : rect.left;
            const LONG nEnd = bHorz ? rect.bottom : rect.right;
            nEdge = std::min(nEdge + nDelta, nEnd - Along(sizeRightMin, bHorz));
        }
        if (CQXVPDockingControlBar* pBar = bLeft ? m_pBarLeftTop : m_pBarRightBottom)
            hdwp = pBar->MoveWindowInParent(rect, TRUE, hdwp);
        if (CQXVPBarContainer* pContainer = SubContainer(bLeft))
            hdwp = pContainer->ResizeContainer(rect, hdwp, TRUE);
    }
    return nDelta;
}

// A slider is shown only while there is something on both sides of it. The default slider is left
// out, as its visibility is not decided by this tree.
void CQXVPBarContainer::CheckSliderVisibility() {
    for (CQXVPBarContainer* pContainer : {m_pLeftContainer.get(), m_pRightContainer.get()}) {
        if (pContainer != nullptr)
            pContainer->CheckSliderVisibility();
    }
    if (m_pSlider == nullptr || m_pSlider->IsDefault())
        return;
    const BOOL bBoth = !IsLeftPartEmpty(TRUE) && !IsRightPartEmpty(TRUE);
    m_pSlider->ShowWindow(bBoth ? SW_SHOW : SW_HIDE);
}

// Moves the slider-side edge of one part and lays that part out again, never below its minimum.
// The outer edge, the slider and the other part stay where they are. An empty part is left alone.
void CQXVPBarContainer::ShiftPartEdge(int nDelta, BOOL bLeftPart, HDWP& hdwp) {
    if (m_pSlider == nullptr)
        return;
    CRect rect = PartRect(bLeftPart, FALSE);
    if (rect.IsRectEmpty())
        return;
    const BOOL bHorz = IsSliderHorizontal();
    CSize sizeMin;
    if (bLeftPart)
        GetMinSizeLeft(sizeMin);
    else
        GetMinSizeRight(sizeMin);
    if (CWnd* pDockSite = DockSiteWnd())
        pDockSite->ScreenToClient(rect);
    if (bLeftPart) {
        LONG& nEdge = bHorz ? rect.bottom : rect.right;
        nEdge = std::max(nEdge + nDelta, (bHorz ? rect.top : rect.left) + Along(sizeMin, bHorz));
    } else {
        LONG& nEdge = bHorz ? rect.top : rect.left;
        nEdge = std::min(nEdge + nDelta, (bHorz ? rect.bottom : rect.right) - Along(sizeMin, bHorz));
    }
    if (CQXVPDockingControlBar* pBar = bLeftPart ? m_pBarLeftTop : m_pBarRightBottom)
        hdwp = pBar->MoveWindowInParent(rect, FALSE, hdwp);
    if (CQXVPBarContainer* pContainer = SubContainer(bLeftPart))
        hdwp = pContainer->ResizeContainer(rect, hdwp, FALSE);
}

// Moves the node without changing a size. With a horizontal slider 4 thick, a left part 100 high
// and pt at y = 10, the left part goes to 10, the slider to 110 and the right part to 114. If the
// left part is empty, the right part starts at pt itself.
void CQXVPBarContainer::Move(CPoint pt) {
    const BOOL bHorz = IsSliderHorizontal();
    CPoint ptNext = pt;
    for (BOOL bLeft : {TRUE, FALSE}) {
        // Measured before the part is moved; only its extent is used, so its old position does not
        // matter.
        const CRect rectPart = PartRect(bLeft, FALSE);
        if (CQXVPDockingControlBar* pBar = bLeft ? m_pBarLeftTop : m_pBarRightBottom)
            pBar->SetWindowPos(nullptr, ptNext.x, ptNext.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        if (CQXVPBarContainer* pContainer = SubContainer(bLeft))
            pContainer->Move(ptNext);
        if (!bLeft || rectPart.IsRectEmpty())
            continue;
        (bHorz ? ptNext.y : ptNext.x) += Along(rectPart, bHorz);
        if (m_pSlider != nullptr) {
            m_pSlider->SetWindowPos(nullptr, ptNext.x, ptNext.y, 0, 0,
                                    SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            (bHorz ? ptNext.y : ptNext.x) += m_pSlider->GetWidth();
        }
    }
}

// ---- Panes leaving and hiding ----

void CQXVPBarContainer::OnBarHidden(CQXVPDockingControlBar* pBar) {
    CRect rect;
    // Visibility is ignored because the pane is already hidden: counting only visible parts would
    // give the neighbour's own rectangle and so no room to gain.
    GetWindowRect(rect, TRUE);
    if (CWnd* pDockSite = DockSiteWnd())
        pDockSite->ScreenToClient(rect);
    CQXVPDockingControlBar* pOther = pBar == m_pBarLeftTop ? m_pBarRightBottom : m_pBarLeftTop;
    if (pOther != nullptr && (pOther->GetStyle() & WS_VISIBLE) != 0) {
        pOther->MoveWindowInParent(rect, TRUE, nullptr);
        return;
    }
    // The argument picks the side opposite the hidden pane: for a pane on the left it is FALSE,
    // which is the right child.
    CQXVPBarContainer* pSub = SubContainer(pBar != m_pBarLeftTop);
    if (pSub != nullptr)
        pSub->ResizeContainer(rect, nullptr, TRUE);
}

// Returns the node that held the pane, or null if the pane is not in this tree. The node is not
// released, even when this leaves it empty.
CQXVPBarContainer* CQXVPBarContainer::RemoveControlBar(CQXVPDockingControlBar* pBar) {
    if (CQXVPBarContainer* pHolder = Find(pBar, BC_FIND_BY_LEFT_BAR))
        return pHolder->RemoveBar(pBar, FALSE);
    if (CQXVPBarContainer* pHolder = Find(pBar, BC_FIND_BY_RIGHT_BAR))
        return pHolder->RemoveBar(pBar, TRUE);
    return nullptr;
}

CQXVPBarContainer* CQXVPBarContainer::RemoveBar(CQXVPDockingControlBar* pBar, BOOL bRightSide) {
    if (pBar == nullptr || (bRightSide ? m_pBarRightBottom : m_pBarLeftTop) != pBar)
        return this;
    CWnd* pDockSite = DockSiteWnd();
    CRect rectNode;
    // Measured while the pane still belongs to the node; once it is out, only the neighbour's area
    // would be found.
    GetWindowRect(rectNode);
    // The nearest non-empty ancestor and its rectangle before the pane goes: when this node is left
    // empty, that ancestor gives the room to its other part.
    CQXVPBarContainer* pAncestor = NonEmptyAncestor();
    CRect rectAncestor;
    if (pAncestor != nullptr)
        pAncestor->GetWindowRect(rectAncestor);

    // The number is only a first guess, as the list grows on demand. Each deferred move may return
    // a new handle, so the result must always be stored back; null means that deferring failed.
    HDWP hdwp = ::BeginDeferWindowPos(10);
    SetBar(nullptr, !bRightSide);
    CQXVPDockingControlBar* pOther = bRightSide ? m_pBarLeftTop : m_pBarRightBottom;
    CQXVPBarContainer* pOtherSub = SubContainer(bRightSide);
    if (pOther != nullptr) {
        // A pane takes the screen rectangle as it is. The branches below convert first, because
        // ResizeContainer expects the parent's coordinates.
        pOther->MoveControlBar(rectNode, FALSE, hdwp);
    } else if (pOtherSub != nullptr && !pOtherSub->IsEmpty()) {
        CRect rect = rectNode;
        if (pDockSite != nullptr)
            pDockSite->ScreenToClient(rect);
        // Only one part is left now, so the split is skipped and that part receives the whole
        // node.
        hdwp = ResizeContainer(rect, hdwp, FALSE);
    } else if (pAncestor != nullptr && pAncestor->m_pSlider != nullptr && !rectAncestor.IsRectEmpty()) {
        if (pDockSite != nullptr)
            pDockSite->ScreenToClient(rectAncestor);
        hdwp = pAncestor->ResizeContainer(rectAncestor, hdwp, FALSE);
    }
    if (hdwp != nullptr)
        ::EndDeferWindowPos(hdwp);
    return this;
}

// ---- A pane coming back ----

CQXVPDockingControlBar* CQXVPBarContainer::AddRecentControlBar(CQXVPDockingControlBar* pBar) {
    CWnd* pDockSite = DockSiteWnd();
    // Places are remembered separately for docked and floating use. A dock site that is not a mini
    // frame means the docked record applies.
    const BOOL bForDock = DYNAMIC_DOWNCAST(CQXVPMiniFrameWnd, pDockSite) == nullptr;
    CQXVPRecentDockInfo& info = pBar->m_recentDockInfo;
    const BOOL bLeft = info.GetRecentLeftFlag(bForDock);
    const int nPercent = docking::UsablePercent(info.GetRecentPercent(bForDock));

    // Must be read before the pane is put in, as it decides at the end whether an ancestor has to
    // make room.
    const BOOL bWasEmpty = IsEmpty();
    CQXVPBarContainer* pAncestor = NonEmptyAncestor();
    CRect rectNode;
    GetWindowRect(rectNode);
    if (pDockSite != nullptr)
        pDockSite->ScreenToClient(rectNode);

    CRect rectNew = *info.GetRecentContainerRect(bForDock);
    CSize sizeMin;
    pBar->GetMinSize(sizeMin);
    // The remembered rectangle may be smaller than the pane now allows, so right and bottom are
    // pushed out to its minimum size.
    rectNew.right = std::max(rectNew.right, rectNew.left + sizeMin.cx);
    rectNew.bottom = std::max(rectNew.bottom, rectNew.top + sizeMin.cy);
    const BOOL bHorz = IsSliderHorizontal();
    const int nThickness = m_pSlider != nullptr ? m_pSlider->GetWidth() : 0;
    // A node that still holds something is divided anew by the remembered share, so the old
    // position along the split is dropped. An empty node has no size to divide and uses the
    // remembered rectangle.
    if (!bWasEmpty && m_pSlider != nullptr) {
        const int k = Along(rectNode, bHorz);
        LONG& nStart = bHorz ? rectNew.top : rectNew.left;
        LONG& nEnd = bHorz ? rectNew.bottom : rectNew.right;
        if (bLeft) {
            nStart = bHorz ? rectNode.top : rectNode.left;
            nEnd = nStart + k * nPercent / 100;
        } else {
            nEnd = bHorz ? rectNode.bottom : rectNode.right;
            // The slider's thickness comes out of the right part. With 200 pixels, a share of 30
            // and a slider of 4, the left part's 70 percent take 140 and leave 200 - 140 - 4 = 56.
            // On the left side the same share gives the full 60.
            nStart = nEnd - (k - k * (100 - nPercent) / 100 - nThickness);
        }
    }

    // The side has since been divided further, so the child node decides, using the same record
    // but its own rectangle and slider.
    if (CQXVPBarContainer* pSub = SubContainer(bLeft))
        return pSub->AddRecentControlBar(pBar);
    // Another pane now stands in the place: the returning one joins it as a tab. The bar that
    // holds the tabs is returned, and it may be neither of the two.
    if (CQXVPDockingControlBar* pSidePane = bLeft ? m_pBarLeftTop : m_pBarRightBottom) {
        CQXVPDockingControlBar* pTabbedBar = nullptr;
        pBar->AttachToTabWnd(pSidePane, QXVP_DM_DBL_CLICK, TRUE, &pTabbedBar);
        if (pTabbedBar == nullptr)
            return nullptr;
        // Attaching may have emptied this side, so the member is read again. An empty slot is
        // filled with the tabbed bar; a slot that still holds something has its pane replaced if
        // the tabbed bar is a different one.
        if ((bLeft ? m_pBarLeftTop : m_pBarRightBottom) == nullptr) {
            m_pContainerManager->AddBarToList(pTabbedBar);
            SetBar(pTabbedBar, bLeft);
        } else if (pTabbedBar != pSidePane) {
            m_pContainerManager->ReplaceControlBar(pSidePane, pTabbedBar);
        }
        return pTabbedBar;
    }

    HDWP hdwp = ::BeginDeferWindowPos(10);
    SetBar(pBar, bLeft);
    hdwp = pBar->MoveWindowInParent(rectNew, FALSE, hdwp);

    const BOOL bOtherPresent = !(bLeft ? IsRightPartEmpty() : IsLeftPartEmpty());
    // Hidden panes are measured too, because bOtherPresent also asks about structure and not about
    // visibility.
    CRect rectOther = PartRect(!bLeft, TRUE);
    if (pDockSite != nullptr && !rectOther.IsRectEmpty())
        pDockSite->ScreenToClient(rectOther);
    if (m_pSlider != nullptr) {
        CRect rectSlider = rectNew;
        LONG& nSliderStart = bHorz ? rectSlider.top : rectSlider.left;
        LONG& nSliderEnd = bHorz ? rectSlider.bottom : rectSlider.right;
        // The slider is set against the new pane and the other part ends at the slider. For a new
        // pane on the right from 144 to 200 and a thickness of 4, the slider takes 140 to 144 and
        // the other part ends at 140.
        if (bLeft) {
            nSliderStart = bHorz ? rectNew.bottom : rectNew.right;
            nSliderEnd = nSliderStart + nThickness;
            (bHorz ? rectOther.top : rectOther.left) = nSliderEnd;
        } else {
            nSliderEnd = bHorz ? rectNew.top : rectNew.left;
            nSliderStart = nSliderEnd - nThickness;
            (bHorz ? rectOther.bottom : rectOther.right) = nSliderStart;
        }
        if (bOtherPresent) {
            hdwp = m_pSlider->MoveWindowInParent(rectSlider, FALSE, hdwp);
        } else {
            // The pane is alone in the node, so there is nothing for the slider to separate.
            m_pSlider->ShowWindow(SW_HIDE);
        }
    }
    if (bOtherPresent) {
        if (CQXVPDockingControlBar* pOtherBar = bLeft ? m_pBarRightBottom : m_pBarLeftTop)
            hdwp = pOtherBar->MoveWindowInParent(rectOther, FALSE, hdwp);
        if (CQXVPBarContainer* pOtherSub = SubContainer(!bLeft))
            hdwp = pOtherSub->ResizeContainer(rectOther, hdwp, FALSE);
    }

    // An empty node had no room of its own, as its neighbour in the ancestor had taken it over.
    // The ancestor's slider is therefore set against the returning pane and the neighbour is
    // pushed back.
    if (bWasEmpty && pAncestor != nullptr && pAncestor->m_pSlider != nullptr) {
        CRect rectUnion = rectNew;
        if (bOtherPresent)
            rectUnion.UnionRect(rectNew, rectOther);
        const BOOL bAncestorHorz = pAncestor->IsSliderHorizontal();
        const int nAncestorThickness = pAncestor->m_pSlider->GetWidth();
        // Tells on which side of the ancestor this node hangs, at whatever depth, and so on which
        // side of the pane the slider goes.
        const BOOL bInLeft = pAncestor->m_pLeftContainer != nullptr &&
                             pAncestor->m_pLeftContainer->Find(this, BC_FIND_BY_CONTAINER) != nullptr;
        CRect rectSlider;
        pAncestor->m_pSlider->GetWindowRect(rectSlider);
        if (CWnd* pParent = pAncestor->m_pSlider->GetParent())
            pParent->ScreenToClient(rectSlider);
        LONG& nStart = bAncestorHorz ? rectSlider.top : rectSlider.left;
        LONG& nEnd = bAncestorHorz ? rectSlider.bottom : rectSlider.right;
        if (bInLeft) {
            nStart = bAncestorHorz ? rectUnion.bottom : rectUnion.right;
            nEnd = nStart + nAncestorThickness;
        } else {
            nEnd = bAncestorHorz ? rectUnion.top : rectUnion.left;
            nStart = nEnd - nAncestorThickness;
        }
        hdwp = pAncestor->m_pSlider->MoveWindowInParent(rectSlider, FALSE, hdwp);
        // The neighbour gives up the pane's extent and the slider's thickness: a pane 96 high and
        // a slider of 4 make 100. Its near edge moves down by 100 if this node lies above it, and
        // up by 100 if it lies below.
        const int nShift = nAncestorThickness + Along(rectNew, bAncestorHorz);
        pAncestor->ShiftPartEdge(bInLeft ? nShift : -nShift, !bInLeft, hdwp);
    }
    // All moves take effect together here, so the windows do not pass through overlapping
    // positions one by one.
    if (hdwp != nullptr)
        ::EndDeferWindowPos(hdwp);
    return pBar;
}
