/*
 * Keeps two records for a bar, one of its docked place and one of its floating place;
 * StoreDockInfo picks the record to fill from where the bar is now. Each record holds a reference
 * on the container it names: StoreDockInfo and CopyFrom take the new reference before
 * ReleaseContainers gives up the old one. The assignment operators copy the bare pointers and
 * leave the counts alone. Sliders and floating frames are kept as window handles, which have to be
 * checked before use because the window may be gone by then.
 */
#include "ui/docking/RecentDockInfo.h"

#include "platform/afx/FrameWnd.h"
#include "ui/docking/BarContainer.h"
#include "ui/docking/ControlBar.h"
#include "ui/docking/DockingControlBar.h"
#include "ui/docking/MiniFrameWnd.h"
#include "ui/docking/Slider.h"
#include "ui/foundation/RegisteredMessages.h"

IMPLEMENT_DYNAMIC(CQXVPRecentContainerInfo, CObject)
IMPLEMENT_DYNAMIC(CQXVPRecentDockInfo, CObject)

namespace {

void CopyHandles(CList<HWND, HWND>& to, const CList<HWND, HWND>& from) {
    // Copying a list onto itself would empty it before it is read.
    if (&to == &from)
        return;
    to.RemoveAll();
    to.AddTail(&from);
}

} // namespace

CQXVPRecentContainerInfo::CQXVPRecentContainerInfo() : m_lstRecentListOfBars(10) {
    Init();
}

CQXVPRecentContainerInfo::~CQXVPRecentContainerInfo() = default;

// Drops the container pointers without releasing them, so a record that holds references needs
// ReleaseContainers first. The list of neighbours is left as it is.
void CQXVPRecentContainerInfo::Init() {
    m_pRecentBarContainer = nullptr;
    m_rectDockedRect.SetRect(0, 0, 30, 30);
    m_nRecentPercent = 50;
    m_bIsRecentLeftBar = TRUE;
    m_pRecentContainerOfTabWnd = nullptr;
}

void CQXVPRecentContainerInfo::StoreDockInfo(CQXVPBarContainer* pRecentContainer, CQXVPControlBar* pBar,
                                             CQXVPDockingControlBar* pTabbedBar) {
    // The new container is referenced before the old ones are let go: storing the same place twice
    // must not free it in between.
    if (pRecentContainer != nullptr) {
        pRecentContainer->AddRef();
        // When the bar sits in a tab window, it is the tab window that is the container's left or
        // right side, so that one is compared.
        CQXVPDockingControlBar* pLeftCandidate =
            pTabbedBar != nullptr ? pTabbedBar : DYNAMIC_DOWNCAST(CQXVPDockingControlBar, pBar);
        m_bIsRecentLeftBar = pRecentContainer->GetLeftBar() == pLeftCandidate;
    }
    // Runs for a null container too: the record then names no container, while the side flag keeps
    // its former value.
    ReleaseContainers();
    if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr)
        pBar->GetWindowRect(m_rectDockedRect);
    // Just one of the two pointers receives the container, which matches the single AddRef above.
    if (pTabbedBar != nullptr) {
        m_pRecentContainerOfTabWnd = pRecentContainer;
        m_pRecentBarContainer = nullptr;
        m_nRecentPercent = pTabbedBar->GetSizeShare();
    } else {
        m_pRecentBarContainer = pRecentContainer;
        m_pRecentContainerOfTabWnd = nullptr;
        // A bar of another class has no share to read, so the former percentage stays.
        if (auto* pPane = DYNAMIC_DOWNCAST(CQXVPDockingControlBar, pBar))
            m_nRecentPercent = pPane->GetSizeShare();
    }
}

void CQXVPRecentContainerInfo::ReleaseContainers() {
    for (CQXVPBarContainer** ppContainer : {&m_pRecentBarContainer, &m_pRecentContainerOfTabWnd}) {
        CQXVPBarContainer* pContainer = *ppContainer;
        *ppContainer = nullptr;
        // The pointer is cleared before Release, so nothing that runs during the release can find
        // it here. A container already disposed of is only forgotten.
        if (pContainer != nullptr && !pContainer->IsDisposed())
            pContainer->Release();
    }
}

void CQXVPRecentContainerInfo::CopyFrom(const CQXVPRecentContainerInfo& srcInfo) {
    if (this == &srcInfo)
        return;
    // References are taken first because both records may name the same container. With a count of
    // 2, one for each record, it goes to 3 here and back to 2 in ReleaseContainers; the other
    // order would pass through 1, or through 0 if this record held the last reference. The
    // assignment at the end then copies the pointers these references belong to.
    for (CQXVPBarContainer* pContainer :
         {srcInfo.m_pRecentBarContainer, srcInfo.m_pRecentContainerOfTabWnd}) {
        if (pContainer != nullptr)
            pContainer->AddRef();
    }
    ReleaseContainers();
    *this = srcInfo;
}

CQXVPRecentContainerInfo& CQXVPRecentContainerInfo::operator=(const CQXVPRecentContainerInfo& src) {
    if (this == &src)
        return *this;
    // Containers held until now are overwritten without a Release; a record that owns references
    // is copied with CopyFrom.
    m_pRecentBarContainer = src.m_pRecentBarContainer;
    m_rectDockedRect = src.m_rectDockedRect;
    m_nRecentPercent = src.m_nRecentPercent;
    m_bIsRecentLeftBar = src.m_bIsRecentLeftBar;
    m_pRecentContainerOfTabWnd = src.m_pRecentContainerOfTabWnd;
    CopyHandles(m_lstRecentListOfBars, src.m_lstRecentListOfBars);
    return *this;
}

CQXVPRecentDockInfo::CQXVPRecentDockInfo(CQXVPControlBar* pBar) : m_pBar(pBar) {
    Init();
}

CQXVPRecentDockInfo::~CQXVPRecentDockInfo() = default;

// Resets the fields of this class only: both container records and m_pBar are left alone.
void CQXVPRecentDockInfo::Init() {
    m_rectRecentFloatingRect.SetRect(10, 10, 110, 110);
    m_nRecentRowIndex = 0;
    m_pRecentDockBar = nullptr;
    m_pRecentDockBarRow = nullptr;
    m_hRecentDefaultSlider = nullptr;
    m_hRecentMiniFrame = nullptr;
    m_dwRecentAlignmentToFrame = 0x1000;
}

void CQXVPRecentDockInfo::StoreDockInfo(CQXVPBarContainer* pRecentContainer,
                                        CQXVPDockingControlBar* pTabbedBar) {
    CQXVPMiniFrameWnd* pMiniFrame = m_pBar != nullptr ? m_pBar->GetParentMiniFrame() : nullptr;
    // A bar inside a tab window is docked through that window, so the slider is asked of the tab
    // window when there is one.
    const auto* pPane = DYNAMIC_DOWNCAST(CQXVPDockingControlBar, pTabbedBar != nullptr ? pTabbedBar : m_pBar);
    CQXVPSlider* pSlider = pPane != nullptr ? pPane->GetDefaultSlider() : nullptr;
    // Floating wins: a bar in a floating frame goes into the floating record even if its pane has
    // a default slider.
    if (pMiniFrame == nullptr && pSlider != nullptr) {
        m_recentSliderInfo.StoreDockInfo(pRecentContainer, m_pBar, pTabbedBar);
        // The rectangle was taken in screen coordinates; relative to the dock site it stays right
        // when the main frame moves.
        if (CFrameWnd* pDockSite = m_pBar->GetDockSiteFrameWnd())
            pDockSite->ScreenToClient(m_recentSliderInfo.m_rectDockedRect);
        m_hRecentDefaultSlider = pSlider->GetSafeHwnd();
        m_dwRecentAlignmentToFrame = pSlider->GetCurrentAlignment();
        return;
    }
    if (pMiniFrame == nullptr) {
        // Neither floating nor beside a slider: the floating container and frame are forgotten,
        // and the docked record is kept.
        m_recentMiniFrameInfo.ReleaseContainers();
        m_hRecentMiniFrame = nullptr;
        return;
    }
    // Read before it is overwritten, to be compared with the new frame below.
    const HWND hPrevMiniFrame = m_hRecentMiniFrame;
    m_hRecentMiniFrame = pMiniFrame->GetSafeHwnd();
    m_recentMiniFrameInfo.StoreDockInfo(pRecentContainer, m_pBar, pTabbedBar);
    pMiniFrame->ScreenToClient(m_recentMiniFrameInfo.m_rectDockedRect);
    // Unlike the rectangle within the container, this one stays in screen coordinates.
    pMiniFrame->GetWindowRect(m_rectRecentFloatingRect);
    // The frame the bar left before may be empty now: it checks, and closes itself when it is.
    if (hPrevMiniFrame != nullptr && hPrevMiniFrame != m_hRecentMiniFrame && ::IsWindow(hPrevMiniFrame))
        ::PostMessageW(hPrevMiniFrame, QXVPMSG_CHECKEMPTYMINIFRAME, 0, 0);
}

// Copies one half and leaves the other. The row index, the dock bar pointers and m_pBar belong to
// neither half and are not copied.
void CQXVPRecentDockInfo::CopyFrom(BOOL bForDocked, const CQXVPRecentDockInfo& srcInfo) {
    if (bForDocked) {
        m_dwRecentAlignmentToFrame = srcInfo.m_dwRecentAlignmentToFrame;
        m_hRecentDefaultSlider = srcInfo.m_hRecentDefaultSlider;
        m_recentSliderInfo.CopyFrom(srcInfo.m_recentSliderInfo);
    } else {
        m_rectRecentFloatingRect = srcInfo.m_rectRecentFloatingRect;
        m_hRecentMiniFrame = srcInfo.m_hRecentMiniFrame;
        m_recentMiniFrameInfo.CopyFrom(srcInfo.m_recentMiniFrameInfo);
    }
}

CQXVPRecentDockInfo& CQXVPRecentDockInfo::operator=(const CQXVPRecentDockInfo& src) {
    if (this == &src)
        return *this;
    m_rectRecentFloatingRect = src.m_rectRecentFloatingRect;
    m_dwRecentAlignmentToFrame = src.m_dwRecentAlignmentToFrame;
    m_nRecentRowIndex = src.m_nRecentRowIndex;
    m_pRecentDockBar = src.m_pRecentDockBar;
    m_pRecentDockBarRow = src.m_pRecentDockBarRow;
    m_hRecentDefaultSlider = src.m_hRecentDefaultSlider;
    m_hRecentMiniFrame = src.m_hRecentMiniFrame;
    m_recentSliderInfo = src.m_recentSliderInfo;
    m_recentMiniFrameInfo = src.m_recentMiniFrameInfo;
    // The record now describes the source's bar, whereas CopyFrom keeps its own.
    m_pBar = src.m_pBar;
    return *this;
}

CQXVPBarContainer* CQXVPRecentDockInfo::GetRecentContainer(BOOL bForDock) const {
    return Record(bForDock).m_pRecentBarContainer;
}

CQXVPBarContainer* CQXVPRecentDockInfo::GetRecentTabContainer(BOOL bForDock) const {
    return Record(bForDock).m_pRecentContainerOfTabWnd;
}

// Points into the record itself, so a caller that writes through it changes what is remembered.
CRect* CQXVPRecentDockInfo::GetRecentContainerRect(BOOL bForDock) {
    return &Record(bForDock).m_rectDockedRect;
}

int CQXVPRecentDockInfo::GetRecentPercent(BOOL bForDock) const {
    return Record(bForDock).m_nRecentPercent;
}

BOOL CQXVPRecentDockInfo::GetRecentLeftFlag(BOOL bForDock) const {
    return Record(bForDock).m_bIsRecentLeftBar;
}

CList<HWND, HWND>* CQXVPRecentDockInfo::GetRecentBarList(BOOL bForDock) {
    return &Record(bForDock).m_lstRecentListOfBars;
}

// The list may be the one GetRecentBarList returned for the same record: CopyHandles then does
// nothing.
void CQXVPRecentDockInfo::SetRecentBarList(const CList<HWND, HWND>& list, BOOL bForDock) {
    CopyHandles(Record(bForDock).m_lstRecentListOfBars, list);
}

CQXVPSlider* CQXVPRecentDockInfo::GetRecentDefaultSlider() const {
    if (m_hRecentDefaultSlider == nullptr || !::IsWindow(m_hRecentDefaultSlider))
        return nullptr;
    // Only a window object already attached to the handle is found, no temporary one is made; a
    // handle since reused by a window of another class gives null.
    return DYNAMIC_DOWNCAST(CQXVPSlider, CWnd::FromHandlePermanent(m_hRecentDefaultSlider));
}
