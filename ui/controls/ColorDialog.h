#pragma once
// CQXVPColorDialog: the framework's modal colour chooser. A preview shows the new colour over the
// one the dialog was opened with; two pages offer a hexagon of colours with a strip of greys
// (Standard) and a hue-saturation field, a luminance bar and boxes for the six numbers (Custom);
// "Select..." picks the colour of any pixel of the screen, and Ctrl+C copies the current colour as
// text. After DoModal answers IDOK, GetColor is the choice. On screens of fewer than 8 bits per
// pixel the platform's colour dialog runs in its place.
//
// User-interface thread only.

#include "platform/afx/Static.h"
#include "platform/gdi/Palette.h"
#include "ui/controls/Button.h"
#include "ui/controls/ColorPickerCtrl.h"
#include "ui/controls/Dialog.h"

#include <memory>

class CColorPage1;
class CColorPage2;
class CPropertySheetCtrl;

class CQXVPColorDialog : public CQXVPDialog {
    DECLARE_DYNAMIC(CQXVPColorDialog)
public:
    // The dialog opens with the colour as both its current and its new colour. A palette passed in
    // stays the caller's; without one the dialog makes its own from the system palette.
    explicit CQXVPColorDialog(COLORREF clrInit = 0, CWnd* pParentWnd = nullptr, HPALETTE hPal = nullptr);
    ~CQXVPColorDialog() override;

    // The colour the dialog compares against (and copies); only before DoModal.
    void SetCurrentColor(COLORREF rgb) { m_CurrentColor = rgb; }
    COLORREF GetCurrentColor() const { return m_CurrentColor; }
    // The choice: after IDOK, the colour the user chose.
    COLORREF GetColor() const { return m_NewColor; }

    // The new colour, shown by the preview at once.
    void SetNewColor(COLORREF rgb);
    // The Standard page's hexagon and greys, and the Custom page, take the colour.
    void SetPageOne(BYTE R, BYTE G, BYTE B);
    void SetPageTwo(BYTE R, BYTE G, BYTE B);
    // The dialog's palette made again from the 256 entries of the system palette.
    void RebuildPalette();
    CPalette* GetPalette() { return &m_palSys; }
    BOOL IsPicking() const { return m_bPickerMode; }

    // The controls of the dialog's templates are registered first, as a property sheet does.
    INT_PTR DoModal() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void OnDestroy();
    void OnSysColorChange();
    void OnColorSelect();
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    // While picking, the screen window hands the pointer on to these.
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);

    DECLARE_MESSAGE_MAP()

    CQXVPButton m_btnColorSelect;
    CStatic m_wndStaticPlaceHolder;
    CQXVPColorPickerCtrl m_wndColors;
    std::unique_ptr<CPropertySheetCtrl> m_pPropSheet;
    std::unique_ptr<CColorPage1> m_pColourSheetOne;
    std::unique_ptr<CColorPage2> m_pColourSheetTwo;
    COLORREF m_CurrentColor;
    COLORREF m_NewColor;
    CPalette m_palSys;
    BOOL m_bIsMyPalette = TRUE;
    BOOL m_bPickerMode = FALSE;
    HCURSOR m_hcurPicker = nullptr;

private:
    // The platform's colour dialog in this one's place; its answer ends this dialog.
    void HandOverToPlatformDialog();
    // Picks the colour under the pointer until a click, Enter or Escape ends it.
    void RunPicking();
};
