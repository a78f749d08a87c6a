/*
 * Joins five arms and a diamond into one popup window. Create builds the arms, derives the diamond
 * and the window's size from their regions, then shapes the window by a colour key or, without
 * layered windows, by a region. After that AdjustPos moves the window and switches the centre,
 * ShowMarker hides or shows single arms, and Draw paints what is left. Each entry point that
 * touches the window checks its handle first, so calls before Create or after Destroy do nothing.
 */
#include "ui/docking/SDCentralGroup.h"

#include "platform/afx/AfxWin.h"
#include "platform/user/WindowApi.h"
#include "ui/docking/SmartDockingMath.h"
#include "ui/docking/SmartDockingParams.h"
#include "ui/foundation/GlobalData.h"

IMPLEMENT_DYNCREATE(CQXVPSDCentralGroup, CObject)

CQXVPSDCentralGroup::CQXVPSDCentralGroup() : m_wnd(*this) {}

CQXVPSDCentralGroup::~CQXVPSDCentralGroup() {
    Destroy();
}

void CQXVPSDCentralGroup::Create(CWnd* pParent) {
    if (m_bCreated)
        return;
    const CQXVPSmartDockingParams& params = SmartDockingParamsInstance();
    CRgn rgnUnion;
    rgnUnion.CreateRectRgn(0, 0, 0, 0);
    for (int i = 0; i < kArms; ++i) {
        m_arms[i].Create(docking::kArmFirst + i, this);
        if (m_arms[i].GetRegion().GetSafeHandle() != nullptr)
            rgnUnion.CombineRgn(&rgnUnion, &m_arms[i].GetRegion(), RGN_OR);
    }
    CRect rectBounds;
    rgnUnion.GetRgnBox(rectBounds);
    // The diamond is measured from the box around the arms alone, so all five have to be created
    // before it.
    const std::array<POINT, 4> diamond = docking::DiamondPoints(rectBounds, params.m_nCentralGroupOffset);
    // A failed window creation below leaves m_bCreated FALSE and the diamond in place; a repeated
    // Create has to delete it before making a new one.
    m_rgnDiamond.DeleteObject();
    m_rgnDiamond.CreatePolygonRgn(diamond.data(), static_cast<int>(diamond.size()), ALTERNATE);
    rgnUnion.CombineRgn(&rgnUnion, &m_rgnDiamond, RGN_OR);
    // Measured again, since the diamond may reach beyond the arms and the window must hold both.
    rgnUnion.GetRgnBox(rectBounds);

    m_wnd.UpdateBrushes();
    static const CString strClass = AfxRegisterWndClass(CS_SAVEBITS | CS_OWNDC);
    if (!m_wnd.CreateEx(WS_EX_TOPMOST, strClass, L"", WS_POPUP, rectBounds, pParent, 0))
        return;
    m_bLayered = SmartDockingLayeredWindows();
    if (m_bLayered) {
        m_wnd.ModifyStyleEx(0, WS_EX_LAYERED);
        // Pixels in the transparent colour vanish; Draw fills the whole client area with it first.
        GlobalDataInstance().SetLayeredAttrib(m_wnd.GetSafeHwnd(), params.m_clrTransparent, 0, LWA_COLORKEY);
    } else {
        // The window owns the region it is given.
        ::SetWindowRgn(m_wnd.GetSafeHwnd(), static_cast<HRGN>(rgnUnion.Detach()), FALSE);
    }
    m_bCreated = TRUE;
}

void CQXVPSDCentralGroup::Destroy() {
    if (!m_bCreated)
        return;
    for (CQXVPSDCentralGroupMarker& arm : m_arms)
        arm.DestroyImages();
    if (m_wnd.GetSafeHwnd() != nullptr)
        m_wnd.DestroyWindow();
    m_rgnDiamond.DeleteObject();
    m_bCreated = FALSE;
}

void CQXVPSDCentralGroup::Show(BOOL bShow) {
    if (m_wnd.GetSafeHwnd() != nullptr)
        m_wnd.ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
}

BOOL CQXVPSDCentralGroup::AdjustPos(const CRect& rect, int nCentre) {
    if (m_wnd.GetSafeHwnd() == nullptr)
        return FALSE;
    if (nCentre == 0 || nCentre == 1) {
        const BOOL bEnabled = nCentre == 1;
        if (bEnabled != m_bCentreEnabled) {
            m_bCentreEnabled = bEnabled;
            ::RedrawWindow(m_wnd.GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        }
    }
    // The result tells only of a move: switching the centre with the position unchanged still
    // gives FALSE.
    CRect rectWnd;
    m_wnd.GetWindowRect(rectWnd);
    const CPoint pt = docking::CentredPos(rect, rectWnd.Size());
    if (pt == rectWnd.TopLeft())
        return FALSE;
    ::SetWindowPos(m_wnd.GetSafeHwnd(), HWND_TOPMOST, pt.x, pt.y, -1, -1, SWP_NOSIZE | SWP_NOACTIVATE);
    return TRUE;
}

CQXVPSDCentralGroupMarker* CQXVPSDCentralGroup::GetMarker(int nCode) {
    if (nCode < docking::kArmFirst || nCode > docking::kArmCentre)
        return nullptr;
    // Code 4 is index 0 and code 8, the centre, is index 4.
    return &m_arms[nCode - docking::kArmFirst];
}

// With bRedraw FALSE only the flag changes, so several arms can be switched before a single
// repaint.
void CQXVPSDCentralGroup::ShowMarker(int nCode, BOOL bVisible, BOOL bRedraw) {
    CQXVPSDCentralGroupMarker* pArm = GetMarker(nCode);
    if (pArm == nullptr || pArm->IsVisible() == bVisible)
        return;
    pArm->SetVisible(bVisible);
    if (bRedraw && m_wnd.GetSafeHwnd() != nullptr)
        ::RedrawWindow(m_wnd.GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CQXVPSDCentralGroup::Draw(CDC& dc) {
    CRect rectClient;
    m_wnd.GetClientRect(rectClient);
    dc.FillSolidRect(rectClient, SmartDockingParamsInstance().m_clrTransparent);
    dc.FillRgn(&m_rgnDiamond, &m_wnd.GetFillBrush());
    dc.FrameRgn(&m_rgnDiamond, &m_wnd.GetFrameBrush(), 1, 1);
    // The centre is the last arm, so stopping at index 3 leaves it out.
    const int nArms = m_bCentreEnabled ? kArms : kArms - 1;
    for (int i = 0; i < nArms; ++i) {
        if (m_arms[i].IsVisible())
            m_arms[i].Draw(dc);
    }
}
