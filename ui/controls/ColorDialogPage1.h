#pragma once
// CColorPage1: the colour dialog's Standard page, a hexagon of colours over a strip of greys. A
// cell chosen in either becomes the dialog's new colour and the other page's; a double click on a
// cell ends the dialog with OK.

#include "platform/afx/PropertyPage.h"
#include "ui/controls/ColorPickerCtrl.h"

class CQXVPColorDialog;

class CColorPage1 : public CPropertyPage {
public:
    CColorPage1();

    CQXVPColorDialog* m_pDialog = nullptr;
    CQXVPColorPickerCtrl m_hexpicker;
    CQXVPColorPickerCtrl m_hexpicker_greyscale;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void OnGreyscale();
    void OnHexColor();
    void OnDoubleClicked();

    DECLARE_MESSAGE_MAP()

private:
    // The colour one picker chose becomes the dialog's; the other picker shows it too.
    void TakeColor(COLORREF color, CQXVPColorPickerCtrl& other);
};
