/*
 * Builds a frame with four docked panes, each filled by a control, for tests to drag about. Make
 * creates the frame, then the panes with their controls, and only then docks the panes and lays
 * the frame out. Each control is created after its pane, because it is the pane's child. From then
 * on three panes resize their control through their own size message, while the plain window is
 * left to its wrapper.
 */
#include "tests/docking/PaneTestFrame.h"

#include "platform/afx/AfxWin.h"
#include "platform/afx/PaintDC.h"
#include "platform/controls/CommCtrl.h"
#include "platform/controls/TreeViewTypes.h"
#include "ui/docking/DockBar.h"

namespace dockingtest {

// ---- CTestPane ----

BEGIN_MESSAGE_MAP(CTestPane, CQXVPDockingControlBar)
ON_WM_SIZE()
END_MESSAGE_MAP()

BOOL CTestPane::CreateIn(CFrameWnd* pFrame, UINT nID, LPCWSTR lpszCaption, CSize sizeDefault) {
    if (!CreateWithSize(lpszCaption, pFrame, sizeDefault, TRUE, nID,
                        WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT | CBRS_FLOAT_MULTI))
        return FALSE;
    EnableDocking(CBRS_ALIGN_ANY);
    return TRUE;
}

// The pane already has its size by now, so the control is fitted at once rather than at the next
// size message. Only the pointer is kept: the control must outlive its use here.
void CTestPane::SetContent(CWnd* pContent) {
    m_pContent = pContent;
    FitContent();
}

void CTestPane::OnSize(UINT nType, int cx, int cy) {
    CQXVPDockingControlBar::OnSize(nType, cx, cy);
    FitContent();
}

void CTestPane::FitContent() {
    // Size messages can arrive before SetContent has named a control, or when the control has no
    // window.
    if (m_pContent == nullptr || m_pContent->GetSafeHwnd() == nullptr)
        return;
    CRect rect;
    GetClientRect(rect);
    m_pContent->SetWindowPos(nullptr, 0, 0, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---- CPlainWnd ----

BEGIN_MESSAGE_MAP(CPlainWnd, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CPlainWnd::CreateIn(CWnd* pParent, UINT nID) {
    // The window class has no background brush, so the colour comes from OnPaint alone. The 10 by
    // 10 size is provisional.
    return CreateEx(0, AfxRegisterWndClass(0), L"plain", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), pParent,
                    nID);
}

void CPlainWnd::OnPaint() {
    CPaintDC dc(this);
    CRect rect;
    GetClientRect(rect);
    dc.FillSolidRect(rect, m_color);
}

// ---- CPaneTestFrame ----

CPaneTestFrame* CPaneTestFrame::Make(CSize sizeClient) {
    auto* pFrame = uitest::MakeFrame<CPaneTestFrame>(uitest::FrameRectForClient(sizeClient),
                                                     &CPaneTestFrame::CreateDocking, CBRS_ALIGN_ANY);
    if (pFrame == nullptr)
        return nullptr;
    // A pane or control that fails takes the whole frame down, so a caller gets either a complete
    // frame or null.
    if (!pFrame->CreatePanes()) {
        pFrame->DestroyWindow();
        return nullptr;
    }
    pFrame->DockPanes();
    pFrame->RecalcLayout();
    return pFrame;
}

// The index must be 0 to 3 and equals the pane's id less kTreeID: 2 gives the edit pane, id 403.
CQXVPDockingControlBar* CPaneTestFrame::Pane(int index) {
    CQXVPDockingControlBar* panes[] = {&m_paneTree, &m_paneList, &m_paneEdit, &m_panePlain};
    return panes[index];
}

BOOL CPaneTestFrame::CreatePanes() {
    if (!m_paneTree.CreateIn(this, kTreeID, L"Folders", CSize(200, 300)) ||
        !m_paneList.CreateIn(this, kListID, L"Results", CSize(400, 150)) ||
        !m_paneEdit.CreateIn(this, kEditID, L"Notes", CSize(180, 300)) ||
        !m_panePlain.CreateWithSize(L"Preview", this, CSize(300, 120), TRUE, kPlainID,
                                    WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT | CBRS_FLOAT_MULTI))
        return FALSE;

    const CRect rectSmall(0, 0, 10, 10);
    // Each control can have the id 1, since each has a different parent.
    if (!m_wndTree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT, rectSmall,
                          &m_paneTree, 1))
        return FALSE;
    const HTREEITEM hRoot = m_wndTree.InsertItem(L"/");
    for (LPCWSTR name : {L"home", L"srv", L"usr"})
        m_wndTree.InsertItem(name, hRoot);
    // Expanded only after the three folders are in, as an item without children has nothing to
    // expand.
    m_wndTree.Expand(hRoot, TVE_EXPAND);
    m_paneTree.SetContent(&m_wndTree);

    if (!m_wndList.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, rectSmall, &m_paneList, 1))
        return FALSE;
    m_wndList.InsertColumn(0, L"Name", LVCFMT_LEFT, 160);
    m_wndList.InsertColumn(1, L"Folder", LVCFMT_LEFT, 200);
    for (int i = 0; i < 4; ++i) {
        CString strName;
        strName.Format(L"song-%d.mp3", i + 1);
        m_wndList.InsertItem(i, strName);
        m_wndList.SetItemText(i, 1, L"/home/music");
    }
    m_paneList.SetContent(&m_wndList);

    if (!m_wndEdit.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE, rectSmall, &m_paneEdit, 1))
        return FALSE;
    m_wndEdit.SetWindowText(L"Notes on the search");
    m_paneEdit.SetContent(&m_wndEdit);

    if (!m_wndPlain.CreateIn(&m_panePlain, 1))
        return FALSE;
    return m_panePlain.SetWrappedWnd(&m_wndPlain);
}

void CPaneTestFrame::DockPanes() {
    // All four panes were created with the left alignment; the dock bar id given here decides the
    // real side.
    m_dockManager.DockControlBar(&m_paneTree, AFX_IDW_DOCKBAR_LEFT);
    m_dockManager.DockControlBar(&m_paneList, AFX_IDW_DOCKBAR_BOTTOM);
    m_dockManager.DockControlBar(&m_paneEdit, AFX_IDW_DOCKBAR_RIGHT);
    m_dockManager.DockControlBar(&m_panePlain, AFX_IDW_DOCKBAR_TOP);
}

} // namespace dockingtest
