#pragma once
// CQXVPSmartDockingParams: what the smart-docking markers are built from, one object for the
// process (SmartDockingParamsInstance): the central group's box and margin, the transparent colour
// of the marker bitmaps, the re-colouring of the markers, the bitmaps themselves and the group's
// colours. A value of -1 (colours) or 0 (bitmaps) means the built-in choice. User-interface thread
// only.

#include "platform/base/Object.h"
#include "platform/base/Rect.h"
#include "platform/gdi/GdiTypes.h"

class CQXVPSmartDockingParams : public CObject {
public:
    static constexpr int kMarkerImages = 5;
    static constexpr COLORREF kAutomatic = static_cast<COLORREF>(-1);

    // The built-in bitmap of marker image nIndex (0 left, 1 right, 2 top, 3 bottom, 4 centre).
    static UINT BuiltInBitmap(int nIndex);

    CSize m_sizeTotal{93, 93};
    int m_nCentralGroupOffset = 5;
    COLORREF m_clrTransparent = RGB(255, 0, 255);
    COLORREF m_clrToneSrc = kAutomatic;
    COLORREF m_clrToneDest = kAutomatic;
    UINT m_uiMarkerBmpResID[kMarkerImages] = {0, 0, 0, 0, 0};
    COLORREF m_clrBaseBackground = kAutomatic;
    COLORREF m_clrBaseBorder = kAutomatic;
};

CQXVPSmartDockingParams& SmartDockingParamsInstance();
