/*
 * Lays out the control bars of one row of a dock bar and reports the row's changes in height and
 * visibility to that dock bar. A bar comes in through DockControlBar or PlaceControlBar, which
 * first position its window and then call AddControlBar, because the place in the list is found
 * from the window's position. Later changes along the row go through Rearrange: the bars are
 * measured into spans, the docking functions change the spans, and ApplySpans writes the result
 * back to the windows and the list. The spans are in screen coordinates, while windows are moved
 * in the dock bar's client coordinates. Taking the last bar out makes the dock bar delete the row.
 */
#include "ui/docking/DockBarRow.h"

#include "ui/docking/AutoHideButton.h"
#include "ui/docking/ControlBar.h"
#include "ui/docking/DockBar.h"
#include "ui/docking/DockLayoutMath.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/VisualManager.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CQXVPDockBarRow, CObject)

namespace {

// Moving or resizing a bar must neither change the z-order nor take the activation from the window
// the user is working in.
constexpr UINT kMoveFlags = SWP_NOZORDER | SWP_NOACTIVATE;

} // namespace

// The alignment is read from the dock bar once, here. The later choices between width and height
// rest on this copy, so the dock bar must have its alignment before it creates rows.
CQXVPDockBarRow::CQXVPDockBarRow(CQXVPDockBar* pParentDockBar, int nOffset, int nHeight)
    : m_nHeight(nHeight), m_nOffset(nOffset), m_dwAlignment(pParentDockBar->GetCurrentAlignment()),
      m_pParentDockBar(pParentDockBar) {}

BOOL CQXVPDockBarRow::IsHorizontal() const {
    return docking::IsHorizontalAlign(m_dwAlignment) ? TRUE : FALSE;
}

// With m_bIncludeHidden set, hidden bars count as visible, so they take part in measuring and
// layout like the others.
BOOL CQXVPDockBarRow::IsBarVisible(const CQXVPControlBar* pBar) const {
    return m_bIncludeHidden || pBar->IsVisible();
}

// Returns a snapshot in list order, so a loop over it holds no list position while the calls it
// makes change the list. The cast is unchecked: the list may hold nothing but CQXVPControlBar
// objects. The pointers stay valid only as long as the bars do.
std::vector<CQXVPControlBar*> CQXVPDockBarRow::GetBars() const {
    std::vector<CQXVPControlBar*> bars;
    bars.reserve(static_cast<std::size_t>(m_lstControlBars.GetCount()));
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;) {
        bars.push_back(static_cast<CQXVPControlBar*>(m_lstControlBars.GetNext(pos)));
    }
    return bars;
}

int CQXVPDockBarRow::IndexOf(const CQXVPControlBar* pBar, const std::vector<CQXVPControlBar*>& bars) const {
    auto it = std::find(bars.begin(), bars.end(), pBar);
    return it == bars.end() ? -1 : static_cast<int>(it - bars.begin());
}

// The row's extent along its length in screen coordinates, the same system GatherSpans uses, so
// the two can be compared directly.
docking::RowSpan CQXVPDockBarRow::GetRowSpan() const {
    CRect rect;
    GetRowScreenRect(rect);
    return docking::SpanAlong(rect, IsHorizontal() != FALSE);
}

// Measures the bars without moving them. Hidden bars get a span too, marked as not visible, so the
// spans match the bars one for one.
std::vector<docking::RowBarSpan>
CQXVPDockBarRow::GatherSpans(const std::vector<CQXVPControlBar*>& bars) const {
    const bool horizontal = IsHorizontal() != FALSE;
    std::vector<docking::RowBarSpan> spans;
    spans.reserve(bars.size());
    for (std::size_t i = 0; i < bars.size(); ++i) {
        CQXVPControlBar* pBar = bars[i];
        CRect rectWindow;
        pBar->GetWindowRect(&rectWindow);
        CRect rectRemembered;
        pBar->GetRememberedScreenRect(rectRemembered);
        CSize sizeMin;
        pBar->GetMinSize(sizeMin);
        const docking::RowSpan window = docking::SpanAlong(rectWindow, horizontal);
        const docking::RowSpan remembered = docking::SpanAlong(rectRemembered, horizontal);
        docking::RowBarSpan span;
        span.start = window.start;
        span.length = window.Length();
        span.rememberedStart = remembered.start;
        span.rememberedLength = remembered.Length();
        span.minLength = horizontal ? sizeMin.cx : sizeMin.cy;
        span.visible = IsBarVisible(pBar) != FALSE;
        // The tag is the bar's index in bars. It lets ApplySpans find the right window after the
        // spans have been put in another order.
        span.tag = i;
        spans.push_back(span);
    }
    return spans;
}

// Takes the rectangle by value because it is converted in place: a child window is positioned in
// its parent's client coordinates, not in screen coordinates.
void CQXVPDockBarRow::MoveBarWindow(CQXVPControlBar* pBar, CRect rectScreen, UINT nFlags) {
    ScreenToDockBar(rectScreen);
    pBar->SetWindowPosDeferred(nullptr, rectScreen.left, rectScreen.top, rectScreen.Width(),
                               rectScreen.Height(), nFlags);
}

// Expects one span per listed bar, with the tags that GatherSpans gave. The list is rewritten in
// the order of the spans: with bars A, B and tags 1, 0 it becomes B, A. Windows whose length and
// start already match are left alone, which avoids needless moves.
void CQXVPDockBarRow::ApplySpans(const std::vector<docking::RowBarSpan>& spans,
                                 const std::vector<CQXVPControlBar*>& bars) {
    const bool horizontal = IsHorizontal() != FALSE;
    POSITION pos = m_lstControlBars.GetHeadPosition();
    for (const docking::RowBarSpan& span : spans) {
        CQXVPControlBar* pBar = bars[span.tag];
        m_lstControlBars.SetAt(pos, pBar);
        m_lstControlBars.GetNext(pos);
        CRect rect;
        pBar->GetWindowRect(&rect);
        const docking::RowSpan window = docking::SpanAlong(rect, horizontal);
        // StretchBar takes a difference, not a length: a bar of 100 whose span says 140 is
        // stretched by 40.
        if (span.length != window.Length()) {
            // The bar stretches itself, so that a bar that re-lays its content when its length changes
            // is told.
            pBar->StretchBar(span.length - window.Length(), nullptr);
            // Measured again because stretching may have changed the rectangle. The start is then
            // compared with where the bar really is, and the move below keeps the length it really
            // has.
            pBar->GetWindowRect(&rect);
        }
        if (docking::SpanAlong(rect, horizontal).start != span.start) {
            docking::SetSpanAlong(rect, horizontal, span.start,
                                  docking::SpanAlong(rect, horizontal).Length());
            MoveBarWindow(pBar, rect, kMoveFlags | SWP_NOSIZE);
        }
    }
}

// The common path of the layout methods. The arrange function may change and reorder the spans but
// must keep their tags; it gets the bars as well, so that it can look up the index of a certain
// bar. An empty row returns before arrange is called.
template <class Arrange> void CQXVPDockBarRow::Rearrange(Arrange arrange) {
    const std::vector<CQXVPControlBar*> bars = GetBars();
    if (bars.empty()) {
        return;
    }
    std::vector<docking::RowBarSpan> spans = GatherSpans(bars);
    arrange(std::span<docking::RowBarSpan>(spans), bars);
    ApplySpans(spans, bars);
}

void CQXVPDockBarRow::GetWindowRect(CRect& rect) const {
    GetRowScreenRect(rect);
    for (CQXVPControlBar* pBar : GetBars()) {
        if (!IsBarVisible(pBar)) {
            continue;
        }
        CRect rectBar;
        pBar->GetWindowRect(&rectBar);
        if (IsHorizontal()) {
            rect.InflateRect(-rectBar.Width(), 0);
        } else {
            rect.InflateRect(0, -rectBar.Height());
        }
    }
}

int CQXVPDockBarRow::GetVisibleCount() const {
    const std::vector<CQXVPControlBar*> bars = GetBars();
    return static_cast<int>(std::count_if(bars.begin(), bars.end(),
                                          [this](CQXVPControlBar* pBar) { return IsBarVisible(pBar); }));
}

// Adds up the bars along the row and takes the largest across it. In a horizontal row, bars of 100
// x 24 and 80 x 30 with an extra space of 2 give 180 x 32. A row without visible bars gets no
// extra space, so its thickness stays 0.
CSize CQXVPDockBarRow::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
    const bool horizontal = IsHorizontal() != FALSE;
    if (!m_bVisible) {
        // A hidden row has no thickness, but a very large length, so it does not limit the length
        // of the dock bar.
        return horizontal ? CSize(32767, 0) : CSize(0, 32767);
    }
    int along = 0;
    int across = 0;
    for (CQXVPControlBar* pBar : GetBars()) {
        if (!IsBarVisible(pBar)) {
            continue;
        }
        const CSize size = pBar->CalcFixedLayout(bStretch, bHorz);
        along += horizontal ? size.cx : size.cy;
        across = std::max(across, horizontal ? size.cy : size.cx);
    }
    if (across > 0) {
        across += m_nExtraSpace;
    }
    return horizontal ? CSize(along, across) : CSize(across, along);
}

// Docks the bar at its fixed size. Given a rectangle in screen coordinates, the bar goes where
// that lies along the row; with a null or empty one it goes to the start of the row or, with
// bAppend, behind the last bar. If the last bar ends at 120 and the spacing is 4, the new one
// starts at 124.
void CQXVPDockBarRow::DockControlBar(CQXVPControlBar* pBar, int nDockMethod, LPCRECT lpRect, BOOL bAppend) {
    (void)nDockMethod;
    const bool horizontal = IsHorizontal() != FALSE;
    int along = 0;
    int across = m_nOffset;
    if (lpRect == nullptr || ::IsRectEmpty(lpRect)) {
        const int lastEnd = GetLastBarEnd();
        if (bAppend && lastEnd > 0) {
            along = lastEnd + GlobalDataInstance().autoHideStripSpacing;
        }
        // Here the extra space lies in front of the bars, so the bar starts that much further into
        // the row.
        if (m_nExtraSpaceFirst == 1) {
            across += m_nExtraSpace;
        }
    } else {
        CRect rect(lpRect);
        ScreenToDockBar(rect);
        CRect rectRow;
        GetRowClientRect(rectRow);
        CRect rectClient;
        m_pParentDockBar->GetClientRect(&rectClient);
        along = horizontal ? rect.left - rectRow.left : rect.top - rectRow.top;
        across += horizontal ? rectClient.top : rectClient.left;
    }
    const CSize size = pBar->CalcFixedLayout(FALSE, horizontal);
    const CPoint pt = horizontal ? CPoint(along, across) : CPoint(across, along);
    // The window must be in place before AddControlBar reads its rectangle. SWP_FRAMECHANGED makes
    // Windows compute the frame again even if the size stays the same.
    pBar->SetWindowPosDeferred(nullptr, pt.x, pt.y, size.cx, size.cy, kMoveFlags | SWP_FRAMECHANGED);
    AddControlBar(pBar);
    // Remembered last, after AddControlBar may have stretched or shifted the bar, so that the row
    // can later return to this arrangement.
    pBar->RememberWindowRect();
}

// Puts a bar into the row at its present size, unlike DockControlBar, which asks for the fixed
// size. Its position comes from the cursor for method 1 and otherwise from where the window is
// now.
void CQXVPDockBarRow::PlaceControlBar(CQXVPControlBar* pBar, int nDockMethod) {
    const bool horizontal = IsHorizontal() != FALSE;
    CRect rectWindow;
    pBar->GetWindowRect(&rectWindow);
    int along = 0;
    if (nDockMethod == 1) {
        CPoint ptCursor;
        ::GetCursorPos(&ptCursor);
        m_pParentDockBar->ScreenToClient(&ptCursor);
        CRect rectClient;
        pBar->GetClientRect(&rectClient);
        pBar->ClientToScreen(&rectClient);
        const int clientInset = rectClient.left - rectWindow.left;
        // Keeps the grabbed point of the bar under the cursor. The hot spot counts from the client
        // area, so the inset of that area is taken off too: cursor 200, hot spot 12 and inset 3
        // put the window's edge at 185.
        along =
            (horizontal ? ptCursor.x - pBar->m_ptClientHotSpot.x : ptCursor.y - pBar->m_ptClientHotSpot.y) -
            clientInset;
    } else {
        CRect rect = rectWindow;
        ScreenToDockBar(rect);
        along = horizontal ? rect.left : rect.top;
    }
    const CPoint pt = horizontal ? CPoint(along, m_nOffset) : CPoint(m_nOffset, along);
    pBar->SetWindowPosDeferred(nullptr, pt.x, pt.y, 0, 0, kMoveFlags | SWP_NOSIZE);
    AddControlBar(pBar);
    pBar->RememberWindowRect();
}

// Inserts the bar by the start of its window, which keeps the list in the order of the bars along
// the row. The window must therefore have its position already, and the bar must not be in the row
// yet, or it would be listed twice.
void CQXVPDockBarRow::AddControlBar(CQXVPControlBar* pBar) {
    const std::vector<CQXVPControlBar*> bars = GetBars();
    // Gathered before the insertion, so the new bar is not compared with itself.
    const std::vector<docking::RowBarSpan> spans = GatherSpans(bars);
    CRect rectBar;
    pBar->GetWindowRect(&rectBar);
    const bool horizontal = IsHorizontal() != FALSE;
    const std::size_t index = docking::FindInsertIndex(spans, docking::SpanAlong(rectBar, horizontal).start);
    if (index < bars.size()) {
        m_lstControlBars.InsertBefore(m_lstControlBars.FindIndex(static_cast<INT_PTR>(index)), pBar);
    } else {
        m_lstControlBars.AddTail(pBar);
    }
    // The first visible bar turns a hidden row visible. The change is reported as delayed, so this
    // step asks for no layout adjustment.
    UpdateVisibleState(TRUE);
    const int thickness = horizontal ? rectBar.Height() : rectBar.Width();
    if (thickness > m_nHeight) {
        m_pParentDockBar->ResizeRowTo(this, m_nExtraSpace + thickness, TRUE);
    }
    pBar->SetDockBarRow(this);
    // Comes last because it needs the bar in the list and the row in its final height.
    ExpandStretchedBars(pBar);
}

// A bar that is not in this row is ignored. The bar is detached from the row before the dock bar
// hears of any change, so it is left with no pointer to a row that may be about to go.
void CQXVPDockBarRow::RemoveControlBar(CQXVPControlBar* pBar) {
    POSITION pos = m_lstControlBars.Find(pBar);
    if (pos == nullptr) {
        return;
    }
    pBar->StretchBar(65535, nullptr);
    m_lstControlBars.RemoveAt(pos);
    pBar->SetDockBarRow(nullptr);
    if (m_lstControlBars.IsEmpty()) {
        // The dock bar deletes this row: nothing of it may be touched afterwards.
        m_pParentDockBar->RemoveRow(this);
        return;
    }
    // The remaining bars first go back to their remembered places, and only then is the free
    // length shared out, so the result starts from the remembered arrangement rather than from one
    // squeezed by the removed bar.
    SyncBarRects(TRUE, pBar);
    DistributeFreeLength();
    UpdateVisibleState(FALSE);
    // Hidden bars count as well, so the row stays thick enough to show them again. The result
    // already includes the extra space: when a bar of 40 leaves one of 24 behind and the extra
    // space is 0, the row shrinks to 24.
    const int thickness = CalcMaxBarExtent(FALSE);
    if (thickness < m_nHeight) {
        m_pParentDockBar->ResizeRowTo(this, thickness, TRUE);
    }
}

// A negative delta makes the row thinner. The height is set before the bars adjust, so they can
// read the new value from the row. The rows after this one are not moved here.
int CQXVPDockBarRow::ChangeHeight(int nDelta) {
    m_nHeight += nDelta;
    for (CQXVPControlBar* pBar : GetBars()) {
        pBar->AdjustLayout();
    }
    return nDelta;
}

// Shifts the row across its length. Hidden bars move too, or they would turn up at the old offset
// when shown again.
void CQXVPDockBarRow::MoveBy(int nDelta) {
    for (CQXVPControlBar* pBar : GetBars()) {
        pBar->MoveByOffset(m_dwAlignment, nDelta);
    }
    m_nOffset += nDelta;
}

// A null bar, or one that is not in this row, is passed on as kNoBar, so no bar is singled out.
void CQXVPDockBarRow::ExpandStretchedBars(CQXVPControlBar* pBar) {
    const docking::RowSpan row = GetRowSpan();
    Rearrange([&](std::span<docking::RowBarSpan> spans, const std::vector<CQXVPControlBar*>& bars) {
        const int index = pBar != nullptr ? IndexOf(pBar, bars) : -1;
        docking::ExpandStretchedBars(row, spans,
                                     index < 0 ? docking::kNoBar : static_cast<std::size_t>(index));
    });
}

void CQXVPDockBarRow::DistributeFreeLength() {
    const docking::RowSpan row = GetRowSpan();
    Rearrange([&](std::span<docking::RowBarSpan> spans, const std::vector<CQXVPControlBar*>&) {
        docking::DistributeFreeLength(row, spans);
    });
}

// Only the movement along the row counts: dx in a horizontal row, dy in a vertical one. If the bar
// is not in the row, the spans stay as they were measured.
void CQXVPDockBarRow::MoveControlBar(CQXVPControlBar* pBar, int dx, int dy, BOOL bByUser, HDWP) {
    const docking::RowSpan row = GetRowSpan();
    const int step = IsHorizontal() ? dx : dy;
    Rearrange([&](std::span<docking::RowBarSpan> spans, const std::vector<CQXVPControlBar*>& bars) {
        const int index = IndexOf(pBar, bars);
        if (index >= 0) {
            docking::MoveBarAlongRow(row, spans, static_cast<std::size_t>(index), step, bByUser != FALSE);
        }
    });
}

// The limits come from the caller's rectangle, in screen coordinates, and not from the row's own
// extent.
void CQXVPDockBarRow::KeepBarInside(CQXVPControlBar* pBar, const CRect& rect) {
    const docking::RowSpan row = docking::SpanAlong(rect, IsHorizontal() != FALSE);
    Rearrange([&](std::span<docking::RowBarSpan> spans, const std::vector<CQXVPControlBar*>& bars) {
        const int index = IndexOf(pBar, bars);
        if (index >= 0) {
            docking::KeepBarInside(row, spans, static_cast<std::size_t>(index));
        }
    });
}

// Fits the bars to a new size of the dock bar. Nothing happens without visible bars or when the
// new length is zero or less, so a collapsed dock bar does not squeeze its bars out of shape.
void CQXVPDockBarRow::RepositionBars(CRect& rectNew, int nSide, BOOL bGrow, int nAmount) {
    if (m_lstControlBars.IsEmpty() || GetVisibleCount() == 0) {
        return;
    }
    const bool horizontal = IsHorizontal() != FALSE;
    // rectNew is the dock bar's new client area; the bars move with the dock bar's origin, so the
    // new band is measured from where that origin is now.
    CRect rectResized = rectNew;
    m_pParentDockBar->ClientToScreen(&rectResized);
    const docking::RowSpan resized = docking::SpanAlong(rectResized, horizontal);
    if (resized.Length() <= 0) {
        return;
    }
    // A row whose bar allows no siblings has nothing to share out: its first bar simply takes the
    // full new length and the row's height.
    if (IsExclusive()) {
        CQXVPControlBar* pBar = GetBars().front();
        pBar->SetWindowPosDeferred(nullptr, 0, 0, horizontal ? resized.Length() : m_nHeight,
                                   horizontal ? m_nHeight : resized.Length(), SWP_NOMOVE | kMoveFlags);
        ::RedrawWindow(pBar->GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        return;
    }
    docking::RowResize resize;
    // The span before the change, taken from the dock bar's window as it is now, so the call must
    // come before that window gets its new size if the two are to differ.
    resize.present = GetRowSpan();
    resize.resized = resized;
    resize.side = nSide;
    resize.grow = bGrow != FALSE;
    resize.amount = nAmount;
    resize.horizontal = horizontal;
    Rearrange([&](std::span<docking::RowBarSpan> spans, const std::vector<CQXVPControlBar*>&) {
        docking::RepositionBars(resize, spans);
    });
}

// The row is visible as soon as one of its bars is. The dock bar is told only when this changes,
// so repeated calls cost no new layout.
void CQXVPDockBarRow::UpdateVisibleState(BOOL bDelay) {
    CWnd* pParent = m_pParentDockBar->GetParent();
    const BOOL bParentVisible = pParent != nullptr && pParent->IsWindowVisible();
    BOOL bVisible = FALSE;
    for (CQXVPControlBar* pBar : GetBars()) {
        // Reads the bar's own style bit. IsWindowVisible would also be false whenever a parent is
        // hidden, and the row would vanish along with its frame.
        const BOOL bShown = (pBar->GetStyle() & WS_VISIBLE) != 0;
        // While the frame is hidden, a bar restored from the registry is judged by its recent
        // visible state instead of its present style.
        if (bParentVisible || !pBar->IsRestoredFromRegistry()) {
            bVisible = bVisible || bShown;
        } else {
            bVisible = bVisible || pBar->GetRecentVisibleState();
        }
    }
    if (bVisible != m_bVisible) {
        ShowRow(bVisible, bDelay);
    }
    m_bVisible = bVisible;
}

// The flag is set before the dock bar is told, so whatever it asks the row during that call gets
// the new state. A delayed change passes FALSE for the layout adjustment.
void CQXVPDockBarRow::ShowRow(BOOL bShow, BOOL bDelay) {
    m_bVisible = bShow;
    m_pParentDockBar->OnRowVisibilityChanged(this, bShow, !bDelay);
}

// Exchanges only the list entry. Row pointers, window positions and visibility of the two bars are
// not touched here and remain the caller's concern.
BOOL CQXVPDockBarRow::ReplaceControlBar(CQXVPControlBar* pOldBar, CQXVPControlBar* pNewBar) {
    POSITION pos = m_lstControlBars.Find(pOldBar);
    if (pos == nullptr) {
        return FALSE;
    }
    m_lstControlBars.SetAt(pos, pNewBar);
    return TRUE;
}

// Returns FALSE if the bar is not in this row. With bDelay the windows' visibility and the row's
// state change, but the dock bar is not asked to lay itself out, so several bars can be switched
// before one common layout.
BOOL CQXVPDockBarRow::ShowControlBar(CQXVPControlBar* pBar, BOOL bShow, BOOL bDelay) {
    if (m_lstControlBars.Find(pBar) == nullptr) {
        return FALSE;
    }
    pBar->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    // Must follow ShowWindow, whose effect on the bar's style it reads, and precede the layout
    // below, which needs the row's new state.
    UpdateVisibleState(bDelay);
    if (bShow) {
        if (!bDelay) {
            pBar->RecalcLayout();
            ExpandStretchedBars(pBar);
        }
    } else {
        DistributeFreeLength();
    }
    if (bDelay) {
        return TRUE;
    }
    CRect rectRow;
    GetRowClientRect(rectRow);
    m_pParentDockBar->OnClientSizeChanged(rectRow);
    RepositionBars(rectRow, -1, FALSE, 0);
    return TRUE;
}

int CQXVPDockBarRow::GetAvailableLength(BOOL bUseRemembered) const {
    const std::vector<CQXVPControlBar*> bars = GetBars();
    return docking::GetAvailableLength(GetRowSpan(), GatherSpans(bars), bUseRemembered != FALSE);
}

// One bar that allows no siblings is enough, and hidden bars count too.
BOOL CQXVPDockBarRow::IsExclusive() const {
    for (CQXVPControlBar* pBar : GetBars()) {
        if (!pBar->DoesAllowSiblingBars()) {
            return TRUE;
        }
    }
    return FALSE;
}

// Copies in either direction: with FALSE the present rectangles become the remembered ones, with
// TRUE the windows go back to the remembered ones. Hidden bars and pExceptBar are left out, and
// windows already in place are not moved.
void CQXVPDockBarRow::SyncBarRects(BOOL bToRemembered, CQXVPControlBar* pExceptBar) {
    for (CQXVPControlBar* pBar : GetBars()) {
        if (pBar == pExceptBar || !IsBarVisible(pBar)) {
            continue;
        }
        if (!bToRemembered) {
            pBar->RememberWindowRect();
            continue;
        }
        CRect rectWindow;
        pBar->GetWindowRect(&rectWindow);
        CRect rectRemembered;
        pBar->GetRememberedScreenRect(rectRemembered);
        if (rectWindow != rectRemembered) {
            MoveBarWindow(pBar, rectRemembered, kMoveFlags);
        }
    }
}

// Only marks the bars, frames included, as needing paint. Without RDW_UPDATENOW the painting waits
// for the next paint message.
void CQXVPDockBarRow::RedrawBars() {
    for (CQXVPControlBar* pBar : GetBars()) {
        ::RedrawWindow(pBar->GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
    }
}

void CQXVPDockBarRow::GetRowScreenRect(CRect& rect) const {
    m_pParentDockBar->GetWindowRect(&rect);
    rect = docking::CalcRowRect(rect, m_dwAlignment, m_nOffset, m_nHeight);
}

// Across the row this rectangle runs from 0 to the height, whatever the offset: a horizontal row
// of height 26 at offset 30 gives top 0 and bottom 26. GetRowScreenRect is the one that takes the
// offset into account.
void CQXVPDockBarRow::GetRowClientRect(CRect& rect) const {
    m_pParentDockBar->GetClientRect(&rect);
    if (IsHorizontal()) {
        rect.top = 0;
        rect.bottom = m_nHeight;
    } else {
        rect.left = 0;
        rect.right = m_nHeight;
    }
}

void CQXVPDockBarRow::ScreenToDockBar(CRect& rect) const {
    m_pParentDockBar->ScreenToClient(&rect);
}

int CQXVPDockBarRow::CalcMaxBarExtent(BOOL bVisibleOnly) const {
    int thickness = 0;
    for (CQXVPControlBar* pBar : GetBars()) {
        if (bVisibleOnly && !IsBarVisible(pBar)) {
            continue;
        }
        CRect rect;
        pBar->GetWindowRect(&rect);
        thickness = std::max(thickness, IsHorizontal() ? rect.Height() : rect.Width());
    }
    // The extra space is included, so callers must not add it again. Zero means that no bar was
    // counted or none had any thickness.
    return thickness != 0 ? thickness + m_nExtraSpace : 0;
}

CQXVPControlBar* CQXVPDockBarRow::GetFirstVisibleBar(BOOL bFromHead) const {
    const std::vector<CQXVPControlBar*> bars = GetBars();
    auto visible = [this](CQXVPControlBar* pBar) { return IsBarVisible(pBar) != FALSE; };
    if (bFromHead) {
        auto it = std::find_if(bars.begin(), bars.end(), visible);
        return it == bars.end() ? nullptr : *it;
    }
    auto it = std::find_if(bars.rbegin(), bars.rend(), visible);
    return it == bars.rend() ? nullptr : *it;
}

// Looks at the last bar of the list even if it is hidden. The end is in the dock bar's client
// coordinates, and 0 stands for an empty row.
int CQXVPDockBarRow::GetLastBarEnd() const {
    if (m_lstControlBars.IsEmpty()) {
        return 0;
    }
    CRect rect;
    static_cast<CQXVPControlBar*>(m_lstControlBars.GetTail())->GetWindowRect(&rect);
    ScreenToDockBar(rect);
    return IsHorizontal() ? rect.right : rect.bottom;
}

// The space is signed: positive forwards, negative backwards. The result is TRUE only if there is
// room in the direction asked for; a bar of another row gives 0 and FALSE.
BOOL CQXVPDockBarRow::CalcSpaceBeside(CQXVPControlBar* pBar, BOOL bForwards, int& nSpace) const {
    const std::vector<CQXVPControlBar*> bars = GetBars();
    const int index = IndexOf(pBar, bars);
    if (index < 0) {
        nSpace = 0;
        return FALSE;
    }
    nSpace = docking::CalcSpaceBeside(GetRowSpan(), GatherSpans(bars), static_cast<std::size_t>(index),
                                      bForwards != FALSE);
    return bForwards ? nSpace > 0 : nSpace < 0;
}

// The offset counts from the start of the row: with the row starting at screen position 300, an
// offset of 10 moves the bar to 310. The list order is not updated, so a move past a neighbour
// would leave the list out of step with the windows.
void CQXVPDockBarRow::MoveBarToOffset(CQXVPControlBar* pBar, int nOffset) {
    CRect rect;
    pBar->GetWindowRect(&rect);
    const bool horizontal = IsHorizontal() != FALSE;
    const docking::RowSpan window = docking::SpanAlong(rect, horizontal);
    docking::SetSpanAlong(rect, horizontal, GetRowSpan().start + nOffset, window.Length());
    MoveBarWindow(pBar, rect, kMoveFlags | SWP_NOSIZE);
}

// The rectangle is relative to the dock bar's client area, not to the row. It is emptied when the
// bar is not in this row.
BOOL CQXVPDockBarRow::GetBarRectInRow(CQXVPControlBar* pBar, CRect& rect) const {
    if (m_lstControlBars.Find(pBar) == nullptr) {
        rect.SetRectEmpty();
        return FALSE;
    }
    pBar->GetWindowRect(&rect);
    ScreenToDockBar(rect);
    return TRUE;
}

void CQXVPDockBarRow::ArrangeInSequence(int nStart, int nGap) {
    const bool horizontal = IsHorizontal() != FALSE;
    const BOOL bAltLayout = VisualManagerInstance()->HasAltAutoHideButtonLayout();
    int nPos = nStart;
    BOOL bFirst = TRUE;
    for (CQXVPControlBar* pBar : GetBars()) {
        if (!IsBarVisible(pBar))
            continue;
        CRect rect;
        pBar->GetWindowRect(&rect);
        ScreenToDockBar(rect);
        if (!bFirst && !pBar->GetFirstStateFlag()) {
            // The strips of a group touch: their borders overlap.
            nPos -= nGap + CQXVPAutoHideButton::s_borderSize;
            if (bAltLayout)
                nPos -= (horizontal ? rect.Height() : rect.Width()) / 2;
        }
        rect.OffsetRect(horizontal ? nPos - rect.left : 0, horizontal ? 0 : nPos - rect.top);
        pBar->SetWindowPos(nullptr, rect.left, rect.top, 0, 0, SWP_NOSIZE | kMoveFlags);
        pBar->StretchBar(horizontal ? rect.Width() : rect.Height(), !horizontal);
        pBar->GetWindowRect(&rect);
        // Uses the length after stretching, so the next strip follows the real end of this one.
        nPos += (horizontal ? rect.Width() : rect.Height()) + nGap;
        bFirst = FALSE;
    }
}

// Appends the group that pBar belongs to, in list order. The search runs backwards from pBar to
// the nearest bar with the first flag, pBar included, then forwards up to and including the bar
// with the second flag, or to the end of the list. If no first flag is found, or pBar is not in
// the row, nothing is added.
void CQXVPDockBarRow::CollectGroup(CQXVPControlBar* pBar, CObList& lstGroup) const {
    POSITION posFirst = nullptr;
    for (POSITION pos = m_lstControlBars.Find(pBar); pos != nullptr && posFirst == nullptr;) {
        // GetPrev moves pos on before the flag is tested, so the position of the tested bar is
        // kept here.
        POSITION posThis = pos;
        if (static_cast<CQXVPControlBar*>(m_lstControlBars.GetPrev(pos))->GetFirstStateFlag())
            posFirst = posThis;
    }
    for (POSITION pos = posFirst; pos != nullptr;) {
        auto* pMember = static_cast<CQXVPControlBar*>(m_lstControlBars.GetNext(pos));
        lstGroup.AddTail(pMember);
        if (pMember->GetSecondStateFlag())
            break;
    }
}
