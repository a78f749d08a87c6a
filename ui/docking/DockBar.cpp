/*
 * Keeps a stack of rows along one edge of a frame or dialog and places control bars in them. The
 * dock bar owns its rows through unique pointers, while m_lstControlBars only lists the bars it
 * holds. Docking picks or adds a row, lets the row place the bar, then lists the bar and has the
 * dock site laid out again. Row offsets, row heights and the window's thickness have to stay in
 * step, so a visible row that is added, removed, shown, hidden or resized shifts the rows after it
 * and resizes the window too. In immediate mode a dragged bar reports each mouse step to
 * MoveControlBar, which slides it, changes its row or floats it.
 */
#include "ui/docking/DockBar.h"

#include "platform/afx/AfxWin.h"
#include "platform/afx/Dialog.h"
#include "platform/afx/PaintDC.h"
#include "ui/docking/ControlBar.h"
#include "ui/docking/CustomizeModeQuery.h"
#include "ui/docking/DockBarRow.h"
#include "ui/docking/DockLayoutMath.h"
#include "ui/docking/DockManager.h"
#include "ui/docking/DockSiteFrame.h"
#include "ui/docking/DockingWindowClass.h"
#include "ui/docking/GlobalUtils.h"
#include "ui/docking/MenuService.h"
#include "ui/foundation/RegisteredMessages.h"
#include "ui/foundation/VisualManager.h"

#include <algorithm>
#include <cwchar>

// The run-time class can create a dock bar through the default constructor, so CreateOfClass can
// make one from a class given by the caller.
IMPLEMENT_DYNCREATE(CQXVPDockBar, CQXVPBaseControlBar)

BEGIN_MESSAGE_MAP(CQXVPDockBar, CQXVPBaseControlBar)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_CONTEXTMENU()
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// Only the alignment bits of the style count. A style naming no edge, or two edges at once,
// matches no case and gets 0.
UINT DockBarIDOf(DWORD dwAlignment) {
    switch (dwAlignment & CBRS_ALIGN_ANY) {
    case CBRS_ALIGN_TOP:
        return AFX_IDW_DOCKBAR_TOP;
    case CBRS_ALIGN_LEFT:
        return AFX_IDW_DOCKBAR_LEFT;
    case CBRS_ALIGN_RIGHT:
        return AFX_IDW_DOCKBAR_RIGHT;
    case CBRS_ALIGN_BOTTOM:
        return AFX_IDW_DOCKBAR_BOTTOM;
    default:
        return 0;
    }
}

} // namespace

CQXVPDockBar::CQXVPDockBar() = default;

// Defined here, where DockBarRow.h is included: destroying the unique pointers to the rows needs
// the complete row type.
CQXVPDockBar::~CQXVPDockBar() = default;

// ---- Creation and window messages ----

BOOL CQXVPDockBar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, DWORD dwControlBarStyle,
                          CCreateContext* pContext) {
    return CreateEx(0, dwStyle, rect, pParentWnd, dwControlBarStyle, pContext);
}

// The extended style and the rectangle passed in are ignored. The window starts collapsed against
// the parent's edge given by the alignment bits in dwStyle, and gets its thickness later, when
// AddRow calls ResizeDockBar. The parent must not be null.
BOOL CQXVPDockBar::CreateEx(DWORD, DWORD dwStyle, const RECT&, CWnd* pParentWnd, DWORD dwControlBarStyle,
                            CCreateContext* pContext) {
    EnableDocking(GetEnabledAlignment() | dwStyle);
    // Has to come before the rectangle and the control ID are worked out, as both read the
    // alignment back.
    SetCurrentAlignment(dwStyle);
    const CString strClass = RegisterDockingWindowClass(L"QXVDockBar");
    CRect rectParent;
    pParentWnd->GetClientRect(&rectParent);
    const CRect rect = docking::CollapseRectToEdge(rectParent, GetCurrentAlignment());
    m_nDockBarID = DockBarIDOf(GetCurrentAlignment());
    SetControlBarStyle(dwControlBarStyle);
    // Null when the parent is not a frame window, for example a dialog.
    SetDockSite(DYNAMIC_DOWNCAST(CFrameWnd, pParentWnd));
    return CWnd::CreateEx(0, strClass, nullptr, dwStyle | WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, rect,
                          pParentWnd, m_nDockBarID, pContext);
}

void CQXVPDockBar::OnPaint() {
    // The erase alone is not enough: a floated bar redraws the dock site without erasing, which
    // drops the erases that the layout before it left due (our window system erases at the next
    // paint, not while windows move), and the strips the dock bar gained would stay unpainted.
    CPaintDC dc(this);
    FillBackground(&dc);
}

BOOL CQXVPDockBar::OnEraseBkgnd(CDC* pDC) {
    FillBackground(pDC);
    // Tells Windows that the background is done, so it does no erasing of its own.
    return TRUE;
}

void CQXVPDockBar::FillBackground(CDC* pDC) {
    CRect rectClient;
    GetClientRect(&rectClient);
    VisualManagerInstance()->OnFillBarBackground(pDC, this, rectClient, rectClient, FALSE);
}

void CQXVPDockBar::OnContextMenu(CWnd*, CPoint point) {
    // A drag in progress, an open menu or the toolbars customized keep the frame's toolbar menu away.
    if (IsAnyBarDragged() || CQXVPMenuService::Get().IsMenuOpen() ||
        CQXVPCustomizeModeQuery::IsCustomizeMode()) {
        return;
    }
    if (CFrameWnd* pFrame = GetTopLevelFrame()) {
        // The point of a context menu message is in screen coordinates, which can be negative left
        // of or above the primary monitor, so the receiver has to unpack both halves as signed
        // values.
        pFrame->SendMessage(QXVTOOLBAR_POPUPMENU, 0, MAKELPARAM(point.x, point.y));
    }
}

void CQXVPDockBar::OnDestroy() {
    // Done while the window handle is still valid and before the base class handles the message.
    RemoveControlBarFromFrame(this, FALSE, FALSE, FALSE);
    CQXVPBaseControlBar::OnDestroy();
}

void CQXVPDockBar::PostNcDestroy() {
    // The object deletes itself with its window, so it must be made with new, and no pointer to it
    // may be used once the window is destroyed.
    delete this;
}

// ---- Bars ----

BOOL CQXVPDockBar::IsAnyBarDragged() const {
    // A bar's EnterDragMode sets its extra state flag to 1 and ReleaseDrag sets it back to 0, so a
    // nonzero flag marks a drag under way. Entries of other classes fail the cast and are skipped.
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;) {
        auto* pBar = DYNAMIC_DOWNCAST(CQXVPControlBar, m_lstControlBars.GetNext(pos));
        if (pBar != nullptr && pBar->GetExtraStateFlag() != 0) {
            return TRUE;
        }
    }
    return FALSE;
}

void CQXVPDockBar::RecalcLayout() {
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;) {
        static_cast<CQXVPBaseControlBar*>(m_lstControlBars.GetNext(pos))->RecalcLayout();
    }
}

// The method decides the row: 1 takes the one under the cursor, 2 the one the bar was last in, 4
// the one under the given rectangle, and other values add a row at the end. For method 4 the
// rectangle is in client coordinates and is converted here, because the row expects screen
// coordinates. A bar already listed is left alone.
void CQXVPDockBar::DockControlBar(CQXVPControlBar* pBar, int nDockMethod, LPCRECT lpRect) {
    const BOOL bHorz = IsHorizontal();
    CRect rectTarget;
    if (lpRect != nullptr) {
        rectTarget = *lpRect;
    }
    const CSize sizeFixed = pBar->CalcFixedLayout(FALSE, bHorz);
    // The room needed across the dock bar: the bar's height when the rows run horizontally, its
    // width when they run vertically.
    const int nNeeded = bHorz ? sizeFixed.cy : sizeFixed.cx;
    if (m_lstControlBars.Find(pBar) != nullptr) {
        return;
    }

    CQXVPDockBarRow* pRow = nullptr;
    BOOL bBeforeAll = FALSE;
    if (nDockMethod == 1) {
        CPoint ptCursor;
        ::GetCursorPos(&ptCursor);
        pRow = RowFromPoint(ptCursor, bBeforeAll);
    } else if (nDockMethod == 2 || nDockMethod == 4) {
        CQXVPRecentDockInfo& recent = pBar->m_recentDockInfo;
        const CRect rectRecent = *recent.GetRecentContainerRect(TRUE);
        // FindRow compares addresses and never follows the pointer, so a remembered row that has
        // since been destroyed is simply not found, and the remembered index is used instead.
        if (nDockMethod == 2 && recent.m_pRecentDockBarRow != nullptr &&
            FindRow(recent.m_pRecentDockBarRow) != kNoRow) {
            pRow = recent.m_pRecentDockBarRow;
        } else {
            const auto rowCount = static_cast<int>(m_lstDockBarRows.size());
            const docking::RecentRowChoice choice = docking::ResolveRecentRowIndex(
                recent.m_nRecentRowIndex, rowCount, CQXVPDockManager::s_restoringLayout != FALSE);
            for (int n = 0; n < choice.rowsToAppend; ++n) {
                AddRow(kNoRow, nNeeded);
            }
            // AddRow can fail, so the chosen index is checked against the rows that exist now, not
            // against the count expected after appending.
            const BOOL bInside = choice.row >= 0 && choice.row < static_cast<int>(m_lstDockBarRows.size());
            // While a layout is restored the index alone decides. Otherwise method 2 trusts an
            // index in range and falls back to the remembered rectangle, while method 4 goes by
            // the caller's rectangle even when the index is in range.
            if (CQXVPDockManager::s_restoringLayout || (bInside && nDockMethod == 2)) {
                pRow = bInside ? m_lstDockBarRows[static_cast<size_t>(choice.row)].get() : nullptr;
            } else if (nDockMethod == 4 && lpRect != nullptr && !::IsRectEmpty(lpRect)) {
                pRow = RowFromRect(*lpRect);
            } else if (nDockMethod == 2 && !bInside && !rectRecent.IsRectEmpty()) {
                pRow = RowFromRect(rectRecent);
            }
            if (pRow == nullptr) {
                pRow = AddRow(kNoRow, nNeeded);
            }
        }
        // A rectangle given for method 4 is where the caller wants the bar; otherwise the bar goes
        // back to where it was last docked.
        rectTarget =
            nDockMethod == 4 && lpRect != nullptr && !::IsRectEmpty(lpRect) ? CRect(*lpRect) : rectRecent;
        // An empty rectangle stands for no wish about the place; the row is then given null.
        if (!rectTarget.IsRectEmpty()) {
            ClientToScreen(&rectTarget);
        }
    }

    if (pRow != nullptr) {
        // An exclusive row takes no second bar, and a bar that allows no siblings takes only an
        // empty row. Either way a row is added directly behind the one found: for a row at index 1
        // the new one gets index 2.
        if (pRow->IsExclusive() || (!pBar->DoesAllowSiblingBars() && !pRow->IsEmpty())) {
            pRow = AddRow(FindRow(pRow) + 1, nNeeded);
        }
    } else {
        pRow = AddRow(bBeforeAll ? 0 : kNoRow, nNeeded);
    }
    // No row could be made. The bar is neither listed nor given this dock bar as its parent.
    if (pRow == nullptr) {
        return;
    }

    pRow->DockControlBar(pBar, nDockMethod, rectTarget.IsRectEmpty() ? nullptr : &rectTarget, FALSE);
    const CSize sizeNew = pBar->CalcFixedLayout(FALSE, bHorz);
    // The bar may measure differently once it is in the row. If it needed 30 before and 45 now,
    // the row is asked to become 45 thick; otherwise it would keep the height it was given for 30.
    if (sizeNew != sizeFixed) {
        ResizeRowTo(pRow, bHorz ? sizeNew.cy : sizeNew.cx, TRUE);
    }
    m_lstControlBars.AddTail(pBar);
    pBar->SetParentDockBar(this);
    AdjustDockSiteLayout();
    ShowWindow(SW_SHOW);
}

// Docks the bar in the target's row, just ahead of it. The wished rectangle ends 10 pixels before
// the target: with a target at left 200 and a bar 80 wide, it runs from 110 to 190. FALSE means
// that the target is in none of the rows, and nothing has changed then.
BOOL CQXVPDockBar::DockControlBarBefore(CQXVPControlBar* pBar, CQXVPControlBar* pTargetBar) {
    CQXVPDockBarRow* pRow = FindRowOfBar(pTargetBar);
    if (pRow == nullptr) {
        return FALSE;
    }
    const BOOL bHorz = IsHorizontal();
    CRect rectTarget;
    pTargetBar->GetWindowRect(&rectTarget);
    ScreenToClient(&rectTarget);
    const CSize size = pBar->CalcFixedLayout(FALSE, bHorz);
    constexpr int kGap = 10;
    CRect rect = rectTarget;
    if (bHorz) {
        rect.left = rectTarget.left - size.cx - kGap;
        rect.right = rectTarget.left - kGap;
    } else {
        rect.top = rectTarget.top - size.cy - kGap;
        rect.bottom = rectTarget.top - kGap;
    }
    pBar->MoveToDockBar(this, 4);
    // The rectangle was worked out in client coordinates, but the row takes screen coordinates.
    ClientToScreen(&rect);
    // The setting belongs to the row and would outlast this call, so it is put back right after
    // the docking.
    pRow->SetIncludeHidden(TRUE);
    pRow->DockControlBar(pBar, 4, &rect);
    pRow->SetIncludeHidden(FALSE);
    // MoveToDockBar may have listed the bar already; the check prevents a second entry.
    if (m_lstControlBars.Find(pBar) == nullptr) {
        m_lstControlBars.InsertBefore(m_lstControlBars.Find(pTargetBar), pBar);
    }
    AdjustDockSiteLayout();
    StoreBarRects();
    return TRUE;
}

void CQXVPDockBar::RemoveControlBar(CQXVPBaseControlBar* pBar) {
    POSITION pos = m_lstControlBars.Find(pBar);
    if (pos == nullptr) {
        return;
    }
    // Taken off the list before the row is told, so a nested call for the same bar would end at
    // the Find above.
    m_lstControlBars.RemoveAt(pos);
    if (CQXVPDockBarRow* pRow = pBar->GetDockBarRow()) {
        pRow->RemoveControlBar(static_cast<CQXVPControlBar*>(pBar));
    }
}

BOOL CQXVPDockBar::ShowControlBarInRow(CQXVPBaseControlBar* pBar, BOOL bShow, BOOL bDelay) {
    CQXVPDockBarRow* pRow = FindRowOfBar(pBar);
    auto* pControlBar = DYNAMIC_DOWNCAST(CQXVPControlBar, pBar);
    if (pRow == nullptr || pControlBar == nullptr) {
        return FALSE;
    }
    return pRow->ShowControlBar(pControlBar, bShow, bDelay);
}

// Takes screen coordinates and returns the first match in list order. Visibility is not asked, and
// the right and bottom edges count as outside.
CQXVPBaseControlBar* CQXVPDockBar::ControlBarFromPoint(CPoint pt) const {
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;) {
        auto* pBar = static_cast<CQXVPBaseControlBar*>(m_lstControlBars.GetNext(pos));
        CRect rect;
        pBar->GetWindowRect(&rect);
        if (rect.PtInRect(pt)) {
            return pBar;
        }
    }
    return nullptr;
}

CQXVPBaseControlBar* CQXVPDockBar::FindBarByID(UINT nID) const {
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;) {
        auto* pBar = static_cast<CQXVPBaseControlBar*>(m_lstControlBars.GetNext(pos));
        if (static_cast<UINT>(pBar->GetDlgCtrlID()) == nID) {
            return pBar;
        }
    }
    return nullptr;
}

// ---- A bar dragged in immediate mode ----

BOOL CQXVPDockBar::MoveControlBar(CQXVPControlBar* pBar, UINT, int dx, int dy) {
    CRect rectMoved;
    // The row under the dragged bar and its distance from its own row are both judged by this
    // screen rectangle, not by the window, which may lag behind the cursor.
    pBar->GetRememberedScreenRect(rectMoved);
    rectMoved.OffsetRect(dx, dy);
    CQXVPDockBarRow* pBarRow = pBar->GetDockBarRow();

    CQXVPDockBar* pTarget = nullptr;
    if (pBar->FindDockTarget(CQXVPDockManager::s_dockSensitivity, pTarget)) {
        pBar->OffsetRememberedRect(dx, dy);
        pBar->FloatControlBar(rectMoved, 1, TRUE);
        // TRUE is returned only when the bar was floated; changing rows or sliding within one
        // returns FALSE.
        return TRUE;
    }
    if (pBarRow == nullptr) {
        return FALSE;
    }

    const BOOL bHorz = IsHorizontal();
    BOOL bBeforeAll = FALSE;
    CQXVPDockBarRow* pRowUnderCentre = RowFromPoint(rectMoved.CenterPoint(), bBeforeAll);
    CRect rectRow;
    pBarRow->GetRowScreenRect(rectRow);
    const int displacement = docking::CalcAcrossDisplacement(rectRow, rectMoved, bHorz != FALSE);
    const int thickness = bHorz ? rectMoved.Height() : rectMoved.Width();

    if (docking::IsDraggedOffRow(displacement, thickness)) {
        // A bar that shares its row is split off into a row of its own. A bar alone already has
        // one, so it can only join the row under its centre or swap with it.
        if (pBarRow->GetControlBarList().GetCount() > 1 && displacement < pBarRow->GetRowHeight()) {
            // The new row goes in front of the bar's row when the bar went towards the frame edge,
            // else in front of the next visible row.
            int nBefore = FindRow(pBarRow);
            if (displacement < 0) {
                GetNextVisibleRow(nBefore, TRUE);
            }
            pBarRow->RemoveControlBar(pBar);
            if (CQXVPDockBarRow* pNewRow = AddRow(nBefore, thickness)) {
                pNewRow->PlaceControlBar(pBar, 1);
            }
        } else if (pRowUnderCentre != nullptr && pRowUnderCentre != pBarRow) {
            // Exclusive rows cannot be merged, so the two rows change places instead. SwapRows
            // works out which comes first, so the order of the arguments does not matter.
            if (pBarRow->IsExclusive()) {
                SwapRows(pRowUnderCentre, pBarRow);
            } else if (pRowUnderCentre->IsExclusive()) {
                SwapRows(pBarRow, pRowUnderCentre);
            } else {
                pBarRow->RemoveControlBar(pBar);
                pRowUnderCentre->PlaceControlBar(pBar, 1);
            }
        }
        return FALSE;
    }
    if (std::abs(displacement) < rectRow.Height()) {
        // The row's bars are moved in one batch, so that neighbours pushed aside move together
        // with the dragged bar. The count is only the batch's initial size.
        HDWP hdwp = ::BeginDeferWindowPos(static_cast<int>(pBarRow->GetControlBarList().GetCount()));
        pBarRow->MoveControlBar(pBar, dx, dy, TRUE, hdwp);
        ::EndDeferWindowPos(hdwp);
    }
    return FALSE;
}

// ---- Rows ----

std::unique_ptr<CQXVPDockBarRow> CQXVPDockBar::CreateRow(int nOffset, int nHeight) {
    auto pRow = std::make_unique<CQXVPDockBarRow>(this, nOffset, nHeight);
    // A row whose Create fails is destroyed here, and AddRow then takes back the room it had made.
    if (!pRow->Create()) {
        return nullptr;
    }
    return pRow;
}

// Compares addresses only, so null or a row already destroyed may be passed and gives kNoRow.
int CQXVPDockBar::FindRow(const CQXVPDockBarRow* pRow) const {
    for (size_t i = 0; i < m_lstDockBarRows.size(); ++i) {
        if (m_lstDockBarRows[i].get() == pRow) {
            return static_cast<int>(i);
        }
    }
    return kNoRow;
}

// Inserts before the given index; a negative index or one past the end appends. The offset sums
// visible rows only: behind rows of 30, 20 (hidden) and 40, a new last row starts at 70.
CQXVPDockBarRow* CQXVPDockBar::AddRow(int nRowBefore, int nHeight) {
    const BOOL bLast = nRowBefore < 0 || nRowBefore >= static_cast<int>(m_lstDockBarRows.size());
    const size_t nBefore = bLast ? m_lstDockBarRows.size() : static_cast<size_t>(nRowBefore);
    int nOffset = 0;
    for (size_t i = 0; i < nBefore; ++i) {
        if (m_lstDockBarRows[i]->IsVisible()) {
            nOffset += m_lstDockBarRows[i]->GetRowHeight();
        }
    }
    ResizeDockBar(nHeight, TRUE);
    std::unique_ptr<CQXVPDockBarRow> pMade = CreateRow(nOffset, nHeight);
    if (pMade == nullptr) {
        // Without the row the dock bar must not keep its room.
        ResizeDockBar(-nHeight, TRUE);
        return nullptr;
    }
    // Taken before the move, which leaves pMade empty.
    CQXVPDockBarRow* pRow = pMade.get();
    if (bLast) {
        m_lstDockBarRows.push_back(std::move(pMade));
    } else {
        m_lstDockBarRows.insert(m_lstDockBarRows.begin() + nRowBefore, std::move(pMade));
        // Works only once the new row is in the list, since the shift is the height of the row at
        // that index.
        ShiftRowsAfter(nRowBefore);
    }
    return pRow;
}

// Destroys the row, so the caller's pointer is dead afterwards. The rows behind close the gap
// while the row is still listed, because its height is the distance they move.
void CQXVPDockBar::RemoveRow(CQXVPDockBarRow* pRow) {
    if (pRow->IsVisible()) {
        ResizeDockBar(-pRow->GetRowHeight(), TRUE);
    }
    const int nRow = FindRow(pRow);
    if (nRow == kNoRow) {
        return;
    }
    UnshiftRowsAfter(nRow, FALSE);
    m_lstDockBarRows.erase(m_lstDockBarRows.begin() + nRow);
}

void CQXVPDockBar::MoveRowsAfter(int nRow, int nDelta) {
    // Hidden rows are moved too, so that their offsets are right when they are shown again.
    for (size_t i = static_cast<size_t>(nRow) + 1; i < m_lstDockBarRows.size(); ++i) {
        m_lstDockBarRows[i]->MoveBy(nDelta);
    }
}

void CQXVPDockBar::ShiftRowsAfter(int nRow) {
    MoveRowsAfter(nRow, m_lstDockBarRows[static_cast<size_t>(nRow)]->GetRowHeight());
}

void CQXVPDockBar::UnshiftRowsAfter(int nRow, BOOL bForce) {
    const CQXVPDockBarRow* pRow = m_lstDockBarRows[static_cast<size_t>(nRow)].get();
    // A hidden row's shift was already undone when it was hidden. OnShowRow forces the move
    // because the row may no longer report itself visible by the time it is called.
    if (!pRow->IsVisible() && !bForce) {
        return;
    }
    MoveRowsAfter(nRow, -pRow->GetRowHeight());
}

// Moves the rows behind by the change the row really accepted, not the one asked for: if it takes
// 6 of 10, they move by 6 and 6 is returned. The window keeps its size; ResizeRowTo adjusts that
// with the returned value.
int CQXVPDockBar::ResizeRow(CQXVPDockBarRow* pRow, int nDelta) {
    const int nApplied = pRow->ChangeHeight(nDelta);
    if (pRow->IsVisible()) {
        MoveRowsAfter(FindRow(pRow), nApplied);
    }
    return nApplied;
}

void CQXVPDockBar::OnShowRow(int nRow, BOOL bShow) {
    if (bShow) {
        ShiftRowsAfter(nRow);
    } else {
        UnshiftRowsAfter(nRow, TRUE);
    }
}

void CQXVPDockBar::OnRowVisibilityChanged(CQXVPDockBarRow* pRow, BOOL bShown, BOOL bAdjustLayout) {
    if (const int nRow = FindRow(pRow); nRow != kNoRow) {
        OnShowRow(nRow, bShown);
    }
    ResizeDockBar(bShown ? pRow->GetRowHeight() : -pRow->GetRowHeight(), bAdjustLayout);
}

int CQXVPDockBar::ResizeRowTo(CQXVPDockBarRow* pRow, int nNewHeight, BOOL bAdjustLayout) {
    const BOOL bHorz = IsHorizontal();
    int nNeeded = 0;
    // The bars' need is measured only when a row with bars is to shrink; for a growing or empty
    // row 0 is passed on.
    if (nNewHeight < pRow->GetRowHeight() && !pRow->IsEmpty()) {
        const CSize size = pRow->CalcFixedLayout(TRUE, bHorz);
        nNeeded = bHorz ? size.cy : size.cx;
    }
    const int nDelta =
        docking::CalcRowHeightChange(pRow->GetRowHeight(), nNewHeight, nNeeded, pRow->IsEmpty() != FALSE);
    if (nDelta == 0) {
        return 0;
    }
    const int nApplied = ResizeRow(pRow, nDelta);
    // A hidden row takes no room, so its new height changes nothing of the dock bar.
    if (pRow->IsVisible()) {
        ResizeDockBar(nApplied, bAdjustLayout);
    }
    return nApplied;
}

// Changes the thickness by nDelta, negative to shrink. A caller passing FALSE for bAdjustLayout
// takes on having the dock site laid out afterwards.
void CQXVPDockBar::ResizeDockBar(int nDelta, BOOL bAdjustLayout) {
    CRect rect;
    GetWindowRect(&rect);
    // The window rectangle is in screen coordinates, but a child window is placed in its parent's
    // client coordinates.
    if (CWnd* pParent = GetParent()) {
        pParent->ScreenToClient(&rect);
    }
    rect = docking::ResizeDockBarRect(rect, GetCurrentAlignment(), nDelta);
    MoveWindowInParent(rect, TRUE, nullptr);
    if (bAdjustLayout) {
        AdjustDockSiteLayout();
    }
}

// Swaps only rows with no visible row between them, in either order. With rows 0, 1 and 2 all
// visible, a call for 0 and 2 changes nothing.
void CQXVPDockBar::SwapRows(CQXVPDockBarRow* pFirstRow, CQXVPDockBarRow* pSecondRow) {
    const int nFirst = FindRow(pFirstRow);
    const int nSecond = FindRow(pSecondRow);
    if (nFirst == kNoRow || nSecond == kNoRow) {
        return;
    }
    int nRow = nFirst;
    const BOOL bFirstBefore = GetNextVisibleRow(nRow, TRUE) == pSecondRow;
    // The call above moved the index on, so the search the other way has to start afresh.
    nRow = nFirst;
    if (!bFirstBefore && GetNextVisibleRow(nRow, FALSE) != pSecondRow) {
        return;
    }
    std::swap(m_lstDockBarRows[static_cast<size_t>(nFirst)], m_lstDockBarRows[static_cast<size_t>(nSecond)]);
    const int sign = bFirstBefore ? 1 : -1;
    // Each row moves by the other's height. With the first at offset 0, 30 high, and the second at
    // 30, 50 high, the second moves by -30 to 0 and the first by 50 to 50.
    pSecondRow->MoveBy(-sign * pFirstRow->GetRowHeight());
    pFirstRow->MoveBy(sign * pSecondRow->GetRowHeight());
    StoreBarRects();
}

// Takes screen coordinates. On a miss, bBeforeAll tells whether the point lies above a horizontal
// or left of a vertical dock bar, which makes DockControlBar add the new row at the front; a miss
// on any other side leaves it FALSE.
CQXVPDockBarRow* CQXVPDockBar::RowFromPoint(CPoint pt, BOOL& bBeforeAll) const {
    bBeforeAll = FALSE;
    for (CQXVPDockBarRow* pRow : GetDockBarRows()) {
        if (!pRow->IsVisible()) {
            continue;
        }
        CRect rect;
        pRow->GetRowScreenRect(rect);
        if (rect.PtInRect(pt)) {
            return pRow;
        }
    }
    CRect rectWindow;
    GetWindowRect(&rectWindow);
    bBeforeAll = IsHorizontal() ? pt.y < rectWindow.top : pt.x < rectWindow.left;
    return nullptr;
}

CQXVPDockBarRow* CQXVPDockBar::RowFromRect(const CRect& rect) const {
    // Only the top left corner counts, and the rectangle must be in client coordinates.
    CPoint pt = rect.TopLeft();
    ClientToScreen(&pt);
    BOOL bBeforeAll = FALSE;
    return RowFromPoint(pt, bBeforeAll);
}

CQXVPDockBarRow* CQXVPDockBar::FindRowOfBar(const CQXVPBaseControlBar* pBar) const {
    for (CQXVPDockBarRow* pRow : GetDockBarRows()) {
        if (pRow->GetControlBarList().Find(const_cast<CQXVPBaseControlBar*>(pBar)) != nullptr) {
            return pRow;
        }
    }
    return nullptr;
}

// Steps nRow to the next visible row and returns it; kNoRow on entry starts from the first row, or
// from the last when going backward. With the middle one of three rows hidden, going forward from
// 0 gives 2, and the next call gives null and sets nRow to kNoRow.
CQXVPDockBarRow* CQXVPDockBar::GetNextVisibleRow(int& nRow, BOOL bForward) const {
    const auto nCount = static_cast<int>(m_lstDockBarRows.size());
    const int nStep = bForward ? 1 : -1;
    nRow = nRow == kNoRow ? (bForward ? 0 : nCount - 1) : nRow + nStep;
    for (; nRow >= 0 && nRow < nCount; nRow += nStep) {
        if (m_lstDockBarRows[static_cast<size_t>(nRow)]->IsVisible()) {
            return m_lstDockBarRows[static_cast<size_t>(nRow)].get();
        }
    }
    nRow = kNoRow;
    return nullptr;
}

int CQXVPDockBar::GetRowIndex(const CQXVPDockBarRow* pRow) const {
    const int nRow = FindRow(pRow);
    // A row not found, null included, counts as the first, so SaveState never stores a marker in
    // place of an index.
    return nRow == kNoRow ? 0 : nRow;
}

// ---- Size and layout ----

void CQXVPDockBar::OnClientSizeChanged(CRect rectNew) {
    // The change is measured against the client area as it still is, so this has to run before the
    // window takes its new size. Shrinking from 800 to 760 wide gives dx -40, passed on as a
    // distance of 40 with the growing flag off.
    CRect rectClient;
    GetClientRect(&rectClient);
    const int dx = rectNew.Width() - rectClient.Width();
    const int dy = rectNew.Height() - rectClient.Height();
    // By index here and below: a row's work may call back into the dock bar.
    for (size_t i = 0; i < m_lstDockBarRows.size(); ++i) {
        CQXVPDockBarRow* pRow = m_lstDockBarRows[i].get();
        if (dx != 0) {
            pRow->RepositionBars(rectNew, WMSZ_RIGHT, dx > 0, std::abs(dx));
        }
        if (dy != 0) {
            pRow->RepositionBars(rectNew, WMSZ_BOTTOM, dy > 0, std::abs(dy));
        }
        if (dx == 0 && dy == 0) {
            pRow->DistributeFreeLength();
        }
    }
}

// Run after rows or bars were moved. RestoreDragStartPlace calls the same row method with TRUE to
// move bars back.
void CQXVPDockBar::StoreBarRects() {
    for (size_t i = 0; i < m_lstDockBarRows.size(); ++i) {
        m_lstDockBarRows[i]->SyncBarRects(FALSE);
    }
}

// Not a mere query: visible rows whose bars need another thickness are resized on the way, and the
// window with them. That is why the window rectangle is read last.
CSize CQXVPDockBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
    const BOOL bRowsHorz = IsHorizontal();
    for (size_t i = 0; i < m_lstDockBarRows.size(); ++i) {
        CQXVPDockBarRow* pRow = m_lstDockBarRows[i].get();
        if (!pRow->IsVisible()) {
            continue;
        }
        const CSize size = pRow->CalcFixedLayout(bStretch, bHorz);
        const int nNeeded = bRowsHorz ? size.cy : size.cx;
        // A row that reports no thickness keeps its height instead of collapsing.
        if (nNeeded != pRow->GetRowHeight() && nNeeded >= 1) {
            // No layout is requested, as this call may itself be part of one.
            ResizeRowTo(pRow, nNeeded, FALSE);
        }
    }
    CRect rect;
    GetWindowRect(&rect);
    return rect.Size();
}

void CQXVPDockBar::AdjustDockSiteLayout() {
    CWnd* pParent = GetParent();
    if (auto* pSite = dynamic_cast<CQXVPDockSiteFrame*>(pParent)) {
        // A dock site frame is laid out at once. Under a dialog only a flag is set, and without a
        // parent nothing happens.
        pSite->AdjustDockingLayout(nullptr);
    } else if (pParent != nullptr && pParent->IsKindOf(RUNTIME_CLASS(CDialog))) {
        GlobalUtilsInstance().m_bDialogMet = TRUE;
    }
}

BOOL CQXVPDockBar::MoveDockBar(HDWP hdwp, const CRect& rect, UINT nFlags) {
    // SWP_NOACTIVATE is added whatever the caller passes, so that moving the dock bar does not
    // take activation from the window in use.
    return SetWindowPosDeferred(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                                nFlags | SWP_NOACTIVATE, hdwp) != nullptr;
}
