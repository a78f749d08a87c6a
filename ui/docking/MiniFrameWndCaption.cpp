#include "ui/docking/CaptionButton.h"
#include "ui/docking/MiniFrameWnd.h"

BOOL CQXVPMiniFrameWnd::IsCursorInFrame() const {
    return FALSE;
}
BOOL CQXVPMiniFrameWnd::CanRollUp() const {
    return FALSE;
}
void CQXVPMiniFrameWnd::SetCaptionButtons(DWORD dwButtons) {
    m_dwCaptionButtons = dwButtons;
}
void CQXVPMiniFrameWnd::CalcBorderSize(CRect& rectBorderSize) const {
    rectBorderSize.SetRectEmpty();
}
void CQXVPMiniFrameWnd::GetCaptionRect(CRect& rectCaption) const {
    rectCaption.SetRectEmpty();
}
UINT CQXVPMiniFrameWnd::HitTest(CPoint, BOOL) {
    return HTNOWHERE;
}
void CQXVPMiniFrameWnd::StartRollUp() {}
void CQXVPMiniFrameWnd::StopRollUp() {}
void CQXVPMiniFrameWnd::OnDrawBorder(CDC*) {}
void CQXVPMiniFrameWnd::OnDrawCaptionButtons(CDC*) {}
void CQXVPMiniFrameWnd::OnCaptionButtonClick(UINT) {}
void CQXVPMiniFrameWnd::AddButton(UINT) {}
void CQXVPMiniFrameWnd::OnTrackCaptionButtons(CPoint) {}
void CQXVPMiniFrameWnd::StopCaptionButtonsTracking() {}
void CQXVPMiniFrameWnd::CheckRollUp() {}
CQXVPCaptionButton* CQXVPMiniFrameWnd::FindButton(UINT) const {
    return nullptr;
}
void CQXVPMiniFrameWnd::RemoveAllButtons() {
    while (!m_lstCaptionButtons.IsEmpty())
        delete static_cast<CQXVPCaptionButton*>(m_lstCaptionButtons.RemoveHead());
    m_dwCaptionButtons = 0;
}
void CQXVPMiniFrameWnd::ArrangeButtons() {}
void CQXVPMiniFrameWnd::UpdateTooltips() {}
void CQXVPMiniFrameWnd::UpdateTooltipRects() {}
CQXVPCaptionButton* CQXVPMiniFrameWnd::ButtonFromPoint(CPoint) const {
    return nullptr;
}
void CQXVPMiniFrameWnd::RedrawButton(const CQXVPCaptionButton*) {}
int CQXVPMiniFrameWnd::GetButtonsWidth() const {
    return 0;
}
void CQXVPMiniFrameWnd::StartRollUpTimer() {}
void CQXVPMiniFrameWnd::StopRollUpTimer() {}
void CQXVPMiniFrameWnd::DrawCaptionText(CDC*, const CRect&, COLORREF) {}

void CQXVPMiniFrameWnd::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp) {
    CWnd::OnNcCalcSize(bCalcValidRects, lpncsp);
}
void CQXVPMiniFrameWnd::OnNcPaint() {}
LRESULT CQXVPMiniFrameWnd::OnNcHitTest(CPoint point) {
    return CWnd::OnNcHitTest(point);
}
BOOL CQXVPMiniFrameWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}
void CQXVPMiniFrameWnd::OnNcMouseMove(UINT nHitTest, CPoint point) {
    CWnd::OnNcMouseMove(nHitTest, point);
}
void CQXVPMiniFrameWnd::OnSizing(UINT fwSide, LPRECT pRect) {
    CWnd::OnSizing(fwSide, pRect);
}
void CQXVPMiniFrameWnd::OnTimer(UINT_PTR nIDEvent) {
    CWnd::OnTimer(nIDEvent);
}
void CQXVPMiniFrameWnd::OnContextMenu(CWnd*, CPoint) {}
BOOL CQXVPMiniFrameWnd::OnNeedTipText(UINT, NMHDR*, LRESULT*) {
    return FALSE;
}
