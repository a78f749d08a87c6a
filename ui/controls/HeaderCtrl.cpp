/*
 * Keeps the state that painting reads: the sort marks by column, the pressed and the highlighted
 * item, the font and whether the header is in a dialog. The button and move handlers record the
 * press and the hover, then hand the message to the platform's header through Default. A new sort
 * mark or highlight is repainted at once through RedrawNow.
 */
#include "ui/controls/HeaderCtrl.h"

#include "platform/afx/Dialog.h"
#include "platform/user/MouseApi.h"

IMPLEMENT_DYNAMIC(CQXVPHeaderCtrl, CHeaderCtrl)

BEGIN_MESSAGE_MAP(CQXVPHeaderCtrl, CHeaderCtrl)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_MOUSELEAVE()
ON_WM_CANCELMODE()
ON_MESSAGE(WM_SETFONT, &CQXVPHeaderCtrl::OnSetFont)
END_MESSAGE_MAP()

namespace {
// The sorted columns are few; a small table serves them.
constexpr UINT kColumnStatesHashSize = 17;
} // namespace

CQXVPHeaderCtrl::CQXVPHeaderCtrl() : m_mapColumnsStatus(10) {
    m_mapColumnsStatus.InitHashTable(kColumnStatesHashSize);
}

CQXVPHeaderCtrl::~CQXVPHeaderCtrl() = default;

void CQXVPHeaderCtrl::SetSortColumn(int iColumn, BOOL bAscending, BOOL bAdd) {
    if (iColumn < 0) {
        m_mapColumnsStatus.RemoveAll();
    } else {
        // With multiple sort on, SetSortColumn(0) and then SetSortColumn(2, FALSE, TRUE) leave the
        // states 1, 0, -1 for columns 0 to 2; with it off only column 2 stays marked.
        if (!bAdd || !m_bMultipleSort)
            m_mapColumnsStatus.RemoveAll();
        m_mapColumnsStatus.SetAt(iColumn, bAscending ? 1 : -1);
    }
    if (GetSafeHwnd() != nullptr)
        RedrawNow();
}

int CQXVPHeaderCtrl::GetColumnState(int iColumn) const {
    int nState = 0;
    return m_mapColumnsStatus.Lookup(iColumn, nState) ? nState : 0;
}

BOOL CQXVPHeaderCtrl::IsInDialog() const {
    // The header can sit in a list control inside the dialog, so the whole chain of parents is
    // tried.
    for (CWnd* pParent = GetParent(); pParent != nullptr; pParent = pParent->GetParent()) {
        if (pParent->IsKindOf(RUNTIME_CLASS(CDialog)))
            return TRUE;
    }
    return FALSE;
}

void CQXVPHeaderCtrl::RedrawNow() {
    ::InvalidateRect(GetSafeHwnd(), nullptr, TRUE);
    UpdateWindow();
}

void CQXVPHeaderCtrl::PreSubclassWindow() {
    CHeaderCtrl::PreSubclassWindow();
    // A header attached to an existing window gets no WM_CREATE, so the flag is set here as well
    // as in OnCreate.
    m_bIsDlgControl = IsInDialog();
}

int CQXVPHeaderCtrl::OnCreate(LPCREATESTRUCT) {
    if (Default() == -1)
        return -1;
    m_bIsDlgControl = IsInDialog();
    return 0;
}

BOOL CQXVPHeaderCtrl::OnEraseBkgnd(CDC*) {
    // Reports the background as erased without drawing, because OnPaint fills the whole client
    // area; erasing first would flicker.
    return TRUE;
}

int CQXVPHeaderCtrl::ItemOnHeaderAt(CPoint point) {
    HDHITTESTINFO hti{};
    hti.pt = point;
    const int iItem = HitTest(&hti);
    return (hti.flags & HHT_ONHEADER) != 0 ? iItem : -1;
}

void CQXVPHeaderCtrl::SetHighlightedItem(int iItem) {
    if (iItem == m_nHighlightedItem)
        return;
    m_nHighlightedItem = iItem;
    RedrawNow();
}

void CQXVPHeaderCtrl::OnLButtonDown(UINT, CPoint point) {
    m_bIsMousePressed = TRUE;
    m_nPressedItem = ItemOnHeaderAt(point);
    Default();
}

void CQXVPHeaderCtrl::OnLButtonUp(UINT, CPoint) {
    m_bIsMousePressed = FALSE;
    m_nPressedItem = -1;
    Default();
}

void CQXVPHeaderCtrl::OnMouseMove(UINT nFlags, CPoint point) {
    if ((nFlags & MK_LBUTTON) == 0) {
        // TME_LEAVE is a single request that ends with WM_MOUSELEAVE. OnMouseLeave therefore
        // clears m_bTracked, and the next move asks again.
        if (!m_bTracked) {
            m_bTracked = TRUE;
            TRACKMOUSEEVENT tme{};
            tme.cbSize = sizeof(tme);
            tme.dwFlags = TME_LEAVE;
            tme.hwndTrack = GetSafeHwnd();
            ::TrackMouseEvent(&tme);
        }
        SetHighlightedItem(ItemOnHeaderAt(point));
    }
    Default();
}

void CQXVPHeaderCtrl::OnMouseLeave() {
    m_bTracked = FALSE;
    SetHighlightedItem(-1);
}

void CQXVPHeaderCtrl::OnCancelMode() {
    CHeaderCtrl::OnCancelMode();
    // A press the mode ended is no longer one, whatever button-up follows.
    m_bIsMousePressed = FALSE;
    m_nPressedItem = -1;
    SetHighlightedItem(-1);
}

LRESULT CQXVPHeaderCtrl::OnSetFont(WPARAM wParam, LPARAM lParam) {
    // Only the handle is kept, so the font has to stay alive for as long as OnPaint selects it.
    m_hFont = reinterpret_cast<HFONT>(wParam);
    if (LOWORD(lParam) != 0)
        RedrawNow();
    return 0;
}
