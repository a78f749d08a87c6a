/*
 * Keeps the number boxes, the colour field and the luminance bar on one colour and reports the
 * user's changes to the owning dialog through SetNewColor and SetPageOne. Two handlers start from
 * the boxes and two from the pickers; each works out the remaining values and writes the boxes
 * with UpdateData(FALSE). Writing a box raises its change notification again, so m_bInUpdate is
 * TRUE around those writes and TakeBoxes turns the echoes away. m_pDialog has to be set before the
 * page is created, because OnInitDialog already uses it.
 */
#include "ui/controls/ColorDialogPage2.h"

#include "platform/afx/DDX.h"
#include "platform/controls/CommCtrl.h"
#include "ui/controls/ColorDialog.h"
#include "ui/controls/ColorDialogIds.h"
#include "ui/controls/ColorPickerCtrlGeometry.h"
#include "ui/foundation/DrawManager.h"

using colorpicker::FromBoxValue;
using colorpicker::ToBoxValue;

BEGIN_MESSAGE_MAP(CColorPage2, CPropertyPage)
ON_EN_CHANGE(colordialog::kRedBoxId, &CColorPage2::OnRGBChanged)
ON_EN_CHANGE(colordialog::kGreenBoxId, &CColorPage2::OnRGBChanged)
ON_EN_CHANGE(colordialog::kBlueBoxId, &CColorPage2::OnRGBChanged)
ON_EN_CHANGE(colordialog::kLuminanceBoxId, &CColorPage2::OnHLSChanged)
ON_EN_CHANGE(colordialog::kSaturationBoxId, &CColorPage2::OnHLSChanged)
ON_EN_CHANGE(colordialog::kHueBoxId, &CColorPage2::OnHLSChanged)
ON_BN_CLICKED(colordialog::kLuminanceBarId, &CColorPage2::OnLuminanceChanged)
ON_BN_CLICKED(colordialog::kPreviewId, &CColorPage2::OnColorChanged)
ON_BN_DOUBLECLICKED(colordialog::kPreviewId, &CColorPage2::OnDoubleClickedColor)
END_MESSAGE_MAP()

namespace {

constexpr int kCustomBarWidth = 14;

} // namespace

CColorPage2::CColorPage2() : CPropertyPage(colordialog::kCustomPageTemplate) {}

// Each DDV check directly follows the DDX_Text of its box, because a failed check puts the focus
// back on the box exchanged last. On reading, the first failure ends the exchange, so UpdateData
// returns FALSE and the members of later boxes keep their old values.
void CColorPage2::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, colordialog::kLuminanceBarId, m_wndLuminance);
    DDX_Control(pDX, colordialog::kPreviewId, m_wndColorPicker);
    DDX_Text(pDX, colordialog::kRedBoxId, m_r);
    DDV_MinMaxInt(pDX, m_r, 0, 255);
    DDX_Text(pDX, colordialog::kGreenBoxId, m_g);
    DDV_MinMaxInt(pDX, m_g, 0, 255);
    DDX_Text(pDX, colordialog::kBlueBoxId, m_b);
    DDV_MinMaxInt(pDX, m_b, 0, 255);
    DDX_Text(pDX, colordialog::kLuminanceBoxId, m_l);
    DDV_MinMaxUInt(pDX, m_l, 0, 255);
    DDX_Text(pDX, colordialog::kHueBoxId, m_h);
    DDV_MinMaxUInt(pDX, m_h, 0, 255);
    DDX_Text(pDX, colordialog::kSaturationBoxId, m_s);
    DDV_MinMaxUInt(pDX, m_s, 0, 255);
}

BOOL CColorPage2::OnInitDialog() {
    // The base call makes the first exchange, which attaches both pickers to their controls and
    // fills the boxes. The notifications this raises are ignored because m_bIsReady is still
    // FALSE.
    CPropertyPage::OnInitDialog();
    m_wndColorPicker.SetPalette(m_pDialog->GetPalette());
    m_wndColorPicker.SetType(CQXVPColorPickerCtrl::PICKER);
    m_wndLuminance.SetPalette(m_pDialog->GetPalette());
    m_wndLuminance.SetType(CQXVPColorPickerCtrl::LUMINANCE);
    double hue = 0.0;
    double luminance = 0.0;
    double saturation = 0.0;
    // SetColor may have run before the page had a window, so the field's values are copied to the
    // bar to start both on the same colour.
    m_wndColorPicker.GetHLS(&hue, &luminance, &saturation);
    m_wndLuminance.SetHLS(hue, luminance, saturation, TRUE);
    m_wndLuminance.SetLuminanceBarWidth(kCustomBarWidth);
    for (int nID = colordialog::kFirstSpinId; nID <= colordialog::kLastSpinId; ++nID) {
        CWnd* pSpin = GetDlgItem(nID);
        if (pSpin == nullptr)
            break;
        // UDM_SETRANGE takes the upper limit in the low word and the lower limit in the high word,
        // so this is a range of 0 to 255.
        pSpin->SendMessage(UDM_SETRANGE, 0, MAKELPARAM(255, 0));
    }
    m_bIsReady = TRUE;
    return TRUE;
}

void CColorPage2::SetHLSValues(double hue, double luminance, double saturation) {
    m_h = ToBoxValue(hue);
    m_l = ToBoxValue(luminance);
    m_s = ToBoxValue(saturation);
}

void CColorPage2::SetColor(BYTE R, BYTE G, BYTE B) {
    double hue = 0.0;
    double luminance = 0.0;
    double saturation = 0.0;
    // RGBtoHLS gives hue, saturation, luminance, while SetHLS, GetHLS and HLStoRGB use hue,
    // luminance, saturation. All are doubles, so the compiler does not notice a swap.
    CQXVPDrawManager::RGBtoHLS(RGB(R, G, B), &hue, &saturation, &luminance);
    m_wndColorPicker.SetHLS(hue, luminance, saturation, TRUE);
    m_wndLuminance.SetHLS(hue, luminance, saturation, TRUE);
    m_r = R;
    m_g = G;
    m_b = B;
    SetHLSValues(hue, luminance, saturation);
    // Without a window the members simply keep the values, and the first exchange in OnInitDialog
    // shows them.
    if (GetSafeHwnd() != nullptr) {
        m_bInUpdate = TRUE;
        UpdateData(FALSE);
        m_bInUpdate = FALSE;
    }
}

bool CColorPage2::TakeBoxes() {
    // The flags are tested before UpdateData(TRUE) runs: reading in the middle of the page's own
    // write would put boxes still holding old text over the values just computed.
    return !m_bInUpdate && m_bIsReady && UpdateData(TRUE);
}

void CColorPage2::OnRGBChanged() {
    if (!TakeBoxes())
        return;
    m_bInUpdate = TRUE;
    // TakeBoxes has checked the range, so the casts to BYTE below lose nothing.
    const COLORREF color = RGB(m_r, m_g, m_b);
    m_pDialog->SetNewColor(color);
    m_pDialog->SetPageOne(static_cast<BYTE>(m_r), static_cast<BYTE>(m_g), static_cast<BYTE>(m_b));
    double hue = 0.0;
    double luminance = 0.0;
    double saturation = 0.0;
    CQXVPDrawManager::RGBtoHLS(color, &hue, &saturation, &luminance);
    SetHLSValues(hue, luminance, saturation);
    UpdateData(FALSE);
    m_wndColorPicker.SetHLS(hue, luminance, saturation, TRUE);
    m_wndLuminance.SetHLS(hue, luminance, saturation, TRUE);
    m_bInUpdate = FALSE;
}

void CColorPage2::OnHLSChanged() {
    if (!TakeBoxes())
        return;
    m_bInUpdate = TRUE;
    // The typed hue, luminance and saturation go to the pickers as they are and are not worked out
    // again from the RGB colour. At saturation 0 every hue gives the same grey, so a typed hue of
    // 100 would be lost on the way back.
    const double hue = FromBoxValue(m_h);
    const double luminance = FromBoxValue(m_l);
    const double saturation = FromBoxValue(m_s);
    const COLORREF color = CQXVPDrawManager::HLStoRGB(hue, luminance, saturation);
    m_r = GetRValue(color);
    m_g = GetGValue(color);
    m_b = GetBValue(color);
    UpdateData(FALSE);
    m_pDialog->SetNewColor(color);
    m_pDialog->SetPageOne(GetRValue(color), GetGValue(color), GetBValue(color));
    m_wndColorPicker.SetHLS(hue, luminance, saturation, TRUE);
    m_wndLuminance.SetHLS(hue, luminance, saturation, TRUE);
    m_bInUpdate = FALSE;
}

void CColorPage2::OnLuminanceChanged() {
    double hue = 0.0;
    double luminance = 0.0;
    double saturation = 0.0;
    m_wndLuminance.GetHLS(&hue, &luminance, &saturation);
    // The bar supplies the luminance alone. The hue and saturation of the new colour are read back
    // from the field below, replacing what the bar returned.
    m_wndColorPicker.SetHLS(-1.0, luminance, -1.0, TRUE);
    m_bInUpdate = TRUE;
    m_wndColorPicker.GetHLS(&hue, &luminance, &saturation);
    SetHLSValues(hue, luminance, saturation);
    const COLORREF color = CQXVPDrawManager::HLStoRGB(hue, luminance, saturation);
    m_pDialog->SetNewColor(color);
    m_r = GetRValue(color);
    m_g = GetGValue(color);
    m_b = GetBValue(color);
    m_pDialog->SetPageOne(GetRValue(color), GetGValue(color), GetBValue(color));
    UpdateData(FALSE);
    m_bInUpdate = FALSE;
}

void CColorPage2::OnColorChanged() {
    double hue = 0.0;
    double luminance = 0.0;
    double saturation = 0.0;
    m_wndColorPicker.GetHLS(&hue, &luminance, &saturation);
    m_wndLuminance.SetHLS(hue, -1.0, saturation, FALSE);
    const COLORREF colorField = m_wndColorPicker.GetColor();
    m_r = GetRValue(colorField);
    m_g = GetGValue(colorField);
    m_b = GetBValue(colorField);
    m_bInUpdate = TRUE;
    ::InvalidateRect(m_wndLuminance.GetSafeHwnd(), nullptr, FALSE);
    // Paints the bar at once with the new hue and saturation instead of leaving it to a later
    // WM_PAINT.
    m_wndLuminance.UpdateWindow();
    SetHLSValues(hue, luminance, saturation);
    const COLORREF color = CQXVPDrawManager::HLStoRGB(hue, luminance, saturation);
    m_pDialog->SetNewColor(color);
    m_pDialog->SetPageOne(GetRValue(color), GetGValue(color), GetBValue(color));
    UpdateData(FALSE);
    m_bInUpdate = FALSE;
}

void CColorPage2::OnDoubleClickedColor() {
    // Ends the whole dialog, not just the page, with the result IDOK.
    m_pDialog->EndDialog(IDOK);
}
