#pragma once
// CQXVPSmartDockingMarker: one of the four side markers of smart docking: a bitmap in a top-most
// window of its own near an edge of the dock site, shown pale and lit up while the cursor is over
// it. The window is layered with the bitmaps' transparent colour left out where the system offers
// layered windows, else shaped by a window region. The central group's arms derive from it.

#include "platform/base/Object.h"
#include "platform/gdi/Rgn.h"
#include "ui/docking/MarkerBmpWnd.h"
#include "ui/foundation/ToolBarImages.h"

class CQXVPSmartDockingParams;

class CQXVPSmartDockingMarker : public CObject {
    DECLARE_DYNCREATE(CQXVPSmartDockingMarker)
public:
    CQXVPSmartDockingMarker() = default;
    ~CQXVPSmartDockingMarker() override;

    virtual void Create(int nCode, CWnd* pParent);
    virtual void Destroy();
    virtual void Show(BOOL bShow);
    // Places a side marker over the dock site rectangle (screen coordinates).
    virtual void AdjustPos(const CRect& rectSite);
    virtual void Highlight(BOOL bHighlight);
    virtual BOOL IsPtIn(CPoint ptScreen) const;
    virtual void InitImages(const CQXVPSmartDockingParams& params);

    int GetCode() const { return m_nCode; }
    BOOL IsHighlighted() const { return m_bHighlighted; }
    CSize GetSize() const { return CSize(m_nWidth, m_nHeight); }
    const CQXVPMarkerBmpWnd& GetWindow() const { return m_wndBmp; }

protected:
    // What the marker shows: the faded copy normally, the full strip while lit (or when there is no
    // faded copy).
    HBITMAP ShownBitmap(BOOL bHighlighted) const;

    int m_nCode = -1;
    CQXVPMarkerBmpWnd m_wndBmp;
    CQXVPToolBarImages m_Image;
    CRgn m_Rgn;
    int m_nWidth = 0;
    int m_nHeight = 0;
    BOOL m_bHighlighted = FALSE;
    BOOL m_bLayered = FALSE;
};

// Whether the system can make layered windows: markers then leave their transparent colour out
// rather than take window regions.
BOOL SmartDockingLayeredWindows();
