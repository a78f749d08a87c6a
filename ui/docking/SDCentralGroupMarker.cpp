/*
 * Gives an arm its image, its offset in the group and a hit region cut from the image's shape. The
 * arm paints through the group: Highlight has the group's whole window redrawn, and that window's
 * painting comes back to Draw.
 */
#include "ui/docking/SDCentralGroupMarker.h"

#include "platform/user/WindowApi.h"
#include "ui/docking/SDCentralGroup.h"
#include "ui/docking/SmartDockingMath.h"
#include "ui/docking/SmartDockingParams.h"

void CQXVPSDCentralGroupMarker::Create(int nCode, CQXVPSDCentralGroup* pGroup) {
    m_nCode = nCode;
    m_pGroup = pGroup;
    const CQXVPSmartDockingParams& params = SmartDockingParamsInstance();
    InitImages(params);
    const CSize sizeImage = m_Image.GetImageSize();
    const CPoint ptOffset = docking::CentralArmOffset(nCode, params.m_sizeTotal, sizeImage);
    m_nOffsetX = ptOffset.x;
    m_nOffsetY = ptOffset.y;
    m_Rgn.DeleteObject();
    // Without a bitmap the arm has no region, and IsPtIn is FALSE everywhere.
    if (m_Image.GetImageWell() == nullptr)
        return;
    m_Rgn.Attach(CQXVPToolBarImages::CreateRegionFromImage(m_Image.GetImageWell(), params.m_clrTransparent));
    // The region is made at the image's own origin; shifted by the offset, it matches the place
    // where Draw puts the image.
    m_Rgn.OffsetRgn(ptOffset);
    m_nWidth = sizeImage.cx;
    m_nHeight = sizeImage.cy;
}

// Deletes the hit region, so no point hits the arm until Create runs again.
void CQXVPSDCentralGroupMarker::DestroyImages() {
    m_Rgn.DeleteObject();
}

void CQXVPSDCentralGroupMarker::Highlight(BOOL bHighlight) {
    if (m_bHighlighted == bHighlight)
        return;
    m_bHighlighted = bHighlight;
    if (m_pGroup != nullptr && m_pGroup->GetWindow().GetSafeHwnd() != nullptr)
        ::RedrawWindow(m_pGroup->GetWindow().GetSafeHwnd(), nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

BOOL CQXVPSDCentralGroupMarker::IsPtIn(CPoint ptScreen) const {
    if (!m_bVisible || m_pGroup == nullptr || m_Rgn.GetSafeHandle() == nullptr)
        return FALSE;
    const CWnd& wnd = m_pGroup->GetWindow();
    if (wnd.GetSafeHwnd() == nullptr || !wnd.IsWindowVisible())
        return FALSE;
    CPoint pt = ptScreen;
    // The region is in the group window's client coordinates.
    wnd.ScreenToClient(&pt);
    return m_Rgn.PtInRegion(pt);
}

void CQXVPSDCentralGroupMarker::Draw(CDC& dc) {
    CQXVPDrawState ds;
    if (!m_Image.PrepareDrawImage(ds, CSize(0, 0), TRUE))
        return;
    m_Image.DrawImage(&dc, m_nOffsetX, m_nOffsetY, 0, FALSE, FALSE, FALSE, FALSE, !m_bHighlighted);
    m_Image.EndDrawImage(ds);
}
