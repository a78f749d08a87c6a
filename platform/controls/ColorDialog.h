#pragma once
// The colour dialog: 48 basic colours, the caller's 16 custom colours and, opened fully, a
// spectrum of hue and saturation, a luminance bar, the colour's six numbers and a button that
// keeps it among the custom colours. The colour grids, the spectrum and the bar are painted by
// the dialog itself and answer the mouse; the numbers are edit boxes.

#include "platform/controls/ColorSpace.h"
#include "platform/controls/CommDlg.h"
#include "platform/controls/StandardDialog.h"

#include <array>

namespace platform::controls {

// The controls, by their usual ids.
constexpr WORD kColorHueId = 703;
constexpr WORD kColorSatId = 704;
constexpr WORD kColorLumId = 705;
constexpr WORD kColorRedId = 706;
constexpr WORD kColorGreenId = 707;
constexpr WORD kColorBlueId = 708;
constexpr WORD kColorAddId = 712;
constexpr WORD kColorMixId = 719;

constexpr int kBasicColours = 48;
constexpr int kCustomColours = 16;

enum class ColorArea { Basic, Custom, Spectrum, Luminance, Preview };

// Where the painted parts lie in the dialog's client area.
RECT ColorAreaRect(HWND hDlg, ColorArea area);
// A cell of the basic (8 x 6) or custom (8 x 2) grid.
RECT ColorCellRect(HWND hDlg, ColorArea grid, int index);
COLORREF BasicColour(int index);

class ColorDialog : public StandardDialog {
public:
    explicit ColorDialog(CHOOSECOLORW& cc);
    ~ColorDialog() override;

    // TRUE when the user chose a colour; the custom colours go back to the caller then too.
    BOOL Run();

private:
    INT_PTR Handle(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnInitDialog();
    void OnCommand(WORD id, WORD code);
    void OnButtonDown(POINT point);
    void OnDrag(POINT point);
    void OpenFully();

    // Every change of colour goes through here: the numbers follow, except the box being typed
    // in, and the painted parts are drawn again.
    void SetColour(COLORREF colour, const HlsColour& hls, int typedBox = 0);
    void ShowNumbers(int typedBox);
    void NumberTyped(WORD id);
    void SelectCell(ColorArea grid, int index);

    // ColorDialogPaint.cpp.
    void Paint(HDC dc);
    void PaintGrid(HDC dc, ColorArea grid) const;
    void PaintSpectrum(HDC dc);
    void PaintLuminance(HDC dc) const;

    enum class Drag { None, Spectrum, Luminance };

    CHOOSECOLORW& m_cc;
    COLORREF m_colour = 0;
    HlsColour m_hls;
    std::array<COLORREF, kCustomColours> m_custom{};
    ColorArea m_selectedGrid = ColorArea::Basic;
    int m_selected = -1;  // the marked cell of m_selectedGrid, -1 for none
    int m_customSlot = 0; // where Add to Custom Colors puts the colour
    bool m_full = false;
    bool m_updating = false; // the dialog writes the numbers: their changes are not typing
    Drag m_drag = Drag::None;
    HBITMAP m_spectrum = nullptr;
};

} // namespace platform::controls
