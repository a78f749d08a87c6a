/*
 * Measures and paints the frame around a toolbar's client area. CalcNcSize reserves room for the
 * borders and the gripper, and that room fixes the client rectangle which GetGripperRect and
 * DrawNcArea later read back from the window. DrawNcArea clips to what lies outside the client
 * area, then has the visual manager draw border, background and gripper in that order. Bar style
 * and right-to-left layout decide which side holds the gripper, so the methods must agree on them.
 */
#include "ui/toolbars/ControlBarImpl.h"

#include "platform/afx/BarStyles.h"
#include "platform/afx/WindowDC.h"
#include "platform/gdi/Rgn.h"
#include "ui/docking/ControlBar.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/VisualManager.h"

namespace {

// The room a docked gripper takes beside the client area.
constexpr int kGripperRoom = 7;

BOOL HasDockedGripper(DWORD dwBarStyle) {
    return (dwBarStyle & (CBRS_GRIPPER | CBRS_FLOATING)) == CBRS_GRIPPER;
}

} // namespace

BOOL CQXVPControlBarImpl::IsRightToLeft() const {
    return (m_pBar->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
}

// CalcInsideRect yields an offset for each edge, added as it stands, so right and bottom must be
// negative to shrink the window. Right to left, offsets of (9, 2, -2, -2) become (2, 2, -9, -2):
// the 7 pixels of gripper room change sides while the total stays the same.
void CQXVPControlBarImpl::CalcNcSize(RECT& rect) const {
    CRect rectInside;
    m_pBar->CalcInsideRect(rectInside, m_pBar->IsHorizontal());
    // Right to left, the gripper room goes to the right-hand side.
    if (m_pBar->IsHorizontal() && IsRightToLeft() && HasDockedGripper(m_pBar->GetBarStyle()))
        rectInside.OffsetRect(-kGripperRoom, 0);
    rect.left += rectInside.left;
    rect.top += rectInside.top;
    rect.right += rectInside.right;
    rect.bottom += rectInside.bottom;
}

void CQXVPControlBarImpl::GetGripperRect(CRect& rectGripper, BOOL bClientCoord) const {
    if (m_pBar->GetParentDockBar() == nullptr) {
        rectGripper.SetRectEmpty();
        return;
    }
    // Both rectangles are in screen coordinates here; the strip is what the window has beyond the
    // client edge on the gripper's side.
    m_pBar->GetWindowRect(rectGripper);
    CRect rectClient;
    m_pBar->GetClientRect(rectClient);
    m_pBar->ClientToScreen(rectClient);
    if ((m_pBar->GetBarStyle() & CBRS_ORIENT_HORZ) == 0)
        rectGripper.bottom = std::min<LONG>(rectGripper.bottom, rectClient.top - 1);
    else if (!IsRightToLeft())
        rectGripper.right = std::min<LONG>(rectGripper.right, rectClient.left - 1);
    else
        rectGripper.left = rectClient.right - 1;
    if (bClientCoord)
        m_pBar->ScreenToClient(rectGripper);
    else
        rectGripper.OffsetRect(-rectGripper.left, -rectGripper.top);
}

void CQXVPControlBarImpl::DrawNcArea() {
    CWindowDC dc(m_pBar);
    CRect rectWindow;
    m_pBar->GetWindowRect(rectWindow);
    CRect rectClient;
    m_pBar->GetClientRect(rectClient);
    m_pBar->ClientToScreen(rectClient);
    rectClient.OffsetRect(-rectWindow.left, -rectWindow.top);
    CRect rectDraw(rectWindow);
    rectDraw.OffsetRect(-rectWindow.left, -rectWindow.top);

    // What may be painted: the update region of the message (in window coordinates) less the client.
    CRgn rgnClip;
    rgnClip.CreateRectRgnIndirect(rectDraw);
    const MSG* pMsg = CWnd::GetCurrentMessage();
    const HRGN hrgnUpdate =
        pMsg != nullptr && pMsg->message == WM_NCPAINT ? reinterpret_cast<HRGN>(pMsg->wParam) : nullptr;
    // A WM_NCPAINT wParam of 1 means the whole window needs painting and is no region handle, so
    // the clip stays at the full window.
    if (hrgnUpdate != nullptr && hrgnUpdate != reinterpret_cast<HRGN>(1)) {
        CRgn rgnUpdate;
        rgnUpdate.CreateRectRgn(0, 0, 0, 0);
        // Work on a copy, since the region handle belongs to the message and is moved below.
        rgnUpdate.CopyRgn(CRgn::FromHandle(hrgnUpdate));
        if (!IsRightToLeft()) {
            rgnUpdate.OffsetRgn(-rectWindow.left, -rectWindow.top);
        } else {
            CRect rectBox;
            // Only the bounding box is mirrored, measured from the window's right edge: in a
            // window from 100 to 300, a box from 120 to 150 becomes 150 to 180.
            rgnUpdate.GetRgnBox(rectBox);
            const CRect rectMirrored(rectWindow.right - rectBox.right, rectBox.top - rectWindow.top,
                                     rectWindow.right - rectBox.left, rectBox.bottom - rectWindow.top);
            rgnUpdate.SetRectRgn(rectMirrored);
        }
        rgnClip.CombineRgn(&rgnClip, &rgnUpdate, RGN_AND);
    }
    CRgn rgnNoClient;
    rgnNoClient.CreateRectRgnIndirect(rectClient);
    rgnClip.CombineRgn(&rgnClip, &rgnNoClient, RGN_DIFF);
    dc.SelectClipRgn(&rgnClip);

    CQXVPVisualManager* pLook = VisualManagerInstance();
    pLook->OnDrawBarBorder(&dc, m_pBar, rectDraw);
    dc.IntersectClipRect(rectDraw);
    pLook->OnFillBarBackground(&dc, m_pBar, rectDraw, CRect(), TRUE);
    const DWORD dwBarStyle = m_pBar->GetBarStyle();
    if (HasDockedGripper(dwBarStyle)) {
        CRect rectGripper;
        GetGripperRect(rectGripper, FALSE);
        pLook->OnDrawBarGripper(&dc, rectGripper, (dwBarStyle & CBRS_ORIENT_HORZ) != 0, m_pBar);
    }
    dc.SelectClipRgn(nullptr);
}

BOOL CQXVPControlBarImpl::DrawParentBackground(CDC* pDC) {
    return GlobalDataInstance().DrawParentBackground(m_pBar, pDC, nullptr);
}
