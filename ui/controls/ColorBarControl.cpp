// The colour bar as a child control of a dialog.

#include "platform/gdi/Gdi.h"
#include "ui/controls/ColorBar.h"

namespace {

// The colours of the palette's entries, in order.
std::vector<COLORREF> ColorBarColorsOf(const CPalette& palette) {
    std::vector<PALETTEENTRY> entries(static_cast<size_t>(std::max(0, palette.GetEntryCount())));
    palette.GetPaletteEntries(0, static_cast<UINT>(entries.size()), entries.data());
    std::vector<COLORREF> colors;
    colors.reserve(entries.size());
    for (const PALETTEENTRY& entry : entries)
        colors.push_back(RGB(entry.peRed, entry.peGreen, entry.peBlue));
    return colors;
}

} // namespace

BOOL CQXVPColorBar::CreateControl(CWnd* pParentWnd, const CRect& rect, UINT nID, int nColumns,
                                  CPalette* pPalette) {
    const CPalette* pColors =
        pPalette != nullptr ? pPalette
                            : CPalette::FromHandle(static_cast<HPALETTE>(::GetStockObject(DEFAULT_PALETTE)));
    m_colors = ColorBarColorsOf(*pColors);
    m_nNumColumns = nColumns;
    m_nCommandID = nID;
    m_bIsControl = TRUE;
    EnableLargeIcons(FALSE);
    if (!Create(pParentWnd, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, nID))
        return FALSE;
    // A control in a window, not a bar: no gripper, no borders.
    SetBarStyle(GetBarStyle() & ~(CBRS_GRIPPER | CBRS_BORDER_ANY));
    ::SetWindowPos(m_hWnd, HWND_TOP, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOACTIVATE);
    SetOwner(pParentWnd);
    // Its prompts and commands go to the window it lives in, not to a frame.
    SetRouteCommandsViaFrame(FALSE);
    AdjustLocations();
    return TRUE;
}
