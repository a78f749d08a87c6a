/*
 * Runs a bar across a frame window that shows an image, a text and a button sending a command. The
 * content setters store their part and call AdjustLayout, which has the frame lay itself out,
 * computes the bar anew and repaints it. RecalcLayout measures the parts in the current font,
 * hands them to captionbar::PlaceRow and keeps the rectangles, one of which the mouse handlers
 * test. A mouse move sets the button's highlight, a press needs it, and leaving clears it. Before
 * the window exists layout is skipped, so contents may be set ahead of Create.
 */
#include "ui/frames/CaptionBar.h"

#include "platform/afx/AfxWin.h"
#include "platform/afx/ClientDC.h"
#include "platform/afx/FrameWnd.h"
#include "platform/gdi/Image.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/RegisteredMessages.h"
#include "ui/toolbars/MouseLeaveTracking.h"
#include "ui/toolbars/ToolBar.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CQXVPCaptionBar, CQXVPControlBar)

BEGIN_MESSAGE_MAP(CQXVPCaptionBar, CQXVPControlBar)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_WM_SYSCOLORCHANGE()
ON_WM_NCCALCSIZE()
ON_WM_NCPAINT()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_RBUTTONUP()
ON_WM_MOUSELEAVE()
ON_MESSAGE(WM_SETFONT, &CQXVPCaptionBar::OnSetFont)
ON_MESSAGE(WM_GETFONT, &CQXVPCaptionBar::OnGetFont)
END_MESSAGE_MAP()

CQXVPCaptionBar::CQXVPCaptionBar() = default;

CQXVPCaptionBar::~CQXVPCaptionBar() = default;

BOOL CQXVPCaptionBar::Create(DWORD dwStyle, CWnd* pParentWnd, UINT uID, int nHeight) {
    // Stored before the window is made, because size messages during creation may already reach
    // RecalcLayout. A height of -1 has it worked out from the contents.
    m_nDefaultHeight = nHeight;
    // The bar lies across its frame and is never dragged away from it.
    if (!CQXVPControlBar::CreateEx(0, nullptr, dwStyle, CRect(), pParentWnd, uID, 0))
        return FALSE;
    SetBarStyle(GetBarStyle() | (dwStyle & CBRS_ALL));
    AddControlBarToFrame(this);
    RecalcLayout();
    return TRUE;
}

// ---- Contents ----

void CQXVPCaptionBar::SetText(const CString& strText, int nAlign) {
    m_strText = strText;
    m_nTextAlignment = nAlign;
    AdjustLayout();
}

void CQXVPCaptionBar::SetIcon(HICON hIcon, int nAlign) {
    // Only the handle is kept, so the icon must live as long as the bar uses it.
    m_hIcon = hIcon;
    m_nBmpAlignment = nAlign;
    AdjustLayout();
}

void CQXVPCaptionBar::SetBitmap(HBITMAP hBitmap, COLORREF clrTransparent, BOOL bStretch, int nAlign) {
    // The old image goes first, so a null or unusable bitmap simply leaves the bar without one.
    m_Bitmap.Clear();
    BITMAP bitmap{};
    if (hBitmap != nullptr && ::GetObject(hBitmap, sizeof(bitmap), &bitmap) != 0) {
        m_Bitmap.SetImageSize(CSize(bitmap.bmWidth, bitmap.bmHeight));
        m_Bitmap.AddImage(hBitmap);
        m_Bitmap.SetTransparentColor(clrTransparent);
    }
    m_bStretchImage = bStretch;
    m_nBmpAlignment = nAlign;
    AdjustLayout();
}

void CQXVPCaptionBar::SetButton(const CString& strLabel, UINT uiCmdID, int nAlign, BOOL bActive) {
    m_strBtnText = strLabel;
    m_uiBtnID = uiCmdID;
    m_nBtnAlignment = nAlign;
    m_bBtnEnabled = bActive;
    // The old button's mouse state must not carry over to the new one; the next mouse move finds
    // it again.
    m_bIsBtnPressed = m_bIsBtnHighlighted = FALSE;
    AdjustLayout();
}

void CQXVPCaptionBar::SetFlatBorder(BOOL bFlat) {
    m_bFlatBorder = bFlat;
    // RDW_FRAME is needed because the border lies outside the client area and would otherwise keep
    // its old look.
    if (GetSafeHwnd() != nullptr)
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
}

void CQXVPCaptionBar::SetColors(COLORREF clrText, COLORREF clrBackground, COLORREF clrBorder) {
    m_clrBarText = clrText;
    m_clrBarBackground = clrBackground;
    m_clrBarBorder = clrBorder;
    if (GetSafeHwnd() != nullptr)
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
}

// ---- Layout ----

CSize CQXVPCaptionBar::GetImageSize() const {
    // A bitmap takes precedence over an icon.
    if (m_Bitmap.GetCount() > 0)
        return m_Bitmap.GetImageSize();
    if (m_hIcon == nullptr)
        return CSize(0, 0);
    ICONINFO info{};
    // GetIconInfo makes new bitmaps that the caller must delete, hence the clean-up on the way
    // out. An icon without a colour bitmap measures 0 by 0.
    if (!::GetIconInfo(m_hIcon, &info))
        return CSize(0, 0);
    CSize size(0, 0);
    BITMAP bitmap{};
    if (info.hbmColor != nullptr && ::GetObject(info.hbmColor, sizeof(bitmap), &bitmap) != 0)
        size = CSize(bitmap.bmWidth, bitmap.bmHeight);
    if (info.hbmColor != nullptr)
        ::DeleteObject(info.hbmColor);
    if (info.hbmMask != nullptr)
        ::DeleteObject(info.hbmMask);
    return size;
}

// Falls back to the shared regular font until WM_SETFONT has supplied one.
HFONT CQXVPCaptionBar::GetCurrentFont() const {
    return m_hFont != nullptr ? m_hFont
                              : static_cast<HFONT>(GlobalDataInstance().fontRegular.GetSafeHandle());
}

// Measures only the parts that are present; an absent one keeps the defaults of captionbar::Row.
// It moves and repaints nothing itself, so callers must see to the redraw.
void CQXVPCaptionBar::RecalcLayout() {
    if (GetSafeHwnd() == nullptr)
        return;
    CClientDC dc(this);
    // The font must be selected before measuring, or the extents would be those of the context's
    // default font.
    HGDIOBJ hOldFont = ::SelectObject(dc.GetSafeHdc(), GetCurrentFont());
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);

    const CSize sizeImage = GetImageSize();
    // A height given to Create wins; otherwise the taller of a text line and the image decides.
    m_nCurrentHeight = m_nDefaultHeight != -1
                           ? m_nDefaultHeight
                           : m_nBorderSize + 2 * m_nMargin +
                                 std::max(static_cast<int>(tm.tmHeight) + 2, static_cast<int>(sizeImage.cy));

    captionbar::Row row;
    GetClientRect(row.rectClient);
    row.nMargin = m_nMargin;
    row.nSpacing = m_nHorzElementOffset;
    if (m_hIcon != nullptr || m_Bitmap.GetCount() > 0) {
        row.sizeImage = sizeImage;
        row.bStretchImage = m_bStretchImage;
        row.nImageAlign = m_nBmpAlignment;
    }
    if (!m_strBtnText.IsEmpty()) {
        // Only a live button gets room for the arrow column, so its width depends on more than the
        // label.
        row.nButtonWidth = dc.GetTextExtent(m_strBtnText).cx + 2 * m_nHorzElementOffset +
                           (IsButtonLive() ? kArrowColumn : 0);
        row.nButtonAlign = m_nBtnAlignment;
    }
    if (!m_strText.IsEmpty()) {
        CRect rectCalc(0, 0, 32767, 0);
        // DT_CALCRECT draws nothing and sets the rectangle to the size the text needs.
        dc.DrawText(m_strText, rectCalc, DT_CALCRECT | DT_VCENTER);
        row.sizeText = rectCalc.Size();
        row.nTextAlign = m_nTextAlignment;
    }
    ::SelectObject(dc.GetSafeHdc(), hOldFont);

    const captionbar::Placement place = captionbar::PlaceRow(row);
    m_rectImage = place.rectImage;
    m_rectButton = place.rectButton;
    m_rectText = place.rectText;
    m_rectDrawText = place.rectDrawText;
}

// The huge width asks for the frame's whole width. The layout runs first so that the height
// matches the present font and contents.
CSize CQXVPCaptionBar::CalcFixedLayout(BOOL, BOOL) {
    RecalcLayout();
    return CSize(32767, m_nCurrentHeight);
}

void CQXVPCaptionBar::AdjustLayout() {
    if (GetSafeHwnd() == nullptr)
        return;
    if (CFrameWnd* pFrame = GetDockSiteFrameWnd())
        pFrame->RecalcLayout();
    // Done even after the frame's layout, since a bar whose size did not change gets no size
    // message and would keep its old rectangles.
    RecalcLayout();
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
}

// ---- Messages ----

void CQXVPCaptionBar::OnSize(UINT nType, int cx, int cy) {
    CQXVPControlBar::OnSize(nType, cx, cy);
    RecalcLayout();
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CQXVPCaptionBar::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* lpncsp) {
    // The border takes room at the top and bottom only; the sides reach the window's edge.
    lpncsp->rgrc[0].top += m_nBorderSize;
    lpncsp->rgrc[0].bottom -= m_nBorderSize;
}

LRESULT CQXVPCaptionBar::OnSetFont(WPARAM wParam, LPARAM) {
    // The font stays the sender's, which must keep it alive; a null handle brings the regular font
    // back.
    m_hFont = reinterpret_cast<HFONT>(wParam);
    RecalcLayout();
    return 0;
}

LRESULT CQXVPCaptionBar::OnGetFont(WPARAM, LPARAM) {
    return reinterpret_cast<LRESULT>(m_hFont);
}

// ---- The mouse ----

void CQXVPCaptionBar::RedrawButton() {
    CRect rect = m_rectButton;
    // Takes in one more pixel all round the button.
    rect.InflateRect(1, 1);
    ::RedrawWindow(m_hWnd, rect, nullptr, RDW_INVALIDATE | RDW_ERASE);
}

void CQXVPCaptionBar::OnMouseMove(UINT nFlags, CPoint point) {
    CQXVPControlBar::OnMouseMove(nFlags, point);
    if (!IsButtonLive())
        return;
    const BOOL bWasHot = m_bIsBtnHighlighted;
    const BOOL bWasPressed = m_bIsBtnPressed;
    m_bIsBtnHighlighted = m_rectButton.PtInRect(point);
    // With the mouse button held, moving off the bar's button releases it and moving back presses
    // it again. Neither sends the command, which only OnLButtonDown does.
    m_bIsBtnPressed = m_bIsBtnHighlighted && (nFlags & MK_LBUTTON) != 0;
    if (bWasHot != m_bIsBtnHighlighted || bWasPressed != m_bIsBtnPressed)
        RedrawButton();
    // A leave request works once, so the flag keeps it from being repeated at every move, and
    // OnMouseLeave clears it for the next visit.
    if (!m_bTracked) {
        TRACKMOUSEEVENT tme{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
        m_bTracked = TrackMouseLeave(&tme) != 0;
    }
}

void CQXVPCaptionBar::OnLButtonDown(UINT nFlags, CPoint point) {
    CQXVPControlBar::OnLButtonDown(nFlags, point);
    // Relies on the highlight from an earlier mouse move instead of testing the point again.
    if (!IsButtonLive() || !m_bIsBtnHighlighted)
        return;
    m_bIsBtnPressed = TRUE;
    RedrawButton();
    CWnd* pTarget = GetOwner();
    if (pTarget == nullptr)
        pTarget = GetParent();
    // The command goes out on the press, not the release. SendMessage returns only after the
    // handler has run, and the handler may have changed this bar by then.
    if (pTarget != nullptr)
        pTarget->SendMessage(WM_COMMAND, m_uiBtnID, 0);
}

void CQXVPCaptionBar::OnLButtonUp(UINT nFlags, CPoint point) {
    if (m_bIsBtnPressed) {
        m_bIsBtnPressed = FALSE;
        RedrawButton();
    }
    CQXVPControlBar::OnLButtonUp(nFlags, point);
}

void CQXVPCaptionBar::OnMouseLeave() {
    // Cleared even if the button needs no redraw, or the next visit would ask for no leave
    // message.
    m_bTracked = FALSE;
    if (m_bIsBtnPressed || m_bIsBtnHighlighted) {
        m_bIsBtnPressed = m_bIsBtnHighlighted = FALSE;
        RedrawButton();
    }
}

void CQXVPCaptionBar::OnRButtonUp(UINT, CPoint point) {
    // While toolbars are being customized, no popup menu is asked for.
    if (CQXVPToolBar::IsCustomizeMode()) {
        Default();
        return;
    }
    CWnd* pTarget = GetOwner();
    if (pTarget == nullptr)
        pTarget = GetParent();
    if (pTarget == nullptr)
        return;
    ClientToScreen(&point);
    // The target gets this bar's handle and the screen position, packed as two 16-bit words; on a
    // monitor left of or above the primary one they are negative and must be read as signed.
    pTarget->SendMessage(QXVTOOLBAR_POPUPMENU, reinterpret_cast<WPARAM>(m_hWnd),
                         MAKELPARAM(point.x, point.y));
}
