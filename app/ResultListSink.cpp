#include "app/ResultListSink.h"

#include "app/MainFrame.h"
#include "app/MyQXVPListCtrl.h"
#include "app/Options.h"
#include "app/OutFile.h"
#include "platform/afx/FrameWnd.h"
#include "platform/user/PaintApi.h"
#include "ui/frames/StatusBar.h"

void CResultListSink::AddItem(const CFoundItem& item) {
    m_list.AddItem(item);
}

void CResultListSink::ClearResults() {
    m_list.ClearResults();
}

CQXVPStatusBar* CResultListSink::StatusBar() const {
    CFrameWnd* pFrame = m_list.GetSafeHwnd() != nullptr ? m_list.GetParentFrame() : nullptr;
    return pFrame != nullptr ? DYNAMIC_DOWNCAST(CQXVPStatusBar, pFrame->GetMessageBar()) : nullptr;
}

void CResultListSink::SetStatusText(const CString& text) {
    // The bar's window text is its message pane.
    if (CQXVPStatusBar* pStatusBar = StatusBar())
        pStatusBar->SetWindowText(text);
}

void CResultListSink::SetItemCountText(const CString& text) {
    CQXVPStatusBar* pStatusBar = StatusBar();
    const QXVP_STATUSPANE* pPane = pStatusBar != nullptr ? pStatusBar->GetPane(kCountPane) : nullptr;
    if (pPane == nullptr || pPane->strText == text)
        return;
    // The count changes with every row: painted at once, it cost more than the row itself. It is
    // painted with the bar's next paint instead, as soon as the thread has no message waiting, so
    // the user sees it follow the rows as fast as the screen shows them.
    pStatusBar->SetPaneText(kCountPane, text, FALSE);
    if (!AwaitsPaint(pStatusBar->m_hWnd, pPane->rect))
        ::InvalidateRect(pStatusBar->m_hWnd, pPane->rect, FALSE);
}

bool CResultListSink::AwaitsPaint(HWND hWnd, const CRect& rect) {
    // Marking it again would wake every thread that waits for messages, once a row.
    if (m_rgnUpdate.GetSafeHandle() == nullptr && !m_rgnUpdate.CreateRectRgn(0, 0, 0, 0))
        return false;
    CRect pending;
    return ::GetUpdateRgn(hWnd, m_rgnUpdate, FALSE) == SIMPLEREGION &&
           m_rgnUpdate.GetRgnBox(pending) != ERROR && (pending & rect) == rect;
}

void CResultListSink::SetPercent(int percent) {
    CMainFrame::nPercent = percent;
}

void CResultListSink::SetSearchState(BOOL searching) {
    ::SetSearchState(searching);
}

void CResultListSink::ExportResults() {
    COutFile::Export(m_list, theOptions.strResultPath);
}
