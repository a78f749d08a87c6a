#pragma once
// CColorPage2: the colour dialog's Custom page, a hue-saturation field, a luminance bar and boxes
// for red, green, blue, hue, saturation and luminance, each 0 to 255. The field, the bar and every
// box follow one another; a value outside 0 to 255 is refused with the framework's range message.

#include "platform/afx/PropertyPage.h"
#include "ui/controls/ColorPickerCtrl.h"

class CQXVPColorDialog;

class CColorPage2 : public CPropertyPage {
public:
    CColorPage2();

    // The page's values and both pickers from the colour; the boxes too once the page exists.
    void SetColor(BYTE R, BYTE G, BYTE B);

    CQXVPColorDialog* m_pDialog = nullptr;
    CQXVPColorPickerCtrl m_wndLuminance;
    CQXVPColorPickerCtrl m_wndColorPicker;
    int m_r = 0;
    int m_b = 0;
    int m_g = 0;
    UINT m_l = 0;
    UINT m_h = 0;
    UINT m_s = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void OnRGBChanged();
    void OnHLSChanged();
    void OnLuminanceChanged();
    void OnColorChanged();
    void OnDoubleClickedColor();

    DECLARE_MESSAGE_MAP()

private:
    // The hue, luminance and saturation boxes from values of 0 to 1.
    void SetHLSValues(double hue, double luminance, double saturation);
    // Whether a box's change notification should be acted on: not while the page writes the boxes,
    // not before the page is set up, and only when every box reads within its range.
    bool TakeBoxes();

    BOOL m_bIsReady = FALSE;
    BOOL m_bInUpdate = FALSE;
};
