#include "ui/docking/DragFrameImpl.h"

#include "platform/afx/AfxWin.h"
#include "ui/foundation/GlobalData.h"

CQXVPDragFrameImpl::CQXVPDragFrameImpl() : m_nOldThickness(GlobalDataInstance().dragThicknessFloat) {
    m_rectDrag.SetRectEmpty();
    m_rectExpectedDocked.SetRectEmpty();
}

CQXVPDragFrameImpl::~CQXVPDragFrameImpl() = default;

void CQXVPDragFrameImpl::Init(CWnd* pDraggedWnd) {
    m_pDraggedWnd = pDraggedWnd;
}

void CQXVPDragFrameImpl::Reset() {
    m_ptHot = CPoint(-1, -1);
    m_rectDrag.SetRectEmpty();
    m_rectExpectedDocked.SetRectEmpty();
    m_pOldTargetBar = nullptr;
    m_pTabbedTarget = nullptr;
    m_bDockToTab = FALSE;
    m_bDragStarted = FALSE;
    m_nInsertedTabID = -1;
}

void CQXVPDragFrameImpl::MoveDragFrame(BOOL) {}

void CQXVPDragFrameImpl::EndDrawDragFrame(BOOL) {}

void CQXVPDragFrameImpl::DrawFrame(LPCRECT, LPCRECT, BOOL, int, int) {}

void CQXVPDragFrameImpl::DrawTabOutline(CWnd*, BOOL) {}

void CQXVPDragFrameImpl::ShowTabPreview(CWnd*) {}

void CQXVPDragFrameImpl::InsertPlaceholderTab(CQXVPBaseTabbedBar*, BOOL) {}

void CQXVPDragFrameImpl::RemovePlaceholderTab(CWnd*) {}
