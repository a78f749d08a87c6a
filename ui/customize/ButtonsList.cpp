/*
 * Lays out borrowed toolbar buttons in wrapping rows inside an owner-drawn button control, and
 * turns clicks, arrow keys and scrolling into a selection that the parent hears of as BN_CLICKED.
 * Adding a button recomputes the cells in unscrolled coordinates; drawing, hit testing and
 * invalidating subtract the scroll offset through GetButtonRect. SetImages has to come before
 * AddButton, since it fixes the cell size and empties the grid. The list and the selection hold
 * plain pointers, so a button must stay alive until RemoveButtons has dropped it.
 */
#include "ui/customize/ButtonsList.h"

#include "platform/afx/ClientDC.h"
#include "platform/afx/OleDataSource.h"
#include "platform/gdi/DC.h"
#include "platform/user/ScrollBar.h"
#include "ui/foundation/DrawState.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/ToolBarImages.h"
#include "ui/toolbars/ToolbarButton.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CButtonsList, CButton)

BEGIN_MESSAGE_MAP(CButtonsList, CButton)
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_GETDLGCODE()
ON_WM_KEYDOWN()
ON_WM_VSCROLL()
ON_WM_ENABLE()
ON_WM_SYSCOLORCHANGE()
END_MESSAGE_MAP()

namespace {

// Margins of the grid inside its client area.
constexpr int kListSideMargin = 4;
constexpr int kListTopMargin = 5;

} // namespace

CButtonsList::CButtonsList() = default;

CButtonsList::~CButtonsList() = default;

void CButtonsList::SetImages(CQXVPToolBarImages* pImages) {
    m_pImages = pImages;
    m_sizeButton = CSize(0, 0);
    if (m_pImages != nullptr) {
        const CSize sizeImage = m_pImages->GetImageSize();
        // A 16 by 15 image gives a 22 by 22 cell; RowHeight adds 5, so the rows then lie 27 pixels
        // apart.
        m_sizeButton = CSize(sizeImage.cx + 6, sizeImage.cy + 7);
    }
    RemoveButtons();
}

void CButtonsList::AddButton(CQXVPToolbarButton* pButton) {
    m_Buttons.push_back(pButton);
    pButton->OnChangeParentWnd(this);
    RebuildLocations();
    // A button that hosts a window has it disabled, so that the window takes no input of its own
    // while it stands in the grid.
    if (const HWND hwnd = pButton->GetHwnd(); hwnd != nullptr)
        ::EnableWindow(hwnd, FALSE);
}

// Drops the pointers and deletes nothing. The selection is cleared without a message to the
// parent, unlike SelectButton(nullptr).
void CButtonsList::RemoveButtons() {
    m_pSelButton = nullptr;
    m_Buttons.clear();
    m_iScrollOffset = 0;
    m_iScrollTotal = 0;
    if (GetSafeHwnd() != nullptr) {
        ::SetScrollRange(GetSafeHwnd(), SB_VERT, 0, 0, TRUE);
        ::SetScrollPos(GetSafeHwnd(), SB_VERT, 0, TRUE);
        ::InvalidateRect(GetSafeHwnd(), nullptr, TRUE);
    }
}

CRect CButtonsList::InnerRect() const {
    CRect rect;
    GetClientRect(rect);
    rect.DeflateRect(kListSideMargin, kListTopMargin);
    return rect;
}

// Without a window there is nothing to measure against: m_bInited then stays FALSE and the first
// DrawItem does the layout.
void CButtonsList::RebuildLocations() {
    if (GetSafeHwnd() == nullptr)
        return;
    const CRect rectInner = InnerRect();
    CClientDC dc(this);
    int x = rectInner.left;
    int y = rectInner.top;
    for (CQXVPToolbarButton* pButton : m_Buttons) {
        const CSize sizeButton = pButton->OnCalculateSize(&dc, m_sizeButton, TRUE);
        // The first cell of a row is placed even when it is wider than the grid, or an empty row
        // would come before it. With the inner area from 4 to 100 and cells 22 wide, cells start
        // at 4, 26, 48 and 70; the next would end at 114, so it wraps.
        if (x > rectInner.left && x + sizeButton.cx > rectInner.right) {
            x = rectInner.left;
            y += RowHeight();
        }
        pButton->SetRect(CRect(CPoint(x, y), sizeButton));
        x += sizeButton.cx;
    }
    // The rows that do not fit are what the scroll bar reaches.
    const int nRows = m_Buttons.empty() ? 0 : (y - rectInner.top) / RowHeight() + 1;
    const int nVisibleRows = std::max<LONG>(1, rectInner.Height() / std::max(1, RowHeight()));
    // Only whole rows count as visible: of 10 rows 27 high in an inner height of 100, 3 fit, and
    // the range ends at 7 * 27 = 189.
    m_iScrollTotal = std::max(0, nRows - nVisibleRows) * RowHeight();
    ::SetScrollRange(GetSafeHwnd(), SB_VERT, 0, m_iScrollTotal, TRUE);
    // The range may have changed, so the old offset is clamped to it again and the thumb is put in
    // its place.
    ScrollTo(m_iScrollOffset);
    m_bInited = TRUE;
}

// Callers may pass an offset out of range: a line up from 0 asks for -27, stays at 0 and repaints
// nothing.
void CButtonsList::ScrollTo(int iOffset) {
    const int iNewOffset = std::clamp(iOffset, 0, m_iScrollTotal);
    const BOOL bChanged = iNewOffset != m_iScrollOffset;
    m_iScrollOffset = iNewOffset;
    ::SetScrollPos(GetSafeHwnd(), SB_VERT, m_iScrollOffset, TRUE);
    if (bChanged)
        ::InvalidateRect(GetSafeHwnd(), nullptr, TRUE);
}

CRect CButtonsList::GetButtonRect(const CQXVPToolbarButton* pButton) const {
    CRect rect = pButton->Rect();
    rect.OffsetRect(0, -m_iScrollOffset);
    return rect;
}

// The point is in client coordinates, so it is held against the scrolled rectangles. Outside the
// cells the result is null, which OnLButtonDown passes on to clear the selection.
CQXVPToolbarButton* CButtonsList::HitTest(CPoint point) const {
    for (CQXVPToolbarButton* pButton : m_Buttons) {
        if (GetButtonRect(pButton).PtInRect(point))
            return pButton;
    }
    return nullptr;
}

int CButtonsList::IndexOf(const CQXVPToolbarButton* pButton) const {
    const auto it = std::find(m_Buttons.begin(), m_Buttons.end(), pButton);
    return it == m_Buttons.end() ? -1 : static_cast<int>(it - m_Buttons.begin());
}

void CButtonsList::SelectButton(CQXVPToolbarButton* pButton) {
    // The old and the new cell are both repainted, with 2 pixels around them, while the present
    // offset still holds; a scroll below repaints the whole grid.
    for (CQXVPToolbarButton* pCell : {m_pSelButton, pButton}) {
        if (pCell != nullptr && GetSafeHwnd() != nullptr) {
            CRect rect = GetButtonRect(pCell);
            rect.InflateRect(2, 2);
            ::InvalidateRect(GetSafeHwnd(), rect, TRUE);
        }
    }
    m_pSelButton = pButton;
    if (m_pSelButton != nullptr && GetSafeHwnd() != nullptr) {
        const CRect rectInner = InnerRect();
        const CRect rect = GetButtonRect(m_pSelButton);
        // Scrolling up moves by just the hidden part. Scrolling down rounds up to whole rows: a
        // cell 10 pixels below the edge, with rows 27 high, moves (10 + 26) / 27 = 1 row.
        if (rect.top < rectInner.top)
            ScrollTo(m_iScrollOffset - (rectInner.top - rect.top));
        else if (rect.bottom > rectInner.bottom)
            ScrollTo(m_iScrollOffset +
                     (rect.bottom - rectInner.bottom + RowHeight() - 1) / RowHeight() * RowHeight());
    }
    // Sent on each call, even when the selection is the same or null. m_pSelButton is already set,
    // so the parent can read GetSelectedButton while it handles the message.
    if (CWnd* pParent = GetParent(); pParent != nullptr)
        pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED),
                             reinterpret_cast<LPARAM>(m_hWnd));
}

// The first button with the image wins; an index that no button carries clears the selection just
// as -1 does.
void CButtonsList::SelectImage(int iImage) {
    CQXVPToolbarButton* pFound = nullptr;
    if (iImage >= 0) {
        for (CQXVPToolbarButton* pButton : m_Buttons) {
            if (pButton->GetImage() == iImage) {
                pFound = pButton;
                break;
            }
        }
    }
    SelectButton(pFound);
}

void CButtonsList::SelectAt(int i) {
    if (!m_Buttons.empty())
        SelectButton(m_Buttons[std::clamp(i, 0, GetCount() - 1)]);
}

void CButtonsList::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    if (!m_bInited)
        RebuildLocations();
    CRect rectClient;
    GetClientRect(rectClient);
    OnEraseBkgnd(pDC);
    const QXVGlobalData& data = GlobalDataInstance();
    if (m_pImages != nullptr) {
        m_pImages->SetTransparentColor(data.colorBtnFace);
        CQXVPDrawState ds;
        if (m_pImages->PrepareDrawImage(ds)) {
            const BOOL bDisabled = !IsWindowEnabled();
            for (CQXVPToolbarButton* pButton : m_Buttons) {
                const CRect rect = GetButtonRect(pButton);
                CRect rectInter;
                if (!rectInter.IntersectRect(rect, rectClient))
                    continue;
                // The disabled look is lent to the button through its style for this one draw,
                // then the saved style is put back, as the button belongs to someone else.
                const UINT nSaveStyle = pButton->m_nStyle;
                if (bDisabled)
                    pButton->m_nStyle |= TBBS_DISABLED;
                pButton->OnDraw(pDC,
                                {.rect = rect, .pImages = m_pImages, .bHighlight = pButton == m_pSelButton});
                pButton->m_nStyle = nSaveStyle;
            }
            m_pImages->EndDrawImage(ds);
        }
    }
    pDC->Draw3dRect(rectClient, data.colorBtnShadow, data.colorBtnHighlight);
}

BOOL CButtonsList::OnEraseBkgnd(CDC* pDC) {
    CRect rectClient;
    GetClientRect(rectClient);
    const QXVGlobalData& data = GlobalDataInstance();
    pDC->FillSolidRect(rectClient, IsWindowEnabled() ? data.colorWindow : data.colorBtnFace);
    return TRUE;
}

void CButtonsList::OnLButtonDown(UINT, CPoint point) {
    ::SetFocus(GetSafeHwnd());
    CQXVPToolbarButton* pButton = HitTest(point);
    // The selection comes before the drag because DoDragDrop does not return until the drag is
    // over.
    SelectButton(pButton);
    if (pButton != nullptr && m_bEnableDragFromList) {
        COleDataSource srcItem;
        pButton->m_bDragFromCollection = TRUE;
        pButton->PrepareDrag(srcItem);
        srcItem.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE);
        pButton->m_bDragFromCollection = FALSE;
    }
}

// Without this answer the dialog would use the arrow keys to move the focus, and OnKeyDown would
// not see them.
UINT CButtonsList::OnGetDlgCode() {
    return DLGC_WANTARROWS;
}

void CButtonsList::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    const int iSel = IndexOf(m_pSelButton);
    switch (nChar) {
    case VK_HOME:
        SelectAt(0);
        return;
    case VK_END:
        SelectAt(GetCount() - 1);
        return;
    case VK_LEFT:
    case VK_UP:
        if (iSel > 0)
            SelectAt(iSel - 1);
        return;
    case VK_RIGHT:
    case VK_DOWN:
        // With nothing selected the first cell is taken; on the last cell SelectAt clamps the
        // index and selects it again.
        SelectAt(iSel < 0 ? 0 : iSel + 1);
        return;
    default:
        CButton::OnKeyDown(nChar, nRepCnt, nFlags);
    }
}

void CButtonsList::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
    const int nVisibleRows = std::max<LONG>(1, InnerRect().Height() / std::max(1, RowHeight()));
    switch (nSBCode) {
    case SB_LINEUP:
        ScrollTo(m_iScrollOffset - RowHeight());
        break;
    case SB_LINEDOWN:
        ScrollTo(m_iScrollOffset + RowHeight());
        break;
    case SB_PAGEUP:
        ScrollTo(m_iScrollOffset - nVisibleRows * RowHeight());
        break;
    case SB_PAGEDOWN:
        ScrollTo(m_iScrollOffset + nVisibleRows * RowHeight());
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        // The thumb snaps to the nearest row: with rows 27 high, position 40 gives 27 and position
        // 41 gives 54.
        ScrollTo((static_cast<int>(nPos) + RowHeight() / 2) / RowHeight() * RowHeight());
        break;
    case SB_TOP:
        ScrollTo(0);
        break;
    case SB_BOTTOM:
        ScrollTo(m_iScrollTotal);
        break;
    default:
        break;
    }
}

// The background colour and the cells' disabled style both depend on the enabled state, so the
// whole grid is repainted.
void CButtonsList::OnEnable(BOOL) {
    ::InvalidateRect(GetSafeHwnd(), nullptr, TRUE);
}

void CButtonsList::OnSysColorChange() {
    if (m_pImages != nullptr)
        m_pImages->MapColors();
    ::InvalidateRect(GetSafeHwnd(), nullptr, TRUE);
}
