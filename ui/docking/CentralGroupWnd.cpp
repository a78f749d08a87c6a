/*
 * Paints the central group through a memory bitmap and keeps the two brushes made from the docking
 * colours. The drawing itself belongs to the group, which is handed either the memory context or
 * the paint context.
 */
#include "ui/docking/CentralGroupWnd.h"

#include "platform/afx/PaintDC.h"
#include "ui/docking/SDCentralGroup.h"
#include "ui/docking/SmartDockingParams.h"
#include "ui/foundation/VisualManager.h"

BEGIN_MESSAGE_MAP(CQXVPCentralGroupWnd, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

void CQXVPCentralGroupWnd::UpdateBrushes() {
    const CQXVPSmartDockingParams& params = SmartDockingParamsInstance();
    COLORREF clrFill = 0;
    COLORREF clrFrame = 0;
    VisualManagerInstance()->GetSmartDockingMarkerColors(clrFill, clrFrame);
    if (params.m_clrBaseBackground != CQXVPSmartDockingParams::kAutomatic)
        clrFill = params.m_clrBaseBackground;
    if (params.m_clrBaseBorder != CQXVPSmartDockingParams::kAutomatic)
        clrFrame = params.m_clrBaseBorder;
    // A brush object holds one handle, so the old brush is deleted before the new one is created.
    m_brFill.DeleteObject();
    m_brFill.CreateSolidBrush(clrFill);
    m_brFrame.DeleteObject();
    m_brFrame.CreateSolidBrush(clrFrame);
}

void CQXVPCentralGroupWnd::OnPaint() {
    CPaintDC dc(this);
    CRect rectClient;
    GetClientRect(rectClient);
    // Drawn off the screen first, so the arms never flicker over the diamond.
    CDC dcMem;
    CBitmap bmpMem;
    if (!dcMem.CreateCompatibleDC(&dc) ||
        !bmpMem.CreateCompatibleBitmap(&dc, rectClient.Width(), rectClient.Height())) {
        // Falls back to drawing straight on the window, at the cost of flicker.
        m_group.Draw(dc);
        return;
    }
    CBitmap* pOld = dcMem.SelectObject(&bmpMem);
    m_group.Draw(dcMem);
    dc.BitBlt(0, 0, rectClient.Width(), rectClient.Height(), &dcMem, 0, 0, SRCCOPY);
    // The bitmap must leave the context before it is destroyed, since a selected bitmap cannot be
    // deleted.
    dcMem.SelectObject(pOld);
}
