// The colour dialog's window: its template, the mouse on the painted parts, the numbers, and the
// call that runs it.

#include "platform/controls/ColorDialog.h"

#include "platform/controls/ControlWindow.h"
#include "platform/gdi/Gdi.h"

#include <algorithm>

namespace platform::controls {
namespace {

// The part left of this, in dialog units, is the dialog before it is opened fully.
constexpr short kNarrowWidth = 152;
constexpr short kFullWidth = 298;

// Controls of the fully opened part start at x 152 or further right, and the others start at 52 or
// less. ShowFullPart tells the two groups apart by position alone, so a new control must keep to
// its side.
std::vector<BYTE> ColorDialogTemplate() {
    constexpr DWORD kNumber = ES_NUMBER | WS_BORDER | WS_TABSTOP;
    const DialogControl controls[] = {
        {L"Static", L"Basic colors:", 0xFFFF, SS_LEFT, 4, 4, 140, 9},
        {L"Static", L"Custom colors:", 0xFFFF, SS_LEFT, 4, 106, 140, 9},
        {L"Button", L"&Define Custom Colors >>", kColorMixId, BS_PUSHBUTTON | WS_TABSTOP, 4, 150, 140, 14},
        {L"Button", L"OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 4, 166, 44, 14},
        {L"Button", L"Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 52, 166, 44, 14},
        {L"Static", L"Color|Solid", 0xFFFF, SS_CENTER, 152, 151, 40, 9},
        {L"Static", L"Hu&e:", 0xFFFF, SS_RIGHT, 194, 126, 22, 9},
        {L"Edit", L"", kColorHueId, kNumber, 218, 124, 20, 12},
        {L"Static", L"&Sat:", 0xFFFF, SS_RIGHT, 194, 140, 22, 9},
        {L"Edit", L"", kColorSatId, kNumber, 218, 138, 20, 12},
        {L"Static", L"&Lum:", 0xFFFF, SS_RIGHT, 194, 154, 22, 9},
        {L"Edit", L"", kColorLumId, kNumber, 218, 152, 20, 12},
        {L"Static", L"&Red:", 0xFFFF, SS_RIGHT, 242, 126, 26, 9},
        {L"Edit", L"", kColorRedId, kNumber, 270, 124, 20, 12},
        {L"Static", L"&Green:", 0xFFFF, SS_RIGHT, 242, 140, 26, 9},
        {L"Edit", L"", kColorGreenId, kNumber, 270, 138, 20, 12},
        {L"Static", L"Bl&ue:", 0xFFFF, SS_RIGHT, 242, 154, 26, 9},
        {L"Edit", L"", kColorBlueId, kNumber, 270, 152, 20, 12},
        {L"Button", L"&Add to Custom Colors", kColorAddId, BS_PUSHBUTTON | WS_TABSTOP, 152, 166, 142, 14},
    };
    return StandardDialogTemplate(L"Color", kFullWidth, 184, controls);
}

// ShowNumbers pairs these ids with its values by index, so both lists must keep the same order.
constexpr WORD kNumberIds[] = {kColorHueId, kColorSatId,   kColorLumId,
                               kColorRedId, kColorGreenId, kColorBlueId};

// MapDialogRect scales by the dialog's own font, so the result holds for this dialog only.
int DialogUnitsToPixels(HWND hDlg, short x) {
    RECT r{0, 0, x, 0};
    MapDialogRect(hDlg, &r);
    return r.right;
}

// Shows or hides the controls of the fully opened part.
void ShowFullPart(HWND hDlg, bool show) {
    // The border lies at 148 units, 4 short of the first control of the full part, so rounding to
    // pixels cannot put that control on the wrong side.
    const int split = DialogUnitsToPixels(hDlg, kNarrowWidth) - DialogUnitsToPixels(hDlg, 4);
    for (HWND child = GetWindow(hDlg, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT r;
        GetWindowRect(child, &r);
        POINT topLeft{r.left, r.top};
        ScreenToClient(hDlg, &topLeft);
        if (topLeft.x >= split) {
            ShowWindow(child, show ? SW_SHOW : SW_HIDE);
        }
    }
}

// The client width in dialog units, the window keeping its frame.
void SetClientWidth(HWND hDlg, short width) {
    RECT window;
    RECT client;
    GetWindowRect(hDlg, &window);
    GetClientRect(hDlg, &client);
    // A client rectangle starts at 0, so its right is its width; the rest of the window's width is
    // frame.
    const int frame = (window.right - window.left) - client.right;
    SetWindowPos(hDlg, nullptr, 0, 0, DialogUnitsToPixels(hDlg, width) + frame, window.bottom - window.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// A position along a painted strip as 0..max, the far end first when reversed.
int Along(int at, int start, int end, int max, bool reversed) {
    // The last pixel of the strip is end - 1, and it has to give max. With start 0, end 101 and
    // max 240 the span is 100: position 25 gives 60, or 180 when reversed. At least 1 keeps the
    // division valid for a one-pixel strip.
    const int span = std::max(1, end - start - 1);
    // The clamp lets a drag run outside the strip: the value then stays at the nearer end.
    const int value = (std::clamp(at, start, end - 1) - start) * max / span;
    return reversed ? max - value : value;
}

} // namespace

ColorDialog::ColorDialog(CHOOSECOLORW& cc) : m_cc(cc) {}

ColorDialog::~ColorDialog() {
    // PaintSpectrum makes the bitmap when it first needs it, so it is still null if the dialog was
    // never opened fully.
    if (m_spectrum != nullptr) {
        DeleteObject(m_spectrum);
    }
}

BOOL ColorDialog::Run() {
    return RunModal(ColorDialogTemplate(), m_cc.hwndOwner) == IDOK;
}

INT_PTR ColorDialog::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        OnInitDialog();
        // The grids take no focus, so Enter at once means OK.
        user::SetDialogFocus(m_hwnd, GetDlgItem(m_hwnd, IDOK));
        // FALSE tells the dialog manager that the focus is already set; TRUE would let it choose a
        // control itself.
        return FALSE;
    case WM_COMMAND:
        OnCommand(LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        const HDC dc = BeginPaint(m_hwnd, &ps);
        Paint(dc);
        EndPaint(m_hwnd, &ps);
        return TRUE;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        OnButtonDown(MousePoint(lParam));
        return TRUE;
    case WM_MOUSEMOVE:
        if (m_drag != Drag::None) {
            OnDrag(MousePoint(lParam));
        }
        return TRUE;
    case WM_LBUTTONUP:
        if (m_drag != Drag::None) {
            // Releasing the capture sends WM_CAPTURECHANGED, and that case resets m_drag. A drag
            // cut short because another window takes the capture ends the same way.
            ReleaseCapture();
        }
        return TRUE;
    case WM_CAPTURECHANGED:
        m_drag = Drag::None;
        return TRUE;
    default:
        return FALSE;
    }
}

void ColorDialog::OnInitDialog() {
    // The dialog works on its own copy, so Cancel leaves the caller's array as it was.
    std::copy_n(m_cc.lpCustColors, kCustomColours, m_custom.begin());
    for (const WORD id : kNumberIds) {
        // Three digits are enough for the largest value a box takes, 255.
        SendDlgItemMessageW(m_hwnd, id, EM_LIMITTEXT, 3, 0);
    }
    // The mask drops the top byte, which would otherwise keep the colour from matching a basic one
    // below.
    const COLORREF colour = (m_cc.Flags & CC_RGBINIT) != 0 ? m_cc.rgbResult & 0xFFFFFF : RGB(0, 0, 0);
    SetColour(colour, RgbToHls(colour));
    // The first match is marked: RGB(64, 0, 64) stands at 38 and at 46, and 38 gets the frame.
    // m_selectedGrid still has its initial value, Basic, so the index alone is enough.
    for (int i = 0; i < kBasicColours; ++i) {
        if (BasicColour(i) == colour) {
            m_selected = i;
            break;
        }
    }
    m_full = (m_cc.Flags & CC_FULLOPEN) != 0;
    if (!m_full) {
        ShowFullPart(m_hwnd, false);
        SetClientWidth(m_hwnd, kNarrowWidth);
    }
    EnableWindow(GetDlgItem(m_hwnd, kColorMixId), !m_full && (m_cc.Flags & CC_PREVENTFULLOPEN) == 0);
}

void ColorDialog::OnCommand(WORD id, WORD code) {
    switch (id) {
    case IDOK:
        m_cc.rgbResult = m_colour;
        std::copy(m_custom.begin(), m_custom.end(), m_cc.lpCustColors);
        EndDialog(m_hwnd, IDOK);
        break;
    case IDCANCEL:
        EndDialog(m_hwnd, IDCANCEL);
        break;
    case kColorMixId:
        OpenFully();
        break;
    case kColorAddId:
        m_custom[static_cast<size_t>(m_customSlot)] = m_colour;
        m_selectedGrid = ColorArea::Custom;
        m_selected = m_customSlot;
        // After slot 15 the next colour goes to slot 0 and replaces what is there.
        m_customSlot = (m_customSlot + 1) % kCustomColours;
        InvalidateRect(m_hwnd, nullptr, FALSE);
        break;
    default:
        // An edit sends EN_CHANGE for text set by the program too. Without the m_updating test,
        // ShowNumbers would come back here through each box it fills.
        if (code == EN_CHANGE && !m_updating) {
            NumberTyped(id);
        }
        break;
    }
}

void ColorDialog::OpenFully() {
    m_full = true;
    SetClientWidth(m_hwnd, kFullWidth);
    ShowFullPart(m_hwnd, true);
    const HWND mix = GetDlgItem(m_hwnd, kColorMixId);
    // The focus leaves the button before it is disabled, since a disabled window that holds the
    // focus leaves the keyboard without a target. The hue box has to be visible by now to take it.
    user::SetDialogFocus(m_hwnd, GetDlgItem(m_hwnd, kColorHueId));
    EnableWindow(mix, FALSE);
    InvalidateRect(m_hwnd, nullptr, TRUE);
}

// The grids are tried first because they work in both sizes of the dialog. The strips count only
// when it is fully open, as they are not painted before that.
void ColorDialog::OnButtonDown(POINT point) {
    for (const ColorArea grid : {ColorArea::Basic, ColorArea::Custom}) {
        const int cells = grid == ColorArea::Basic ? kBasicColours : kCustomColours;
        for (int i = 0; i < cells; ++i) {
            const RECT cell = ColorCellRect(m_hwnd, grid, i);
            if (PtInRect(&cell, point)) {
                SelectCell(grid, i);
                return;
            }
        }
    }
    if (!m_full) {
        return;
    }
    const RECT spectrum = ColorAreaRect(m_hwnd, ColorArea::Spectrum);
    RECT luminance = ColorAreaRect(m_hwnd, ColorArea::Luminance);
    // The bar's width is added once more on the right: in dialog units, 276..284 becomes 276..292.
    luminance.right += luminance.right - luminance.left; // the arrow beside the bar too
    m_drag = PtInRect(&spectrum, point)    ? Drag::Spectrum
             : PtInRect(&luminance, point) ? Drag::Luminance
                                           : Drag::None;
    if (m_drag != Drag::None) {
        // With the capture, mouse moves keep coming when the pointer leaves the window. The OnDrag
        // call makes a plain click set the colour without any move.
        SetCapture(m_hwnd);
        OnDrag(point);
    }
}

void ColorDialog::OnDrag(POINT point) {
    // The drag starts from the stored hue, luminance and saturation, not from the RGB colour. At
    // luminance 240 the colour is white, and RgbToHls would give hue 160 and saturation 0, so the
    // hue would be lost on the way back down.
    HlsColour hls = m_hls;
    if (m_drag == Drag::Spectrum) {
        const RECT r = ColorAreaRect(m_hwnd, ColorArea::Spectrum);
        // The hue stops at 239, because 240 would be red again, the same as 0.
        hls.hue = Along(point.x, r.left, r.right, kHlsMax - 1, false);
        hls.sat = Along(point.y, r.top, r.bottom, kHlsMax, true);
    } else {
        const RECT r = ColorAreaRect(m_hwnd, ColorArea::Luminance);
        hls.lum = Along(point.y, r.top, r.bottom, kHlsMax, true);
    }
    // The colour no longer comes from a cell, so none stays marked.
    m_selected = -1;
    SetColour(HlsToRgb(hls), hls);
}

void ColorDialog::SelectCell(ColorArea grid, int index) {
    m_selectedGrid = grid;
    m_selected = index;
    if (grid == ColorArea::Custom) {
        // A click on a custom cell also makes it the one that the next Add overwrites.
        m_customSlot = index;
    }
    const COLORREF colour =
        grid == ColorArea::Basic ? BasicColour(index) : m_custom[static_cast<size_t>(index)];
    SetColour(colour, RgbToHls(colour));
}

// The caller passes both forms of the colour, and they are stored as given. Deriving one from the
// other here would bring rounding into the form the user has just set.
void ColorDialog::SetColour(COLORREF colour, const HlsColour& hls, int typedBox) {
    m_colour = colour;
    m_hls = hls;
    ShowNumbers(typedBox);
    InvalidateRect(m_hwnd, nullptr, FALSE);
}

void ColorDialog::ShowNumbers(int typedBox) {
    const int values[] = {m_hls.hue,           m_hls.sat,           m_hls.lum,
                          GetRValue(m_colour), GetGValue(m_colour), GetBValue(m_colour)};
    // SetDlgItemInt makes the edit send EN_CHANGE before it returns, so the flag has to be up
    // around the whole loop.
    m_updating = true;
    for (size_t i = 0; i < std::size(kNumberIds); ++i) {
        // A typedBox of 0 equals none of the ids, so all six boxes are written.
        if (kNumberIds[i] != typedBox) {
            SetDlgItemInt(m_hwnd, kNumberIds[i], static_cast<UINT>(values[i]), FALSE);
        }
    }
    m_updating = false;
}

void ColorDialog::NumberTyped(WORD id) {
    BOOL read = FALSE;
    const UINT typed = GetDlgItemInt(m_hwnd, id, &read, FALSE);
    // An empty box cannot be read as a number; the colour then stays as it is while the user goes
    // on typing.
    if (read == FALSE) {
        return;
    }
    const bool hlsBox = id == kColorHueId || id == kColorSatId || id == kColorLumId;
    const int max = id == kColorHueId ? kHlsMax - 1 : hlsBox ? kHlsMax : 255;
    // The comparison is made unsigned, before the cast to int. Typing 300 for red gives 255, which
    // differs from the typed number, so keep becomes 0 and the box is rewritten; typing 30 leaves
    // the box alone.
    const int value = static_cast<int>(std::min<UINT>(typed, static_cast<UINT>(max)));
    // A number past the end is written back as the end.
    const int keep = static_cast<int>(typed) == value ? id : 0;
    m_selected = -1;
    if (hlsBox) {
        HlsColour hls = m_hls;
        (id == kColorHueId ? hls.hue : id == kColorSatId ? hls.sat : hls.lum) = value;
        SetColour(HlsToRgb(hls), hls, keep);
        return;
    }
    BYTE rgb[] = {GetRValue(m_colour), GetGValue(m_colour), GetBValue(m_colour)};
    // This needs the red, green and blue ids to be consecutive: 707 - 706 is 1, the green entry.
    rgb[id - kColorRedId] = static_cast<BYTE>(value);
    const COLORREF colour = RGB(rgb[0], rgb[1], rgb[2]);
    SetColour(colour, RgbToHls(colour), keep);
}

} // namespace platform::controls

BOOL ChooseColorW(LPCHOOSECOLORW lpcc) {
    // The custom colours are required because OnInitDialog reads 16 of them without a further
    // test. A structure larger than the known one is accepted.
    if (lpcc == nullptr || lpcc->lStructSize < sizeof(CHOOSECOLORW) || lpcc->lpCustColors == nullptr) {
        return FALSE;
    }
    return platform::controls::ColorDialog(*lpcc).Run();
}
