// The dock manager's saved layout: the arrangement captured into records and stored in the
// registry, and a stored one read whole, checked against the frame's bars, and only then put in
// place. The records and their bytes are SavedLayoutStream's.

#include "ui/docking/AutoHideToolBar.h"
#include "ui/docking/BarContainer.h"
#include "ui/docking/BarContainerManager.h"
#include "ui/docking/BarContainerMath.h"
#include "ui/docking/BaseTabbedBar.h"
#include "ui/docking/DockBar.h"
#include "ui/docking/DockManager.h"
#include "ui/docking/DockingControlBar.h"
#include "ui/docking/MiniFrameWnd.h"
#include "ui/docking/MultiMiniFrameWnd.h"
#include "ui/docking/Slider.h"
#include "ui/foundation/ArchivedState.h"
#include "ui/foundation/FrameworkNames.h"
#include "ui/foundation/RegistryHolder.h"
#include "ui/foundation/RegistryPath.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

using namespace docking::layout;

constexpr wchar_t kLayoutValue[] = L"DockingCBAndSliders";

CString SectionName(LPCTSTR lpszProfileName, int nStateId) {
    CString strSection;
    strSection.Format(L"%sQXVPDockManager-%d",
                      BuildRegistryPath(QXVRegDockManagers, lpszProfileName).GetString(), nStateId);
    return strSection;
}

// A bar's id in a layout: its own, or, for a tabbed bar without one, its first tab's pane.
ManagerBar IdOf(CQXVPDockingControlBar* pBar) {
    const int nID = pBar->GetDlgCtrlID();
    if (nID != -1)
        return {nID, 0};
    auto* pTabbed = DYNAMIC_DOWNCAST(CQXVPBaseTabbedBar, pBar);
    CWnd* pFirst = pTabbed != nullptr ? pTabbed->GetBarByTabNum(0) : nullptr;
    return {-1, pFirst != nullptr && pFirst->GetSafeHwnd() != nullptr ? pFirst->GetDlgCtrlID() : 0};
}

std::unique_ptr<SliderRecord> CaptureSlider(CQXVPSlider& slider);

ContainerManagerRecord CaptureManager(CQXVPBarContainerManager& manager);

// A tabbed bar without an id of its own that holds no pane: nothing of it is put back.
BOOL IsEmptyTabbedBar(CQXVPDockingControlBar* pBar) {
    const ManagerBar id = IdOf(pBar);
    return id.id == -1 && id.paneId == 0;
}

BarSlot CaptureSlot(CQXVPDockingControlBar* pBar) {
    BarSlot slot;
    if (pBar == nullptr || IsEmptyTabbedBar(pBar))
        return slot;
    slot.id = pBar->GetDlgCtrlID();
    auto* pTabbed = DYNAMIC_DOWNCAST(CQXVPBaseTabbedBar, pBar);
    if (slot.id != -1 || pTabbed == nullptr || pTabbed->GetTabWnd() == nullptr)
        return slot;
    auto nested = std::make_unique<NestedTabbedRecord>();
    for (int i = 0; i < pTabbed->GetTabsNum(); ++i)
        nested->tabIds.push_back(pTabbed->GetBarByTabNum(i)->GetDlgCtrlID());
    nested->bar.base = {pTabbed->GetBarStyle() & CBRS_ALIGN_ANY, pTabbed->IsVisible()};
    nested->bar.floating = pTabbed->m_recentDockInfo.m_rectRecentFloatingRect;
    nested->bar.docked = pTabbed->m_recentDockInfo.m_recentSliderInfo.m_rectDockedRect;
    nested->bar.layoutRestored = pTabbed->IsRestoredFromRegistry();
    nested->autoDestroy = pTabbed->IsAutoDestroy();
    nested->style = pTabbed->GetStyle();
    nested->tabWnd = pTabbed->GetTabWnd()->GetTabWndRecord();
    slot.nested = std::move(nested);
    return slot;
}

ContainerRecord CaptureContainer(const CQXVPBarContainer& container) {
    ContainerRecord record;
    record.left = CaptureSlot(container.GetLeftBar());
    record.right = CaptureSlot(container.GetRightBar());
    if (CQXVPSlider* pSlider = container.GetSlider())
        record.slider = CaptureSlider(*pSlider);
    if (const CQXVPBarContainer* pLeft = container.GetLeftContainer())
        record.leftSub = std::make_unique<ContainerRecord>(CaptureContainer(*pLeft));
    if (const CQXVPBarContainer* pRight = container.GetRightContainer())
        record.rightSub = std::make_unique<ContainerRecord>(CaptureContainer(*pRight));
    return record;
}

ContainerManagerRecord CaptureManager(CQXVPBarContainerManager& manager) {
    ContainerManagerRecord record;
    if (const CQXVPBarContainer* pRoot = manager.GetRootContainer())
        record.root = CaptureContainer(*pRoot);
    const CObList& bars = manager.GetControlBars();
    for (POSITION pos = bars.GetHeadPosition(); pos != nullptr;)
        if (auto* pBar = DYNAMIC_DOWNCAST(CQXVPDockingControlBar, bars.GetNext(pos));
            pBar != nullptr && !IsEmptyTabbedBar(pBar))
            record.bars.push_back(IdOf(pBar));
    return record;
}

std::unique_ptr<SliderRecord> CaptureSlider(CQXVPSlider& slider) {
    auto record = std::make_unique<SliderRecord>();
    record->base = {slider.GetCurrentAlignment() & CBRS_ALIGN_ANY, slider.IsVisible()};
    // An id of 0 would read back as "no slider".
    record->id = slider.GetSliderID() != 0 ? slider.GetSliderID() : -1;
    CRect rect;
    slider.GetWindowRect(rect);
    if (CWnd* pParent = slider.GetParent())
        pParent->ScreenToClient(rect);
    record->rect = rect;
    record->windowVisible = slider.IsWindowVisible();
    record->style = slider.GetSliderStyle();
    record->thickness = slider.GetWidth();
    CQXVPBarContainerManager* pManager = slider.GetContainerManager();
    record->isDefault = slider.IsDefault() && pManager != nullptr;
    if (pManager != nullptr)
        pManager->GetMinMaxOffset(&slider, record->minOffset, record->maxOffset, record->step);
    if (record->isDefault)
        record->manager = std::make_unique<ContainerManagerRecord>(CaptureManager(*pManager));
    return record;
}

CQXVPBaseControlBar* FindLayoutBar(CQXVPDockManager& manager, int id) {
    return manager.FindBarAnywhere(static_cast<UINT>(id));
}

BOOL IsPaneOrSlider(CObject* pObject) {
    return pObject->IsKindOf(RUNTIME_CLASS(CQXVPDockingControlBar)) ||
           pObject->IsKindOf(RUNTIME_CLASS(CQXVPSlider));
}

// Moves every pane and slider of the list, in their order, to just after the anchor (to the head
// without one).
void MovePanesAfter(CObList& list, CObject* pAnchor) {
    std::vector<CObject*> panes;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        POSITION posThis = pos;
        CObject* pObject = list.GetNext(pos);
        if (IsPaneOrSlider(pObject)) {
            panes.push_back(pObject);
            list.RemoveAt(posThis);
        }
    }
    POSITION posAfter = pAnchor != nullptr ? list.Find(pAnchor) : nullptr;
    for (auto it = panes.rbegin(); it != panes.rend(); ++it) {
        if (posAfter != nullptr)
            list.InsertAfter(posAfter, *it);
        else
            list.AddHead(*it);
    }
}

BOOL IsOneSide(DWORD dwAlignment) {
    return dwAlignment == CBRS_ALIGN_LEFT || dwAlignment == CBRS_ALIGN_RIGHT ||
           dwAlignment == CBRS_ALIGN_TOP || dwAlignment == CBRS_ALIGN_BOTTOM;
}

BOOL IsSaneRect(const CRect& rect) {
    constexpr int kLimit = 1 << 20;
    return rect.left > -kLimit && rect.top > -kLimit && rect.right < kLimit && rect.bottom < kLimit &&
           rect.left <= rect.right && rect.top <= rect.bottom;
}

BOOL IsTabWndSane(const TabWndRecord& record) {
    return record.activeTab >= -1 && record.activeTab < static_cast<int>(record.tabs.size()) &&
           (record.location == 0 || record.location == 1);
}

// The sliders of a container tree, its own before those of its sides.
void CollectSliders(const ContainerRecord& container, std::vector<const SliderRecord*>& sliders) {
    if (container.slider)
        sliders.push_back(container.slider.get());
    for (const auto* pSub : {container.leftSub.get(), container.rightSub.get()})
        if (pSub != nullptr)
            CollectSliders(*pSub, sliders);
}

void CollectSliders(const CQXVPBarContainer& container, std::vector<CQXVPSlider*>& sliders) {
    if (CQXVPSlider* pSlider = container.GetSlider())
        sliders.push_back(pSlider);
    for (const CQXVPBarContainer* pSub : {container.GetLeftContainer(), container.GetRightContainer()})
        if (pSub != nullptr)
            CollectSliders(*pSub, sliders);
}

// A floating group goes into a shared frame: it needs panes, every one a docking pane that floats
// in a shared frame, and sliders inside the frame.
BOOL IsFloatingGroupApplicable(CQXVPDockManager& manager, const ContainerManagerRecord& group) {
    std::vector<int> ids;
    CollectContainerIds(group.root, ids);
    if (ids.empty())
        return FALSE;
    for (int id : ids) {
        auto* pPane = DYNAMIC_DOWNCAST(CQXVPDockingControlBar, FindLayoutBar(manager, id));
        if (pPane == nullptr || !pPane->CanFloat() || (pPane->GetBarStyle() & CBRS_FLOAT_MULTI) == 0)
            return FALSE;
    }
    std::vector<const SliderRecord*> sliders;
    CollectSliders(group.root, sliders);
    return std::all_of(sliders.begin(), sliders.end(),
                       [](const SliderRecord* pSlider) { return IsSaneRect(pSlider->rect); });
}

} // namespace

// ---- Capture ----

SavedLayout CQXVPDockManager::CaptureLayout() const {
    SavedLayout layout;
    for (POSITION pos = m_lstBars.GetHeadPosition(); pos != nullptr;) {
        auto* pTabbed = DYNAMIC_DOWNCAST(CQXVPBaseTabbedBar, m_lstBars.GetNext(pos));
        if (pTabbed != nullptr && !pTabbed->CanFloat() && pTabbed->GetTabWnd() != nullptr)
            layout.tabbedBars.push_back({pTabbed->GetDlgCtrlID(), pTabbed->GetTabWnd()->GetTabWndRecord()});
    }
    for (POSITION pos = m_lstBars.GetTailPosition(); pos != nullptr;) {
        CObject* pObject = m_lstBars.GetPrev(pos);
        if (auto* pSlider = DYNAMIC_DOWNCAST(CQXVPSlider, pObject)) {
            if (!pSlider->CanFloat() || !pSlider->IsDefault() || pSlider->GetContainerManager() == nullptr)
                continue;
            DockedEntry entry;
            entry.isSlider = TRUE;
            entry.slider = CaptureSlider(*pSlider);
            // A group left with no pane in it (a tabbed bar whose panes went to a strip) has
            // nothing to put back.
            std::vector<int> ids;
            CollectContainerIds(entry.slider->manager->root, ids);
            if (!ids.empty())
                layout.docked.push_back(std::move(entry));
        } else if (auto* pPane = DYNAMIC_DOWNCAST(CQXVPDockingControlBar, pObject);
                   pPane != nullptr && pPane->CanFloat() && !IsEmptyTabbedBar(pPane)) {
            const ManagerBar id = IdOf(pPane);
            DockedEntry entry;
            entry.id = id.id;
            entry.paneId = id.paneId;
            layout.docked.push_back(std::move(entry));
        }
    }
    for (POSITION pos = m_lstMiniFrames.GetHeadPosition(); pos != nullptr;) {
        auto* pFrame = DYNAMIC_DOWNCAST(CQXVPMiniFrameWnd, m_lstMiniFrames.GetNext(pos));
        // A floating frame with one bar is written with that bar (a shared frame that holds a
        // single pane too); a shared frame with several panes with its group of panes.
        if (pFrame == nullptr || pFrame->GetControlBarCount() == 0)
            continue;
        auto* pMulti = DYNAMIC_DOWNCAST(CQXVPMultiMiniFrameWnd, pFrame);
        if (pMulti == nullptr && pFrame->GetControlBarCount() != 1)
            continue;
        FrameRecord frame;
        if (pMulti != nullptr && pMulti->GetControlBarCount() > 1) {
            frame.multi = TRUE;
            frame.manager =
                std::make_unique<ContainerManagerRecord>(CaptureManager(pMulti->GetContainerManager()));
        }
        frame.style = pFrame->GetStyle();
        pFrame->GetWindowRect(frame.rect);
        if (pFrame->IsRolledUp())
            frame.rect.bottom = frame.rect.top + pFrame->GetHeightBeforeRollUp();
        frame.visible = pFrame->IsWindowVisible();
        CWnd* pBar = pFrame->GetControlBar();
        frame.barId = pBar != nullptr && pBar->GetSafeHwnd() != nullptr ? pBar->GetDlgCtrlID() : 0;
        frame.captionButtons = pFrame->GetCaptionButtonsMask();
        frame.pinned = pFrame->GetPinState();
        layout.frames.push_back(std::move(frame));
    }
    for (POSITION pos = m_lstAutoHideBars.GetHeadPosition(); pos != nullptr;) {
        auto* pSlider = DYNAMIC_DOWNCAST(CQXVPSlider, m_lstAutoHideBars.GetNext(pos));
        CQXVPDockingControlBar* pPane = pSlider != nullptr ? pSlider->GetFirstBar() : nullptr;
        if (pPane == nullptr)
            continue;
        AutoHideRecord record;
        record.paneId = pPane->GetDlgCtrlID();
        record.alignment = pPane->GetCurrentAlignment();
        record.visible = pPane->AutoHideButtonFollowsPane() ? pPane->IsVisible() : TRUE;
        pPane->GetWindowRect(record.rect);
        if (record.rect.IsRectEmpty())
            record.rect = pPane->GetAutoHideFullRect();
        if (CQXVPAutoHideToolBar* pStrip = pPane->GetAutoHideToolBar())
            record.active = pStrip->GetThirdStateFlag();
        layout.autoHide.push_back(std::move(record));
    }
    return layout;
}

// ---- Checking ----

BOOL CQXVPDockManager::IsLayoutApplicable(const SavedLayout& layout) {
    for (int id : ReferencedBarIds(layout))
        if (FindLayoutBar(*this, id) == nullptr)
            return FALSE;
    for (const TabbedBarEntry& entry : layout.tabbedBars)
        if (!IsTabWndSane(entry.tabWnd))
            return FALSE;
    for (const DockedEntry& entry : layout.docked) {
        if (!entry.isSlider)
            continue;
        // A group at a frame edge needs its side, and the frame must dock there.
        const SliderRecord& slider = *entry.slider;
        if (!slider.isDefault || !IsOneSide(slider.base.alignment) ||
            (m_dwEnabledDockAlign & slider.base.alignment) == 0 || !IsSaneRect(slider.rect))
            return FALSE;
    }
    for (const FrameRecord& frame : layout.frames) {
        if (!IsSaneRect(frame.rect) || frame.rect.IsRectEmpty())
            return FALSE;
        if (frame.multi && !IsFloatingGroupApplicable(*this, *frame.manager))
            return FALSE;
    }
    // An auto-hidden pane needs a strip at its side.
    for (const AutoHideRecord& record : layout.autoHide)
        if (!IsOneSide(record.alignment) || (m_dwEnabledAutoHideAlign & record.alignment) == 0 ||
            !IsSaneRect(record.rect))
            return FALSE;
    return TRUE;
}

// ---- The registry ----

BOOL CQXVPDockManager::SaveState(LPCTSTR lpszProfileName, int nStateId) {
    for (POSITION pos = m_lstBars.GetHeadPosition(); pos != nullptr;) {
        CObject* pObject = m_lstBars.GetNext(pos);
        auto* pBar = DYNAMIC_DOWNCAST(CQXVPControlBar, pObject);
        if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr && pBar->IsStateSavedByDockManager())
            pBar->SaveState(lpszProfileName, -1, static_cast<UINT>(-1));
    }
    for (POSITION pos = m_lstMiniFrames.GetHeadPosition(); pos != nullptr;)
        if (auto* pFrame = DYNAMIC_DOWNCAST(CQXVPMiniFrameWnd, m_lstMiniFrames.GetNext(pos)))
            pFrame->SaveState(lpszProfileName, static_cast<UINT>(-1));

    std::vector<BYTE> bytes;
    if (!StoreLayout(CaptureLayout(), bytes))
        return FALSE;
    CQXVPRegistryHolder holder;
    CQXVPRegistry& reg = holder.Create(FALSE, FALSE);
    return reg.CreateKey(SectionName(lpszProfileName, nStateId)) &&
           reg.Write(kLayoutValue, bytes.data(), static_cast<UINT>(bytes.size()));
}

BOOL CQXVPDockManager::IsStateSaved(LPCTSTR lpszProfileName, int nStateId) {
    CQXVPRegistryHolder holder;
    CQXVPRegistry& reg = holder.Create(FALSE, TRUE);
    return reg.Open(SectionName(lpszProfileName, nStateId)) && reg.Read(kLayoutValue).has_value();
}

BOOL CQXVPDockManager::LoadState(LPCTSTR lpszProfileName, int nStateId) {
    // Read whole and checked first: a layout that fails leaves every bar as it was.
    auto pLayout = std::make_unique<SavedLayout>();
    QXVArchivedState state = QXVArchivedState::Missing;
    {
        CQXVPRegistryHolder holder;
        state = LoadArchivedState(holder.Create(FALSE, TRUE), SectionName(lpszProfileName, nStateId),
                                  kLayoutValue, [&pLayout](CArchive& ar) { *pLayout = ReadLayout(ar); });
    }
    if (state == QXVArchivedState::Missing)
        return FALSE;
    if (state == QXVArchivedState::Damaged || !IsLayoutApplicable(*pLayout)) {
        m_bLoadFailed = TRUE;
        m_pLoadedLayout.reset();
        return FALSE;
    }
    // The bars' own sections go with the arrangement they belong to.
    for (POSITION pos = m_lstBars.GetHeadPosition(); pos != nullptr;) {
        auto* pBar = DYNAMIC_DOWNCAST(CQXVPControlBar, m_lstBars.GetNext(pos));
        if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr)
            pBar->LoadState(lpszProfileName, -1, static_cast<UINT>(-1));
    }
    m_pLoadedLayout = std::move(pLayout);
    m_bLoadFailed = FALSE;
    return TRUE;
}

// ---- Putting a loaded layout in place ----

namespace {

// Puts the records of one group back, pane by pane: the first pane of a split's left side goes
// first, its right side beside it. A group at a frame edge docks there with the frame's own docking,
// after which each of its splits takes the share it had when saved (the frame may not have its saved
// size yet); a floating group's first pane floats in a shared frame at the recorded rectangle and
// the others go in beside it, after which the frame's sliders go back where they were.
class GroupPlacer {
public:
    // A group at the frame edge of the alignment.
    GroupPlacer(CQXVPDockManager& manager, DWORD dwAlignment)
        : m_manager(manager), m_dwAlignment(dwAlignment) {}
    // A floating group at the rectangle (screen coordinates).
    GroupPlacer(CQXVPDockManager& manager, const CRect& rectFloating)
        : m_manager(manager), m_dwAlignment(0), m_bFloating(TRUE), m_rectFloating(rectFloating) {}

    void Place(const ContainerRecord& root) {
        // Read before any pane docks: docking records each pane's new rectangle over the saved one.
        if (!m_bFloating)
            CollectShares(root);
        PlaceContainer(root, nullptr, 0);
        if (m_pFrame != nullptr)
            PlaceSliders(root);
        RestoreShares();
    }

private:
    CQXVPDockingControlBar* Pane(int id) {
        return DYNAMIC_DOWNCAST(CQXVPDockingControlBar, FindLayoutBar(m_manager, id));
    }

    // Places a container beside the target (at the frame edge without one), or around its first
    // pane when that stands already; the bar that holds its first place. A pane put in beside
    // another splits only that pane's place, so a container's own split is made before the splits
    // inside its sides: the first panes of both sides go in, then each side's inner splits.
    CQXVPDockingControlBar* PlaceContainer(const ContainerRecord& container, CQXVPDockingControlBar* pTarget,
                                           DWORD dwSide, CQXVPDockingControlBar* pFirst = nullptr) {
        CQXVPDockingControlBar* pLeft =
            pFirst != nullptr ? pFirst : PlaceFirst(container.left, container.leftSub.get(), pTarget, dwSide);
        if (pLeft == nullptr)
            return PlaceSide(container.right, container.rightSub.get(), pTarget, dwSide);
        const BOOL bHorz = container.slider != nullptr && (container.slider->style & QXVP_SS_HORZ) != 0;
        // The slider made between the two sides is this container's, and takes its saved id.
        m_nSliderID = container.slider != nullptr ? container.slider->id : -1;
        PlaceSide(container.right, container.rightSub.get(), pLeft,
                  bHorz ? CBRS_ALIGN_BOTTOM : CBRS_ALIGN_RIGHT);
        m_nSliderID = -1;
        if (container.leftSub)
            PlaceContainer(*container.leftSub, nullptr, 0, pLeft);
        return pLeft;
    }

    // Places a whole side beside the target; the bar that holds its first place.
    CQXVPDockingControlBar* PlaceSide(const BarSlot& slot, const ContainerRecord* pSub,
                                      CQXVPDockingControlBar* pTarget, DWORD dwSide) {
        return pSub != nullptr ? PlaceContainer(*pSub, pTarget, dwSide) : PlacePane(slot, pTarget, dwSide);
    }

    // Places only the first pane of a side beside the target.
    CQXVPDockingControlBar* PlaceFirst(const BarSlot& slot, const ContainerRecord* pSub,
                                       CQXVPDockingControlBar* pTarget, DWORD dwSide) {
        if (pSub == nullptr)
            return PlacePane(slot, pTarget, dwSide);
        if (CQXVPDockingControlBar* pFirst = PlaceFirst(pSub->left, pSub->leftSub.get(), pTarget, dwSide))
            return pFirst;
        return PlaceFirst(pSub->right, pSub->rightSub.get(), pTarget, dwSide);
    }

    // The rectangle a pane (or a tabbed place) had docked when the layout was saved.
    CRect SavedRect(const BarSlot& slot) {
        if (slot.nested)
            return slot.nested->bar.docked;
        CQXVPDockingControlBar* pPane = slot.id != 0 ? Pane(slot.id) : nullptr;
        return pPane != nullptr ? pPane->m_recentDockInfo.m_recentSliderInfo.m_rectDockedRect : CRect();
    }

    // The rectangle all the panes of a side had when the layout was saved.
    CRect SavedSideRect(const BarSlot& slot, const ContainerRecord* pSub) {
        CRect rect;
        if (pSub == nullptr)
            return SavedRect(slot);
        for (const CRect& part : {SavedSideRect(pSub->left, pSub->leftSub.get()),
                                  SavedSideRect(pSub->right, pSub->rightSub.get())})
            if (!part.IsRectEmpty())
                rect = rect.IsRectEmpty() ? part : rect | part;
        return rect;
    }

    // The first side's share of every split of a docked group when it was saved, with the first pane
    // of each side, by which the split is found again once the group stands.
    void CollectShares(const ContainerRecord& container) {
        const CRect rectLeft = SavedSideRect(container.left, container.leftSub.get());
        const CRect rectRight = SavedSideRect(container.right, container.rightSub.get());
        if (container.slider != nullptr && !rectLeft.IsRectEmpty() && !rectRight.IsRectEmpty()) {
            const BOOL bHorz = (container.slider->style & QXVP_SS_HORZ) != 0;
            const CRect rectAll = rectLeft | rectRight;
            const int nTotal = bHorz ? rectAll.Height() : rectAll.Width();
            const int nLeft = bHorz ? rectLeft.Height() : rectLeft.Width();
            if (nTotal > 0)
                m_shares.push_back({FirstId(container.left, container.leftSub.get()),
                                    FirstId(container.right, container.rightSub.get()),
                                    docking::ShareOf(nLeft, nTotal)});
        }
        for (const auto* pSub : {container.leftSub.get(), container.rightSub.get()})
            if (pSub != nullptr)
                CollectShares(*pSub);
    }

    static int FirstId(const BarSlot& slot, const ContainerRecord* pSub) {
        if (pSub == nullptr)
            return slot.nested ? (slot.nested->tabIds.empty() ? 0 : slot.nested->tabIds.front()) : slot.id;
        const int id = FirstId(pSub->left, pSub->leftSub.get());
        return id != 0 ? id : FirstId(pSub->right, pSub->rightSub.get());
    }

    // Whether a side of a standing group holds the pane, itself or in a tabbed bar.
    static BOOL Holds(CQXVPDockingControlBar* pBar, const CQXVPBarContainer* pSub, HWND hPane) {
        if (pBar != nullptr && (pBar->GetSafeHwnd() == hPane || ::IsChild(pBar->GetSafeHwnd(), hPane)))
            return TRUE;
        return pSub != nullptr && (Holds(pSub->GetLeftBar(), pSub->GetLeftContainer(), hPane) ||
                                   Holds(pSub->GetRightBar(), pSub->GetRightContainer(), hPane));
    }

    // The node of a standing group that splits the two panes.
    static CQXVPBarContainer* SplitBetween(CQXVPBarContainer* pContainer, HWND hLeft, HWND hRight) {
        if (pContainer == nullptr)
            return nullptr;
        if (Holds(pContainer->GetLeftBar(), pContainer->GetLeftContainer(), hLeft) &&
            Holds(pContainer->GetRightBar(), pContainer->GetRightContainer(), hRight))
            return pContainer;
        if (CQXVPBarContainer* pFound = SplitBetween(pContainer->GetLeftContainer(), hLeft, hRight))
            return pFound;
        return SplitBetween(pContainer->GetRightContainer(), hLeft, hRight);
    }

    // Each split found again takes its saved share at the next layout, whatever size the frame has now.
    void RestoreShares() {
        for (const SavedShare& share : m_shares) {
            CQXVPDockingControlBar* pLeft = Pane(share.leftId);
            CQXVPDockingControlBar* pRight = Pane(share.rightId);
            CQXVPSlider* pDefault = pLeft != nullptr ? pLeft->GetDefaultSlider() : nullptr;
            CQXVPBarContainerManager* pManager =
                pDefault != nullptr ? pDefault->GetContainerManager() : nullptr;
            if (pRight == nullptr || pManager == nullptr)
                continue;
            if (CQXVPBarContainer* pSplit =
                    SplitBetween(pManager->GetRootContainer(), pLeft->GetSafeHwnd(), pRight->GetSafeHwnd()))
                pSplit->RestoreShare(share.ratio);
        }
    }

    // Places the pane (or the tabbed place) of a slot beside the target.
    CQXVPDockingControlBar* PlacePane(const BarSlot& slot, CQXVPDockingControlBar* pTarget, DWORD dwSide) {
        const int id =
            slot.nested ? (slot.nested->tabIds.empty() ? 0 : slot.nested->tabIds.front()) : slot.id;
        CQXVPDockingControlBar* pPane = id != 0 ? Pane(id) : nullptr;
        if (pPane == nullptr || pPane == pTarget)
            return pPane;
        LeaveTabs(pPane);
        // A tabbed place keeps the size its tabbed bar had; a pane its own.
        const CRect rectDocked = slot.nested && !slot.nested->bar.docked.IsRectEmpty()
                                     ? slot.nested->bar.docked
                                     : pPane->m_recentDockInfo.m_recentSliderInfo.m_rectDockedRect;
        const CRect* pRect = rectDocked.IsRectEmpty() ? nullptr : &rectDocked;
        if (m_bFloating) {
            if (pTarget == nullptr)
                FloatFirst(pPane);
            else if (m_pFrame != nullptr)
                m_pFrame->InsertBarBeside(pPane, pTarget, dwSide, std::exchange(m_nSliderID, -1));
        } else if (pTarget == nullptr) {
            pPane->DockToFrameWindow(m_dwAlignment, pRect);
        } else {
            pPane->DockNextToBar(pTarget, dwSide, pRect);
        }
        if (slot.nested)
            return GatherTabs(*pPane, *slot.nested);
        return pPane;
    }

    // The group's first pane floats in a shared frame of its own (one it floats in alone already is
    // kept; from one it shares it docks first, so that it floats alone), moved to the recorded
    // rectangle.
    void FloatFirst(CQXVPDockingControlBar* pPane) {
        if (pPane->IsAutoHideMode())
            pPane->SetAutoHideMode(FALSE, CBRS_ALIGN_ANY, nullptr, TRUE);
        CQXVPMiniFrameWnd* pOld = pPane->GetParentMiniFrame();
        if (pOld != nullptr && pOld->GetControlBarCount() > 1) {
            const DWORD dwRecent = pPane->m_recentDockInfo.m_dwRecentAlignmentToFrame & CBRS_ALIGN_ANY;
            pPane->DockToFrameWindow(IsOneSide(dwRecent) ? dwRecent : CBRS_ALIGN_LEFT, nullptr);
        }
        if (pPane->GetParentMiniFrame() == nullptr)
            pPane->FloatControlBar(m_rectFloating, QXVP_DM_SHOW, TRUE);
        m_pFrame = DYNAMIC_DOWNCAST(CQXVPMultiMiniFrameWnd, pPane->GetParentMiniFrame());
        if (m_pFrame != nullptr)
            m_pFrame->SetWindowPos(nullptr, m_rectFloating.left, m_rectFloating.top, m_rectFloating.Width(),
                                   m_rectFloating.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }

    // Each slider of the frame moves to the place the record of its id has: the tree built again
    // need not list its sliders in the saved order.
    void PlaceSliders(const ContainerRecord& root) {
        std::vector<const SliderRecord*> saved;
        CollectSliders(root, saved);
        std::vector<CQXVPSlider*> live;
        if (const CQXVPBarContainer* pRoot = m_pFrame->GetContainerManager().GetRootContainer())
            CollectSliders(*pRoot, live);
        m_pFrame->AdjustLayout();
        for (CQXVPSlider* pSlider : live) {
            const auto it = std::find_if(saved.begin(), saved.end(), [pSlider](const SliderRecord* pRecord) {
                return pRecord->id == pSlider->GetSliderID();
            });
            if (it == saved.end())
                continue;
            CRect rect;
            pSlider->GetWindowRect(rect);
            m_pFrame->ScreenToClient(rect);
            pSlider->MoveSlider((*it)->rect.TopLeft() - rect.TopLeft());
        }
    }

    void LeaveTabs(CQXVPDockingControlBar* pPane) {
        if (CQXVPBaseTabbedBar* pTabbed = pPane->GetParentTabbedBar()) {
            ::SetParent(pPane->GetSafeHwnd(), m_manager.GetDockSite()->GetSafeHwnd());
            pTabbed->RemoveTab(pPane);
            pPane->EnableGripper(TRUE);
            pPane->ShowWindow(SW_SHOWNOACTIVATE);
        }
    }

    // A tabbed place: the panes of its tabs join the first one's tabs, then take the recorded order,
    // labels, colours and active tab. The bar that now holds the place: the tabbed bar, what panes
    // placed beside it go next to.
    CQXVPDockingControlBar* GatherTabs(CQXVPDockingControlBar& host, const NestedTabbedRecord& nested) {
        CQXVPDockingControlBar* pTabbedBar = nullptr;
        for (size_t i = 1; i < nested.tabIds.size(); ++i)
            if (CQXVPDockingControlBar* pPane = Pane(nested.tabIds[i]); pPane != nullptr && pPane != &host) {
                LeaveTabs(pPane);
                pPane->AttachToTabWnd(&host, QXVP_DM_SHOW, FALSE, &pTabbedBar);
            }
        auto* pBar = DYNAMIC_DOWNCAST(CQXVPBaseTabbedBar, pTabbedBar);
        if (pBar == nullptr || pBar->GetTabWnd() == nullptr)
            return &host;
        pBar->GetTabWnd()->SetRestoredTabs(nested.tabWnd.tabs, nested.tabWnd.activeTab,
                                           nested.tabWnd.location);
        pBar->ApplyRestoredTabInfo(TRUE);
        return pBar;
    }

    CQXVPDockManager& m_manager;
    DWORD m_dwAlignment;
    BOOL m_bFloating = FALSE;
    CRect m_rectFloating;
    CQXVPMultiMiniFrameWnd* m_pFrame = nullptr;
    // The saved id of the slider that the next pane put in beside another makes.
    int m_nSliderID = -1;
    struct SavedShare {
        int leftId;
        int rightId;
        double ratio;
    };
    std::vector<SavedShare> m_shares;
};

} // namespace

void CQXVPDockManager::ApplyLoadedLayout() {
    if (m_bLoadFailed || m_pLoadedLayout == nullptr)
        return;
    const std::unique_ptr<SavedLayout> pLayout = std::move(m_pLoadedLayout);
    s_restoringLayout = TRUE;
    // One layout at the end instead of one per pane put back.
    s_layoutLocked = TRUE;

    // Groups go back in the order the bar list held them, so the outer ones stay outside; docking
    // adds them at the list's end, so afterwards they move back to where the panes stood before.
    CObject* pAnchor = nullptr;
    for (POSITION pos = m_lstBars.GetHeadPosition(); pos != nullptr;) {
        CObject* pObject = m_lstBars.GetNext(pos);
        if (IsPaneOrSlider(pObject))
            break;
        pAnchor = pObject;
    }
    for (auto it = pLayout->docked.rbegin(); it != pLayout->docked.rend(); ++it) {
        if (!it->isSlider || !it->slider->manager)
            continue;
        GroupPlacer(*this, it->slider->base.alignment).Place(it->slider->manager->root);
    }
    MovePanesAfter(m_lstBars, pAnchor);
    for (const FrameRecord& frame : pLayout->frames) {
        if (frame.multi) {
            GroupPlacer(*this, frame.rect).Place(frame.manager->root);
            continue;
        }
        auto* pPane = DYNAMIC_DOWNCAST(CQXVPControlBar, FindLayoutBar(*this, frame.barId));
        if (pPane == nullptr)
            continue;
        if (CQXVPBaseTabbedBar* pTabbed = pPane->GetParentTabbedBar()) {
            ::SetParent(pPane->GetSafeHwnd(), m_pDockSite->GetSafeHwnd());
            pTabbed->RemoveTab(pPane);
        }
        if (CQXVPMiniFrameWnd* pFrame = pPane->GetParentMiniFrame())
            pFrame->SetWindowPos(nullptr, frame.rect.left, frame.rect.top, frame.rect.Width(),
                                 frame.rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        else
            pPane->FloatControlBar(frame.rect, QXVP_DM_SHOW, frame.visible);
        if (CQXVPMiniFrameWnd* pFrame = pPane->GetParentMiniFrame())
            pFrame->SetWindowPos(nullptr, frame.rect.left, frame.rect.top, frame.rect.Width(),
                                 frame.rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }
    for (const TabbedBarEntry& entry : pLayout->tabbedBars) {
        auto* pTabbed = DYNAMIC_DOWNCAST(CQXVPBaseTabbedBar, FindLayoutBar(*this, entry.id));
        if (pTabbed != nullptr && pTabbed->GetTabWnd() != nullptr) {
            pTabbed->GetTabWnd()->SetRestoredTabs(entry.tabWnd.tabs, entry.tabWnd.activeTab,
                                                  entry.tabWnd.location);
            pTabbed->ApplyRestoredTabInfo(TRUE);
        }
    }
    // Auto-hidden panes go to their strips at the recorded side, at the recorded size.
    for (const AutoHideRecord& record : pLayout->autoHide) {
        auto* pPane = DYNAMIC_DOWNCAST(CQXVPDockingControlBar, FindLayoutBar(*this, record.paneId));
        if (pPane == nullptr)
            continue;
        if (CQXVPBaseTabbedBar* pTabbed = pPane->GetParentTabbedBar()) {
            ::SetParent(pPane->GetSafeHwnd(), m_pDockSite->GetSafeHwnd());
            pTabbed->RemoveTab(pPane);
            pPane->EnableGripper(TRUE);
        }
        if (pPane->IsAutoHideMode())
            pPane->SetAutoHideMode(FALSE, CBRS_ALIGN_ANY, nullptr, TRUE);
        pPane->SetWindowPos(nullptr, 0, 0, record.rect.Width(), record.rect.Height(),
                            SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        if (CQXVPAutoHideToolBar* pStrip = pPane->SetAutoHideMode(TRUE, record.alignment, nullptr, FALSE)) {
            pStrip->SetFirstStateFlag(record.firstInGroup);
            pStrip->SetSecondStateFlag(record.lastInGroup);
            pStrip->SetThirdStateFlag(record.active);
        }
    }
    // Bars docked in rows (toolbars, the menu bar) that were read from the registry show or hide as
    // they were saved, and one saved at another side of the frame goes back there; the
    // arrangement itself covers only the panes.
    std::vector<std::pair<CQXVPDockBar*, CQXVPControlBar*>> docked;
    for (POSITION pos = m_lstBars.GetHeadPosition(); pos != nullptr;) {
        auto* pDockBar = DYNAMIC_DOWNCAST(CQXVPDockBar, m_lstBars.GetNext(pos));
        if (pDockBar == nullptr)
            continue;
        for (POSITION posBar = pDockBar->GetControlBarList().GetHeadPosition(); posBar != nullptr;)
            if (auto* pBar = DYNAMIC_DOWNCAST(CQXVPControlBar, pDockBar->GetControlBarList().GetNext(posBar));
                pBar != nullptr && pBar->IsRestoredFromRegistry() &&
                !pBar->IsKindOf(RUNTIME_CLASS(CQXVPDockingControlBar)))
                docked.emplace_back(pDockBar, pBar);
    }
    for (const auto& [pDockBar, pBar] : docked) {
        const DWORD dwSaved = pBar->m_recentDockInfo.m_dwRecentAlignmentToFrame & CBRS_ALIGN_ANY;
        if (IsOneSide(dwSaved) && dwSaved != (pDockBar->GetCurrentAlignment() & CBRS_ALIGN_ANY))
            pBar->SetDockState(this);
        else
            pDockBar->ShowControlBarInRow(pBar, pBar->GetRecentVisibleState(), TRUE);
    }
    // Every pane shows as it was saved.
    for (int id : ReferencedBarIds(*pLayout))
        if (auto* pPane = DYNAMIC_DOWNCAST(CQXVPDockingControlBar, FindLayoutBar(*this, id));
            pPane != nullptr && !pPane->IsTabbed() && !pPane->IsAutoHideMode())
            pPane->ShowControlBar(pPane->GetRecentVisibleState(), TRUE, FALSE);

    s_layoutLocked = FALSE;
    s_restoringLayout = FALSE;
    AdjustDockingLayout();
    RecalcAllLayouts();
    // A pinned pane slides out along the whole side that the docked panes leave, which is known
    // only now that they all stand: panes pinned while others were still on their way out of that
    // room came out shorter.
    for (POSITION pos = m_lstAutoHideBars.GetHeadPosition(); pos != nullptr;) {
        auto* pSlider = DYNAMIC_DOWNCAST(CQXVPSlider, m_lstAutoHideBars.GetNext(pos));
        CQXVPDockingControlBar* pPane = pSlider != nullptr ? pSlider->GetFirstBar() : nullptr;
        if (pPane == nullptr)
            continue;
        AlignAutoHideBar(pSlider, TRUE);
        if (!pPane->IsWindowVisible())
            AlignAutoHideBar(pSlider, FALSE);
    }
}
