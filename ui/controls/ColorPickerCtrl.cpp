/*
 * Keeps one colour in two forms, m_colorNew and the hue, luminance and saturation, and turns mouse
 * and key input into changes of it. On the bar and the field, input sets the fractions and
 * UpdateColorFromHLS derives m_colorNew; on a cell it goes the other way through RGBtoHLS. A press
 * takes the capture and counts as the first step of a drag in OnMouseMove, which ignores moves
 * without the capture. GetCursorRect works from the current values, so the old rectangle has to be
 * read before a value changes.
 */
#include "ui/controls/ColorPickerCtrl.h"

#include "ui/controls/ColorPickerCtrlGeometry.h"
#include "ui/foundation/DrawManager.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CQXVPColorPickerCtrl, CButton)

BEGIN_MESSAGE_MAP(CQXVPColorPickerCtrl, CButton)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_MOUSEMOVE()
ON_WM_KEYDOWN()
ON_WM_GETDLGCODE()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_WM_CANCELMODE()
END_MESSAGE_MAP()

namespace {

// How far one arrow key moves the luminance, the hue or the saturation.
constexpr double kKeyStep = 0.05;

// An owner-drawn button's style, which never draws itself as the default button.
DWORD OwnerDrawStyle(DWORD dwStyle) {
    // The button type is a number in the low bits, not a set of flags, so the old one is cleared
    // first: a three-state 5 combined with owner-draw 11 would give 15.
    return (dwStyle & ~static_cast<DWORD>(BS_TYPEMASK)) | BS_OWNERDRAW;
}

} // namespace

CQXVPColorPickerCtrl::CQXVPColorPickerCtrl() {
    CQXVPDrawManager::RGBtoHLS(RGB(0, 0, 0), &m_dblHue, &m_dblSat, &m_dblLum);
    m_dblLum = 0.5;
}

CQXVPColorPickerCtrl::~CQXVPColorPickerCtrl() = default;

BOOL CQXVPColorPickerCtrl::PreCreateWindow(CREATESTRUCT& cs) {
    cs.style = static_cast<LONG>(OwnerDrawStyle(static_cast<DWORD>(cs.style)));
    return CButton::PreCreateWindow(cs);
}

// Covers a control attached to an existing dialog item, which does not pass through
// PreCreateWindow.
void CQXVPColorPickerCtrl::PreSubclassWindow() {
    CButton::PreSubclassWindow();
    ::SetWindowLongW(GetSafeHwnd(), GWL_STYLE, static_cast<LONG>(OwnerDrawStyle(GetStyle())));
}

// The pointer is kept, not a copy, so the palette has to outlive its use here. Dropping
// m_bmpPicker makes DrawPicker build the picture again at the next paint.
void CQXVPColorPickerCtrl::SetPalette(CPalette* pPalette) {
    m_pPalette = pPalette;
    m_bmpPicker.DeleteObject();
    if (GetSafeHwnd() != nullptr) {
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
        UpdateWindow();
    }
}

void CQXVPColorPickerCtrl::SetColor(COLORREF color) {
    m_colorNew = color;
    CQXVPDrawManager::RGBtoHLS(color, &m_dblHue, &m_dblSat, &m_dblLum);
    if (GetSafeHwnd() != nullptr)
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CQXVPColorPickerCtrl::SetRGB(BYTE r, BYTE g, BYTE b) {
    SetColor(RGB(r, g, b));
    if (GetSafeHwnd() != nullptr) {
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
        UpdateWindow();
    }
}

// The order is hue, luminance, saturation, while RGBtoHLS is passed hue, saturation, luminance.
// Values are stored unclamped, and GetColor answers the earlier colour until a later step sets
// m_colorNew.
void CQXVPColorPickerCtrl::SetHLS(double hue, double luminance, double saturation, BOOL bInvalidate) {
    if (hue != -1.0)
        m_dblHue = hue;
    if (saturation != -1.0)
        m_dblSat = saturation;
    if (luminance != -1.0)
        m_dblLum = luminance;
    if (bInvalidate && GetSafeHwnd() != nullptr) {
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
        UpdateWindow();
    }
}

void CQXVPColorPickerCtrl::GetHLS(double* hue, double* luminance, double* saturation) const {
    *hue = m_dblHue;
    *luminance = m_dblLum;
    *saturation = m_dblSat;
}

void CQXVPColorPickerCtrl::SetLuminanceBarWidth(int w) {
    CRect rectClient(0, 0, 0, 0);
    if (GetSafeHwnd() != nullptr)
        GetClientRect(rectClient);
    // Needs the window: without one the client width is 0, which then limits the bar to 0. In a
    // client 100 wide, 90 becomes 75.
    m_nLumBarWidth = std::min(w, rectClient.Width() * 3 / 4);
    if (GetSafeHwnd() != nullptr)
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

CRect CQXVPColorPickerCtrl::GetCursorRect() const {
    CRect rectClient;
    GetClientRect(rectClient);
    if (m_COLORTYPE == LUMINANCE)
        return colorpicker::CursorRect(
            m_COLORTYPE, colorpicker::LuminanceCursorPoint(rectClient, m_nLumBarWidth, m_dblLum));
    if (m_COLORTYPE == PICKER)
        return colorpicker::CursorRect(m_COLORTYPE,
                                       colorpicker::FieldCursorPoint(rectClient, m_dblHue, m_dblSat));
    return CRect(0, 0, 0, 0);
}

void CQXVPColorPickerCtrl::UpdateColorFromHLS() {
    m_colorNew = CQXVPDrawManager::HLStoRGB(m_dblHue, m_dblLum, m_dblSat);
}

const CCellObj* CQXVPColorPickerCtrl::CellAt(CPoint point) const {
    for (const auto& pCell : m_arCells)
        if (pCell->HitTest(point.x, point.y))
            return pCell.get();
    return nullptr;
}

void CQXVPColorPickerCtrl::Notify(UINT nCode) {
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), nCode), reinterpret_cast<LPARAM>(m_hWnd));
}

// Call it after the value has changed, with the rectangle read before: the loop then covers both
// places, and no cursor is left behind at the old one.
void CQXVPColorPickerCtrl::InvalidateCursorMove(const CRect& rectOldCursor) {
    for (CRect rect : {rectOldCursor, GetCursorRect()}) {
        rect.InflateRect(1, 1);
        ::InvalidateRect(m_hWnd, rect, FALSE);
    }
}

void CQXVPColorPickerCtrl::OnLButtonDown(UINT nFlags, CPoint point) {
    ::SetCapture(m_hWnd);
    ::SetFocus(m_hWnd);
    // The capture has to be held by now, or OnMouseMove would return at once and a plain click
    // would pick nothing.
    OnMouseMove(nFlags, point);
}

void CQXVPColorPickerCtrl::OnLButtonUp(UINT, CPoint) {
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}

void CQXVPColorPickerCtrl::OnLButtonDblClk(UINT, CPoint point) {
    if (m_COLORTYPE == PICKER || ((m_COLORTYPE == HEX || m_COLORTYPE == HEX_GREYSCALE) && CellAt(point)))
        Notify(BN_DOUBLECLICKED);
}

void CQXVPColorPickerCtrl::OnMouseMove(UINT nFlags, CPoint point) {
    if (::GetCapture() != m_hWnd)
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    // The capture also delivers points outside the client area. The right and bottom edges are
    // allowed, so the hue can reach exactly 1, as with x = 200 in a width of 200.
    point.x = std::clamp(point.x, rectClient.left, rectClient.right);
    point.y = std::clamp(point.y, rectClient.top, rectClient.bottom);
    const CRect rectOldCursor = GetCursorRect();
    switch (m_COLORTYPE) {
    case LUMINANCE:
        m_dblLum = colorpicker::LuminanceAt(rectClient, point.y);
        UpdateColorFromHLS();
        InvalidateCursorMove(rectOldCursor);
        break;
    case PICKER: {
        // Ctrl keeps the hue and Shift the saturation, so that a drag can move along one axis.
        const CPoint cursor = rectOldCursor.CenterPoint();
        // The held axis is read back from the cursor's whole pixel, so its value can shift
        // slightly: in a width of 200 a hue of 0.333 sits at x = 66 and comes back as 0.33.
        if ((nFlags & MK_CONTROL) != 0)
            point.x = cursor.x;
        if ((nFlags & MK_SHIFT) != 0)
            point.y = cursor.y;
        m_dblHue = colorpicker::HueAt(rectClient, point.x);
        m_dblSat = colorpicker::SaturationAt(rectClient, point.y);
        UpdateColorFromHLS();
        InvalidateCursorMove(rectOldCursor);
        break;
    }
    case HEX:
    case HEX_GREYSCALE: {
        const CCellObj* pCell = CellAt(point);
        // Off the cells the last colour stays and the parent hears nothing.
        if (pCell == nullptr)
            return;
        m_colorNew = pCell->GetColor();
        CQXVPDrawManager::RGBtoHLS(m_colorNew, &m_dblHue, &m_dblSat, &m_dblLum);
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
        break;
    }
    default:
        break;
    }
    Notify(BN_CLICKED);
    UpdateWindow();
}

void CQXVPColorPickerCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    double* pValue = nullptr;
    double dblDelta = 0.0;
    if (m_COLORTYPE == LUMINANCE && (nChar == VK_UP || nChar == VK_DOWN)) {
        pValue = &m_dblLum;
        dblDelta = nChar == VK_UP ? kKeyStep : -kKeyStep;
    } else if (m_COLORTYPE == PICKER && (nChar == VK_LEFT || nChar == VK_RIGHT)) {
        pValue = &m_dblHue;
        dblDelta = nChar == VK_RIGHT ? kKeyStep : -kKeyStep;
    } else if (m_COLORTYPE == PICKER && (nChar == VK_UP || nChar == VK_DOWN)) {
        pValue = &m_dblSat;
        dblDelta = nChar == VK_UP ? kKeyStep : -kKeyStep;
    }
    if (pValue != nullptr) {
        // At a limit the step is cut short, 0.98 going up to 1.0, and once there a further key
        // press changes nothing and sends no notification.
        const double dblNew = std::clamp(*pValue + dblDelta, 0.0, 1.0);
        if (dblNew != *pValue) {
            const CRect rectOldCursor = GetCursorRect();
            *pValue = dblNew;
            UpdateColorFromHLS();
            InvalidateCursorMove(rectOldCursor);
            Notify(BN_CLICKED);
        }
    }
    CButton::OnKeyDown(nChar, nRepCnt, nFlags);
}

UINT CQXVPColorPickerCtrl::OnGetDlgCode() {
    // Without this the dialog would use the arrow keys to move the focus, and OnKeyDown would not
    // see them.
    return DLGC_WANTARROWS;
}

BOOL CQXVPColorPickerCtrl::OnEraseBkgnd(CDC*) {
    // Claims the erase is done: DrawItem covers the whole control, background included, in one
    // copy, and erasing first would flicker.
    return TRUE;
}

void CQXVPColorPickerCtrl::OnSize(UINT nType, int cx, int cy) {
    CButton::OnSize(nType, cx, cy);
    m_bmpPicker.DeleteObject();
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CQXVPColorPickerCtrl::OnSetFocus(CWnd* pOldWnd) {
    CButton::OnSetFocus(pOldWnd);
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CQXVPColorPickerCtrl::OnKillFocus(CWnd* pNewWnd) {
    CButton::OnKillFocus(pNewWnd);
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CQXVPColorPickerCtrl::OnCancelMode() {
    CButton::OnCancelMode();
}
