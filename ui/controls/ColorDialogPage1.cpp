/*
 * Joins the page's two pickers to the dialog. A click handler reads the colour from its own
 * picker, and TakeColor passes it to the preview, the Custom page and the other picker, so that
 * they agree. m_pDialog is used without a null test and must be set before the page is created.
 */
#include "ui/controls/ColorDialogPage1.h"

#include "platform/afx/DDX.h"
#include "ui/controls/ColorDialog.h"
#include "ui/controls/ColorDialogIds.h"
#include "ui/foundation/DrawManager.h"

BEGIN_MESSAGE_MAP(CColorPage1, CPropertyPage)
ON_BN_CLICKED(colordialog::kGreyId, &CColorPage1::OnGreyscale)
ON_BN_CLICKED(colordialog::kHexId, &CColorPage1::OnHexColor)
ON_BN_DOUBLECLICKED(colordialog::kGreyId, &CColorPage1::OnDoubleClicked)
ON_BN_DOUBLECLICKED(colordialog::kHexId, &CColorPage1::OnDoubleClicked)
END_MESSAGE_MAP()

CColorPage1::CColorPage1() : CPropertyPage(colordialog::kStandardPageTemplate) {}

void CColorPage1::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, colordialog::kGreyId, m_hexpicker_greyscale);
    DDX_Control(pDX, colordialog::kHexId, m_hexpicker);
}

BOOL CColorPage1::OnInitDialog() {
    // The base call attaches both pickers through DoDataExchange, which the calls below rely on.
    CPropertyPage::OnInitDialog();
    m_hexpicker.SetPalette(m_pDialog->GetPalette());
    m_hexpicker_greyscale.SetPalette(m_pDialog->GetPalette());
    m_hexpicker.SetType(CQXVPColorPickerCtrl::HEX);
    m_hexpicker_greyscale.SetType(CQXVPColorPickerCtrl::HEX_GREYSCALE);
    return TRUE;
}

void CColorPage1::TakeColor(COLORREF color, CQXVPColorPickerCtrl& other) {
    m_pDialog->SetNewColor(color);
    m_pDialog->SetPageTwo(GetRValue(color), GetGValue(color), GetBValue(color));
    // The picker that was clicked is left alone, as the choice came from it.
    other.SetRGB(GetRValue(color), GetGValue(color), GetBValue(color));
}

void CColorPage1::OnHexColor() {
    TakeColor(m_hexpicker.GetColor(), m_hexpicker_greyscale);
}

void CColorPage1::OnGreyscale() {
    double hue = 0.0;
    double luminance = 0.0;
    double saturation = 0.0;
    // Both calls take hue, luminance, saturation in that order; all three are doubles, so a swap
    // would compile unnoticed.
    m_hexpicker_greyscale.GetHLS(&hue, &luminance, &saturation);
    TakeColor(CQXVPDrawManager::HLStoRGB(hue, luminance, saturation), m_hexpicker);
}

void CColorPage1::OnDoubleClicked() {
    // Reads no colour: the dialog answers with the new colour it already holds.
    m_pDialog->EndDialog(IDOK);
}
