/*
 * Keeps a frame's docked bars, auto-hidden sliders and floating frames in three lists of plain
 * pointers, and finds, docks, hides and shows what they hold. Create has to run first, because new
 * dock bars take m_pDockSite as their parent window, and EnableDocking then supplies the dock bars
 * that DockControlBar tries in list order. ShowControlBars and SetPrintPreviewMode share one
 * record, m_lstHiddenBars: hiding fills it with what was visible, and showing plays it back and
 * empties it. Changes to the arrangement take effect on screen through AdjustDockingLayout, which
 * several methods call last and others leave to their caller.
 */
#include "ui/docking/DockManager.h"

#include "ui/docking/BaseTabbedBar.h"
#include "ui/docking/CreateOfClass.h"
#include "ui/docking/DockingControlBar.h"
#include "ui/docking/Slider.h"

#include "ui/docking/ControlBar.h"
#include "ui/docking/DockBar.h"
#include "ui/docking/MiniFrameWnd.h"
#include "ui/docking/SmartDockingManager.h"

int CQXVPDockManager::s_dockMode = 2;
int CQXVPDockManager::s_dockSensitivity = 15;
int CQXVPDockManager::s_dockBarDelay = 200;
int CQXVPDockManager::s_paneDockDelay = 220;
BOOL CQXVPDockManager::s_hideDockingPanesToo = TRUE;
BOOL CQXVPDockManager::s_restoringLayout = FALSE;
BOOL CQXVPDockManager::s_layoutLocked = FALSE;

namespace {

// The sides EnableDocking creates dock bars for, in the order they join the bar list.
constexpr DWORD kDockSides[] = {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT};

// The side a dock bar's control id stands for.
DWORD AlignmentOfDockBarID(UINT nID) {
    switch (nID) {
    case AFX_IDW_DOCKBAR_TOP:
        // The border bit names the edge facing the middle of the frame, so a dock bar at the top
        // gets its border at the bottom.
        return CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM;
    case AFX_IDW_DOCKBAR_BOTTOM:
        return CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP;
    case AFX_IDW_DOCKBAR_LEFT:
        return CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT;
    case AFX_IDW_DOCKBAR_RIGHT:
        return CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT;
    default:
        // Zero has no side bit, so the test against the enabled alignment in DockControlBar fails
        // and an unknown id docks nothing.
        return 0;
    }
}

} // namespace

CQXVPDockManager::CQXVPDockManager() = default;

CQXVPDockManager::~CQXVPDockManager() = default;

BOOL CQXVPDockManager::Create(CFrameWnd* pFrame) {
    m_pDockSite = pFrame;
    return TRUE;
}

void CQXVPDockManager::SetDockMode(int nMode) {
    // A request for 0x80 is stored as 0x81, the value s_dockMode uses for smart docking; others,
    // such as 1 or 2, are stored as given.
    s_dockMode = nMode == 0x80 ? 0x81 : nMode;
}

BOOL CQXVPDockManager::EnableDocking(DWORD dwAlign) {
    for (DWORD side : kDockSides) {
        // Sides that already have a dock bar are skipped, so calls can overlap: asking for top and
        // later for top and left adds only the left one.
        if ((dwAlign & side) == 0 || (m_dwEnabledDockAlign & side) != 0) {
            continue;
        }
        if (!AddDockBar(QXVPDockBarInfo{side, RUNTIME_CLASS(CQXVPDockBar)})) {
            // Sides finished before the failure keep their dock bars and their marks, so a later
            // call carries on with the side that failed.
            return FALSE;
        }
        m_dwEnabledDockAlign |= side;
    }
    AdjustDockingLayout(nullptr);
    return TRUE;
}

BOOL CQXVPDockManager::AddDockBar(const QXVPDockBarInfo& info, CQXVPDockBar** ppDockBar) {
    if (ppDockBar != nullptr) {
        *ppDockBar = nullptr;
    }
    std::unique_ptr<CQXVPDockBar> pMade = CreateOfClass<CQXVPDockBar>(info.pDockBarClass);
    // A dock bar deletes itself with its window, once there is one.
    if (pMade == nullptr || !pMade->Create(info.dwAlignment, CRect(0, 0, 0, 0), m_pDockSite, 0))
        return FALSE;
    CQXVPDockBar* pDockBar = pMade.release();
    // The order in this list matters to FindDockBar: a dock bar added later for the same side is
    // the one found when searching from the tail.
    m_lstBars.AddTail(pDockBar);
    if (ppDockBar != nullptr) {
        *ppDockBar = pDockBar;
    }
    return TRUE;
}

// ---- The bar list ----

BOOL CQXVPDockManager::AddControlBar(CQXVPBaseControlBar* pBar, BOOL bTail, BOOL bAutoHide,
                                     BOOL bAfterOuter) {
    CObList& list = bAutoHide ? m_lstAutoHideBars : m_lstBars;
    // The duplicate check covers only the chosen list; a bar in the other list does not stop the
    // addition.
    if (list.Find(pBar) != nullptr) {
        return FALSE;
    }
    if (bTail) {
        list.AddTail(pBar);
    } else if (!bAfterOuter) {
        list.AddHead(pBar);
    } else {
        // Keeps outer bars ahead of inner ones: with the list outer, outer, inner, the new bar
        // becomes the third entry. Without an inner bar it goes to the tail. bAfterOuter counts
        // only when bTail is FALSE.
        POSITION posInner = nullptr;
        for (POSITION pos = list.GetHeadPosition(); pos != nullptr && posInner == nullptr;) {
            // GetNext moves pos on, so the position of the bar under test has to be saved first.
            POSITION posThis = pos;
            if (static_cast<CQXVPBaseControlBar*>(list.GetNext(pos))->IsInnerBar()) {
                posInner = posThis;
            }
        }
        if (posInner != nullptr) {
            list.InsertBefore(posInner, pBar);
        } else {
            list.AddTail(pBar);
        }
    }
    pBar->SetDockSite(m_pDockSite);
    return TRUE;
}

BOOL CQXVPDockManager::InsertControlBar(CQXVPBaseControlBar* pBar, CQXVPBaseControlBar* pTarget,
                                        BOOL bAfter) {
    // Both lookups use the docked list only, so an auto-hidden target gives FALSE. Unlike
    // AddControlBar, this leaves the bar's dock site as it is.
    POSITION posTarget = m_lstBars.Find(pTarget);
    if (m_lstBars.Find(pBar) != nullptr || posTarget == nullptr) {
        return FALSE;
    }
    if (bAfter) {
        m_lstBars.InsertAfter(posTarget, pBar);
    } else {
        m_lstBars.InsertBefore(posTarget, pBar);
    }
    return TRUE;
}

void CQXVPDockManager::RemoveControlBar(CQXVPBaseControlBar* pBar, BOOL bDestroy, BOOL bAdjustLayout,
                                        BOOL bAutoHide) {
    CObList& list = bAutoHide ? m_lstAutoHideBars : m_lstBars;
    POSITION pos = list.Find(pBar);
    // A bar that is not in the chosen list is left alone entirely, even with bDestroy set, so
    // bAutoHide must match the list the bar was added to.
    if (pos == nullptr) {
        return;
    }
    // The entry goes before the window is destroyed, so the list never points to a bar that was
    // deleted along with its window.
    list.RemoveAt(pos);
    // A bar that leaves the frame is not to be shown again later by what it was hidden for.
    if (POSITION posHidden = m_lstHiddenBars.Find(pBar)) {
        m_lstHiddenBars.RemoveAt(posHidden);
    }
    if (bDestroy) {
        pBar->DestroyWindow();
    }
    if (bAdjustLayout) {
        AdjustDockingLayout(nullptr);
    }
}

BOOL CQXVPDockManager::AddMiniFrame(CQXVPMiniFrameWnd* pMiniFrame) {
    if (m_lstMiniFrames.Find(pMiniFrame) != nullptr) {
        return FALSE;
    }
    m_lstMiniFrames.AddTail(pMiniFrame);
    return TRUE;
}

BOOL CQXVPDockManager::RemoveMiniFrame(CQXVPMiniFrameWnd* pMiniFrame) {
    POSITION pos = m_lstMiniFrames.Find(pMiniFrame);
    if (pos == nullptr) {
        return FALSE;
    }
    m_lstMiniFrames.RemoveAt(pos);
    // ShowHiddenBars calls ShowWindow on what this list holds, so a frame that is leaving must not
    // remain in it.
    if (POSITION posHidden = m_lstHiddenBars.Find(pMiniFrame)) {
        m_lstHiddenBars.RemoveAt(posHidden);
    }
    return TRUE;
}

CQXVPBaseControlBar* CQXVPDockManager::FindBarByID(UINT nID, BOOL bSearchFloating) {
    // The null test is needed for floating frames, where the cast gives null if the frame has no
    // control bar or holds another kind of window.
    auto hasID = [nID](const CWnd* pWnd) {
        return pWnd != nullptr && static_cast<UINT>(pWnd->GetDlgCtrlID()) == nID;
    };
    // Auto-hide entries are searched before docked ones, and each bar is compared before the
    // contents of its dock bar. If two bars share an id, the first in this order wins.
    for (const CObList* pList : {&m_lstAutoHideBars, &m_lstBars}) {
        for (POSITION pos = pList->GetHeadPosition(); pos != nullptr;) {
            auto* pBar = static_cast<CQXVPBaseControlBar*>(pList->GetNext(pos));
            if (hasID(pBar)) {
                return pBar;
            }
            if (auto* pDockBar = DYNAMIC_DOWNCAST(CQXVPDockBar, pBar)) {
                if (CQXVPBaseControlBar* pFound = pDockBar->FindBarByID(nID)) {
                    return pFound;
                }
            }
        }
    }
    if (!bSearchFloating) {
        return nullptr;
    }
    for (POSITION pos = m_lstMiniFrames.GetHeadPosition(); pos != nullptr;) {
        auto* pMiniFrame = static_cast<CQXVPMiniFrameWnd*>(m_lstMiniFrames.GetNext(pos));
        auto* pBar = DYNAMIC_DOWNCAST(CQXVPBaseControlBar, pMiniFrame->GetControlBar());
        if (hasID(pBar)) {
            return pBar;
        }
    }
    // The last resort is a lookup by id alone, which does not go through this manager's own list
    // of floating frames.
    return CQXVPMiniFrameWnd::FindFloatingBarByID(nID);
}

CQXVPBaseControlBar* CQXVPDockManager::FindBarAnywhere(UINT nID) {
    // The cheaper search goes first; tabs and sliders are opened only when it finds nothing.
    if (CQXVPBaseControlBar* pBar = FindBarByID(nID, TRUE))
        return pBar;
    // A null object or one that is not a tabbed bar gives null, so callers can pass list entries
    // and a frame's control bar unchecked.
    auto findInTabs = [nID](CObject* pObject) -> CQXVPBaseControlBar* {
        auto* pTabbed = DYNAMIC_DOWNCAST(CQXVPBaseTabbedBar, pObject);
        return pTabbed != nullptr ? DYNAMIC_DOWNCAST(CQXVPBaseControlBar, pTabbed->FindBarByID(nID))
                                  : nullptr;
    };
    for (POSITION pos = m_lstBars.GetHeadPosition(); pos != nullptr;)
        if (CQXVPBaseControlBar* pBar = findInTabs(m_lstBars.GetNext(pos)))
            return pBar;
    // An auto-hidden pane is listed through the slider that holds it.
    for (POSITION pos = m_lstAutoHideBars.GetHeadPosition(); pos != nullptr;)
        if (auto* pSlider = DYNAMIC_DOWNCAST(CQXVPSlider, m_lstAutoHideBars.GetNext(pos)))
            if (CQXVPDockingControlBar* pPane = pSlider->GetFirstBar();
                pPane != nullptr && static_cast<UINT>(pPane->GetDlgCtrlID()) == nID)
                return pPane;
    for (POSITION pos = m_lstMiniFrames.GetHeadPosition(); pos != nullptr;)
        if (auto* pFrame = DYNAMIC_DOWNCAST(CQXVPMiniFrameWnd, m_lstMiniFrames.GetNext(pos)))
            if (CQXVPBaseControlBar* pBar = findInTabs(pFrame->GetControlBar()))
                return pBar;
    return nullptr;
}

CQXVPDockBar* CQXVPDockManager::FindDockBar(DWORD dwAlign, BOOL bForward) {
    // The direction decides between two dock bars on one side. EnableAutoHideBars adds its dock
    // bar after the plain one, so a forward search meets the plain one first and a backward search
    // the auto-hide one.
    POSITION pos = bForward ? m_lstBars.GetHeadPosition() : m_lstBars.GetTailPosition();
    while (pos != nullptr) {
        CObject* pObject = bForward ? m_lstBars.GetNext(pos) : m_lstBars.GetPrev(pos);
        auto* pDockBar = DYNAMIC_DOWNCAST(CQXVPDockBar, pObject);
        // Masking dwAlign drops border and style bits, so a full bar style can be passed in.
        if (pDockBar != nullptr && pDockBar->GetCurrentAlignment() == (dwAlign & CBRS_ALIGN_ANY)) {
            return pDockBar;
        }
    }
    return nullptr;
}

CQXVPDockBar* CQXVPDockManager::FindDockBarOfBar(CQXVPBaseControlBar* pBar) {
    for (POSITION pos = m_lstBars.GetHeadPosition(); pos != nullptr;) {
        auto* pDockBar = DYNAMIC_DOWNCAST(CQXVPDockBar, m_lstBars.GetNext(pos));
        // Ids need not be unique, so the bar found by id must also be the very same object.
        if (pDockBar != nullptr && pDockBar->FindBarByID(static_cast<UINT>(pBar->GetDlgCtrlID())) == pBar) {
            return pDockBar;
        }
    }
    return nullptr;
}

void CQXVPDockManager::RecalcAllDockBars() {
    for (POSITION pos = m_lstBars.GetHeadPosition(); pos != nullptr;) {
        if (auto* pDockBar = DYNAMIC_DOWNCAST(CQXVPDockBar, m_lstBars.GetNext(pos))) {
            // All dock bars store their rectangles before the single layout run that follows the
            // loop.
            pDockBar->StoreBarRects();
        }
    }
    AdjustDockingLayout(nullptr);
}

BOOL CQXVPDockManager::SendMessageToMiniFrames(UINT uMessage, WPARAM wParam, LPARAM lParam) {
    for (POSITION pos = m_lstMiniFrames.GetHeadPosition(); pos != nullptr;) {
        static_cast<CQXVPMiniFrameWnd*>(m_lstMiniFrames.GetNext(pos))->SendMessage(uMessage, wParam, lParam);
    }
    return TRUE;
}

// ---- Docking ----

void CQXVPDockManager::DockControlBar(CQXVPBaseControlBar* pBar, UINT nDockBarID, LPCRECT lpRect) {
    // With no bars in the list there is nowhere to dock, and pBar is left where it is, not even
    // undocked.
    if (m_lstBars.IsEmpty()) {
        return;
    }
    pBar->UndockControlBar(TRUE);
    // A bar that can neither be resized nor float needs no dock bar: it joins the list itself, and
    // the requested id and rectangle are ignored.
    if (!pBar->CanBeResized() && !pBar->CanFloat()) {
        AddControlBar(pBar);
        return;
    }
    if (pBar->IsResizable()) {
        // An id of 0 means the side the bar already has; otherwise the id picks the side.
        const DWORD dwAlign =
            nDockBarID == 0 ? pBar->GetCurrentAlignment() : AlignmentOfDockBarID(nDockBarID);
        if ((dwAlign & pBar->GetEnabledAlignment()) != 0) {
            pBar->DockToFrameWindow(dwAlign, nullptr, 1, nullptr, -1, FALSE);
        }
        return;
    }
    for (POSITION pos = m_lstBars.GetHeadPosition(); pos != nullptr;) {
        auto* pDockBar = DYNAMIC_DOWNCAST(CQXVPDockBar, m_lstBars.GetNext(pos));
        // An id of 0 accepts any dock bar; otherwise only the one with that id is considered. The
        // bar and the dock bar must both agree.
        if (pDockBar == nullptr || (nDockBarID != 0 && pDockBar->GetDockBarID() != nDockBarID) ||
            !pBar->CanBeDocked(pDockBar) || !pDockBar->CanAcceptBar(pBar)) {
            continue;
        }
        if (pBar->Dock(pDockBar, lpRect, 4)) {
            ::InvalidateRect(pBar->GetSafeHwnd(), nullptr, TRUE);
        }
        // Only the first dock bar that passes the tests is tried; if Dock declines, the search
        // does not go on to the next.
        return;
    }
}

// ---- Hiding and showing ----

BOOL CQXVPDockManager::ShowControlBars(BOOL bShow) {
    if (!bShow) {
        if (m_bBarsHidden) {
            return FALSE;
        }
        m_lstHiddenBars.RemoveAll();
        // Has to be set before the lists are hidden, because HideBarsOfList reads it to tell this
        // kind of hiding from print preview.
        m_bBarsHidden = TRUE;
        HideBarsOfList(m_lstAutoHideBars);
        HideBarsOfList(m_lstBars);
    } else {
        if (!m_bBarsHidden) {
            return FALSE;
        }
        m_bBarsHidden = FALSE;
        ShowHiddenBars(SW_SHOW);
    }
    AdjustDockingLayout(nullptr);
    return TRUE;
}

void CQXVPDockManager::HideFloatingFramesOnce() {
    for (POSITION pos = m_lstMiniFrames.GetHeadPosition(); pos != nullptr;) {
        auto* pMiniFrame = static_cast<CQXVPMiniFrameWnd*>(m_lstMiniFrames.GetNext(pos));
        // Frames that are already invisible are not recorded, so they stay hidden when the others
        // return. This also makes repeated calls from HideBarsOfList harmless.
        if (pMiniFrame->IsWindowVisible() && m_lstHiddenBars.Find(pMiniFrame) == nullptr) {
            pMiniFrame->ShowWindow(SW_HIDE);
            m_lstHiddenBars.AddTail(pMiniFrame);
        }
    }
}

// Print preview calls this with m_bBarsHidden still FALSE, which makes bAll TRUE, so preview hides
// panes and floating frames whatever s_hideDockingPanesToo says.
void CQXVPDockManager::HideBarsOfList(CObList& lstBars) {
    // The status bar stays: it goes on telling the user what the program does. Without the
    // setting, hiding the bars leaves the panes, their sliders and the floating frames as they are.
    const BOOL bAll = s_hideDockingPanesToo || !m_bBarsHidden;
    for (POSITION pos = lstBars.GetHeadPosition(); pos != nullptr;) {
        auto* pBar = static_cast<CQXVPBaseControlBar*>(lstBars.GetNext(pos));
        if (pBar->StaysWhenBarsHide())
            continue;
        const BOOL bPaneOrSlider = pBar->IsKindOf(RUNTIME_CLASS(CQXVPDockingControlBar)) ||
                                   pBar->IsKindOf(RUNTIME_CLASS(CQXVPSlider));
        // Only bars visible now are remembered, so one the user had closed does not reappear
        // later.
        if (pBar->IsVisible() && (bAll || !bPaneOrSlider)) {
            pBar->ShowControlBar(FALSE, TRUE, FALSE);
            m_lstHiddenBars.AddTail(pBar);
        }
        if (bAll) {
            HideFloatingFramesOnce();
        }
    }
}

void CQXVPDockManager::ShowHiddenBars(int nShowCommand) {
    for (POSITION pos = m_lstHiddenBars.GetHeadPosition(); pos != nullptr;) {
        CObject* pObject = m_lstHiddenBars.GetNext(pos);
        // Control bars are windows too, so this test must come before the CWnd one; otherwise they
        // would skip ShowControlBar. nShowCommand therefore reaches only the floating frames.
        if (auto* pBar = DYNAMIC_DOWNCAST(CQXVPBaseControlBar, pObject)) {
            pBar->ShowControlBar(TRUE, TRUE, FALSE);
        } else if (auto* pWnd = DYNAMIC_DOWNCAST(CWnd, pObject)) {
            pWnd->ShowWindow(nShowCommand);
        }
    }
    m_lstHiddenBars.RemoveAll();
}

void CQXVPDockManager::SetPrintPreviewMode(BOOL bPreview, CPrintPreviewState*) {
    if (bPreview) {
        // If ShowControlBars has already hidden the bars, the list is its record and must survive
        // the preview, so it is neither cleared nor refilled.
        if (!m_bPrintPreview && !m_bBarsHidden) {
            m_lstHiddenBars.RemoveAll();
            HideBarsOfList(m_lstAutoHideBars);
            HideBarsOfList(m_lstBars);
        }
        m_bPrintPreview = TRUE;
        return;
    }
    if (m_bPrintPreview && !m_bBarsHidden) {
        // Floating frames come back without being activated, so leaving the preview does not move
        // the activation to one of them.
        ShowHiddenBars(SW_SHOWNOACTIVATE);
    }
    m_bPrintPreview = FALSE;
}

void CQXVPDockManager::ShowMiniFrames(BOOL) {
    // Only floating toolbars hide while the application is inactive, and there are no toolbars yet.
}
