/*
 * Gives a docking marker its picture, its window and its hit test. Create loads the image first,
 * derives the region and size from it, and then makes the window; if no image loads, no window is
 * made, and showing, placing and hit testing then do nothing. Highlight only swaps the full bitmap
 * with the faded one. Whether layered windows are available is settled in Create and decides both
 * how the window is shaped and which region IsPtIn consults.
 */
#include "ui/docking/SmartDockingMarker.h"

#include "platform/afx/AfxWin.h"
#include "platform/user/WindowApi.h"
#include "ui/docking/SmartDockingMath.h"
#include "ui/docking/SmartDockingParams.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/LocalResource.h"
#include "ui/foundation/VisualManager.h"

IMPLEMENT_DYNCREATE(CQXVPSmartDockingMarker, CObject)

namespace {

// The blue the built-in marker bitmaps are drawn in; it becomes the look's highlight colour.
constexpr COLORREF kBuiltInTone = 0xF17B3D;

} // namespace

BOOL SmartDockingLayeredWindows() {
    return GlobalDataInstance().pfnSetLayeredWindowAttributes != nullptr;
}

CQXVPSmartDockingMarker::~CQXVPSmartDockingMarker() {
    Destroy();
}

void CQXVPSmartDockingMarker::InitImages(const CQXVPSmartDockingParams& params) {
    m_Image.Clear();
    // An arm shares the picture of the side marker for the same side: codes 1 and 5 both give
    // index 1. A code outside the known range leaves the image empty.
    const int nIndex = docking::MarkerImageIndex(m_nCode);
    if (nIndex < 0)
        return;
    const BOOL bCustom = params.m_uiMarkerBmpResID[nIndex] != 0;
    const UINT uiResID =
        bCustom ? params.m_uiMarkerBmpResID[nIndex] : CQXVPSmartDockingParams::BuiltInBitmap(nIndex);
    {
        // The inner braces end localResource's life straight after the load, so it covers nothing
        // else.
        CQXVPLocalResource localResource;
        m_Image.SetFadePercentage(-1);
        m_Image.SetMapToSysColors(FALSE);
        m_Image.SetAlwaysFade(TRUE);
        if (!m_Image.Load(uiResID))
            return;
    }
    m_Image.SetSingleImage();
    m_Image.SetTransparentColor(params.m_clrTransparent);

    // Re-colouring needs both a source and a target tone. Built-in bitmaps always have a source
    // and take the look's highlight colour when no target is set; custom ones keep their own
    // colours unless both tones are given.
    COLORREF clrFrom = CQXVPSmartDockingParams::kAutomatic;
    COLORREF clrTo = params.m_clrToneDest;
    if (!bCustom) {
        clrFrom = kBuiltInTone;
        if (clrTo == CQXVPSmartDockingParams::kAutomatic)
            clrTo = VisualManagerInstance()->GetSmartDockingHighlightColor();
    } else {
        clrFrom = params.m_clrToneSrc;
    }
    if (clrFrom != CQXVPSmartDockingParams::kAutomatic && clrTo != CQXVPSmartDockingParams::kAutomatic) {
        m_Image.AdjustColorsHLS(clrFrom, clrTo);
        // Re-colouring drops the faded copy; the marker needs it for its normal, unlit state.
        m_Image.UpdateFadedImage();
    }

    // During Create there is no window yet and this is skipped; a later call passes the reloaded
    // picture to the existing window.
    if (m_wndBmp.GetSafeHwnd() != nullptr) {
        m_wndBmp.SetBitmap(ShownBitmap(m_bHighlighted), TRUE);
        GlobalDataInstance().SetLayeredAttrib(m_wndBmp.GetSafeHwnd(), params.m_clrTransparent, 0,
                                              LWA_COLORKEY);
    }
}

HBITMAP CQXVPSmartDockingMarker::ShownBitmap(BOOL bHighlighted) const {
    HBITMAP hFaded = m_Image.GetFadedImage();
    return bHighlighted || hFaded == nullptr ? m_Image.GetImageWell() : hFaded;
}

void CQXVPSmartDockingMarker::Create(int nCode, CWnd* pParent) {
    m_nCode = nCode;
    const CQXVPSmartDockingParams& params = SmartDockingParamsInstance();
    InitImages(params);
    if (m_Image.GetImageWell() == nullptr)
        return;
    // Any earlier region is freed first, so calling Create again does not leak it when the new
    // handle is attached.
    m_Rgn.DeleteObject();
    m_Rgn.Attach(CQXVPToolBarImages::CreateRegionFromImage(m_Image.GetImageWell(), params.m_clrTransparent));
    CRect rectBox;
    // The marker's size is the bounding box of its non-transparent part, not the full bitmap;
    // AdjustPos uses it for placing.
    m_Rgn.GetRgnBox(rectBox);
    m_nWidth = rectBox.Width();
    m_nHeight = rectBox.Height();

    m_bLayered = SmartDockingLayeredWindows();
    HRGN hWindowRgn = nullptr;
    if (!m_bLayered) {
        // The window takes the region it is given; the marker keeps its own for hit tests.
        hWindowRgn = ::CreateRectRgn(0, 0, 0, 0);
        ::CombineRgn(hWindowRgn, m_Rgn, nullptr, RGN_COPY);
    }
    if (!m_wndBmp.Create(rectBox, ShownBitmap(FALSE), hWindowRgn, 0, 0, pParent)) {
        // The window was not made, so the region copy still belongs to this method and must be
        // freed here.
        if (hWindowRgn != nullptr)
            ::DeleteObject(hWindowRgn);
        return;
    }
    if (m_bLayered) {
        // The layered style must be in place before the colour key is set, since the system
        // rejects layered attributes on a window without it. The 0 passed as alpha has no effect
        // because only LWA_COLORKEY is given.
        m_wndBmp.ModifyStyleEx(0, WS_EX_LAYERED);
        GlobalDataInstance().SetLayeredAttrib(m_wndBmp.GetSafeHwnd(), params.m_clrTransparent, 0,
                                              LWA_COLORKEY);
    }
    m_wndBmp.ModifyStyleEx(0, WS_EX_TOPMOST);
}

void CQXVPSmartDockingMarker::Destroy() {
    if (m_wndBmp.GetSafeHwnd() != nullptr)
        m_wndBmp.DestroyWindow();
}

void CQXVPSmartDockingMarker::Show(BOOL bShow) {
    // Showing without activation keeps the focus where it is during the drag.
    if (m_wndBmp.GetSafeHwnd() != nullptr)
        m_wndBmp.ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
}

void CQXVPSmartDockingMarker::AdjustPos(const CRect& rectSite) {
    // Only codes 0 to 3 are placed against the site's edges; for an arm this does nothing.
    if (m_nCode < docking::kSideMarkerFirst || m_nCode > docking::kSideMarkerLast ||
        m_wndBmp.GetSafeHwnd() == nullptr)
        return;
    const CPoint pt = docking::SideMarkerPos(m_nCode, rectSite, CSize(m_nWidth, m_nHeight));
    ::SetWindowPos(m_wndBmp.GetSafeHwnd(), HWND_TOPMOST, pt.x, pt.y, -1, -1, SWP_NOSIZE | SWP_NOACTIVATE);
}

void CQXVPSmartDockingMarker::Highlight(BOOL bHighlight) {
    // The manager calls this for its markers on every mouse move, so an unchanged state returns
    // before the bitmap is set again.
    if (m_bHighlighted == bHighlight)
        return;
    m_bHighlighted = bHighlight;
    m_wndBmp.SetBitmap(ShownBitmap(bHighlight), FALSE);
}

BOOL CQXVPSmartDockingMarker::IsPtIn(CPoint ptScreen) const {
    // A hidden marker cannot be hit, so a side that is not allowed never lights up.
    if (m_wndBmp.GetSafeHwnd() == nullptr || !m_wndBmp.IsWindowVisible())
        return FALSE;
    CPoint pt = ptScreen;
    m_wndBmp.ScreenToClient(&pt);
    if (m_bLayered)
        return m_Rgn.GetSafeHandle() != nullptr && m_Rgn.PtInRegion(pt);
    CRgn rgnWindow;
    // GetWindowRgn copies into a region that must already exist, hence the empty one made first.
    // If the window has no region the call returns ERROR and the point counts as a miss.
    rgnWindow.CreateRectRgn(0, 0, 0, 0);
    return ::GetWindowRgn(m_wndBmp.GetSafeHwnd(), rgnWindow) != ERROR && rgnWindow.PtInRegion(pt);
}
