#include "ui/docking/DockBarRow.h"

IMPLEMENT_DYNAMIC(CQXVPDockBarRow, CObject)

CQXVPDockBarRow::CQXVPDockBarRow(CQXVPDockBar* pParentDockBar, int nOffset, int nHeight)
    : m_nHeight(nHeight), m_nOffset(nOffset), m_pParentDockBar(pParentDockBar) {}

void CQXVPDockBarRow::GetWindowRect(CRect& rect) const {
    rect.SetRectEmpty();
}

int CQXVPDockBarRow::GetVisibleCount() const {
    return 0;
}

CSize CQXVPDockBarRow::CalcFixedLayout(BOOL, BOOL) {
    return CSize(0, 0);
}

void CQXVPDockBarRow::DockControlBar(CQXVPControlBar*, int, LPCRECT, BOOL) {}

void CQXVPDockBarRow::PlaceControlBar(CQXVPControlBar*, int) {}

void CQXVPDockBarRow::RemoveControlBar(CQXVPControlBar*) {}

int CQXVPDockBarRow::ChangeHeight(int nDelta) {
    m_nHeight += nDelta;
    return nDelta;
}

void CQXVPDockBarRow::MoveBy(int nDelta) {
    m_nOffset += nDelta;
}

void CQXVPDockBarRow::ExpandStretchedBars(CQXVPControlBar*) {}

void CQXVPDockBarRow::RepositionBars(CRect&, int, BOOL, int) {}

void CQXVPDockBarRow::UpdateVisibleState(BOOL) {}

void CQXVPDockBarRow::ShowRow(BOOL bShow, BOOL) {
    m_bVisible = bShow;
}

BOOL CQXVPDockBarRow::ReplaceControlBar(CQXVPControlBar*, CQXVPControlBar*) {
    return FALSE;
}

BOOL CQXVPDockBarRow::ShowControlBar(CQXVPControlBar*, BOOL, BOOL) {
    return FALSE;
}

int CQXVPDockBarRow::GetAvailableLength(BOOL) const {
    return 0;
}

BOOL CQXVPDockBarRow::IsExclusive() const {
    return FALSE;
}

void CQXVPDockBarRow::AddControlBar(CQXVPControlBar*) {}

void CQXVPDockBarRow::MoveControlBar(CQXVPControlBar*, int, int, BOOL, HDWP) {}

void CQXVPDockBarRow::KeepBarInside(CQXVPControlBar*, const CRect&) {}

void CQXVPDockBarRow::DistributeFreeLength() {}

void CQXVPDockBarRow::RefitBars() {}

void CQXVPDockBarRow::SyncBarRects(BOOL, CQXVPControlBar*) {}

void CQXVPDockBarRow::RedrawBars() {}

void CQXVPDockBarRow::GetRowScreenRect(CRect& rect) const {
    rect.SetRectEmpty();
}

void CQXVPDockBarRow::GetRowClientRect(CRect& rect) const {
    rect.SetRectEmpty();
}

void CQXVPDockBarRow::ScreenToDockBar(CRect&) const {}

int CQXVPDockBarRow::CalcMaxBarExtent(BOOL) const {
    return 0;
}

CQXVPControlBar* CQXVPDockBarRow::GetFirstVisibleBar(BOOL) const {
    return nullptr;
}

int CQXVPDockBarRow::GetLastBarEnd() const {
    return 0;
}

BOOL CQXVPDockBarRow::CalcSpaceBeside(CQXVPControlBar*, BOOL, int& nSpace) const {
    nSpace = 0;
    return FALSE;
}

void CQXVPDockBarRow::MoveBarToOffset(CQXVPControlBar*, int) {}

BOOL CQXVPDockBarRow::GetBarRectInRow(CQXVPControlBar*, CRect& rect) const {
    rect.SetRectEmpty();
    return FALSE;
}

BOOL CQXVPDockBarRow::IsHorizontal() const {
    return (m_dwAlignment & (0x2000 | 0x8000)) != 0;
}
