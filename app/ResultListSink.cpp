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

void CResultListSink::AddItems(std::span<CFoundItem> items) {
    m_list.AddItems(items);
}

void CResultListSink::ClearResults() {
    m_list.ClearResults();
}

void CResultListSink::ShowListing(std::span<const CFoundItem> rows) {
    m_list.ShowListing(rows);
}

bool CResultListSink::HoldsResults() {
    return m_list.HoldsResults();
}

CQXVPStatusBar* CResultListSink::StatusBar() const {
    CFrameWnd* pFrame = m_list.GetSafeHwnd() != nullptr ? m_list.GetParentFrame() : nullptr;
    return pFrame != nullptr ? DYNAMIC_DOWNCAST(CQXVPStatusBar, pFrame->GetMessageBar()) : nullptr;
}

void CResultListSink::SetStatusText(const CString& text) {
    // The message pane is the one of id 0, which the bar's window text reads.
    if (CQXVPStatusBar* pStatusBar = StatusBar())
        ShowPaneText(*pStatusBar, pStatusBar->CommandToIndex(0), text);
}

void CResultListSink::SetItemCountText(const CString& text) {
    if (CQXVPStatusBar* pStatusBar = StatusBar())
        ShowPaneText(*pStatusBar, kCountPane, text);
}

void CResultListSink::ShowPaneText(CQXVPStatusBar& bar, int nIndex, const CString& text) {
    const QXVP_STATUSPANE* pPane = bar.GetPane(nIndex);
    if (pPane == nullptr || pPane->strText == text)
        return;
    // The count changes with every row and the message with every batch: painted at once, the
    // count cost more than the row itself. The pane is painted with the bar's next paint instead,
    // as soon as the thread has no message waiting, so the user sees it follow the rows as fast
    // as the screen shows them.
    bar.SetPaneText(nIndex, text, FALSE);
    // A pane without borders draws its text from one row above its place.
    CRect area = pPane->rect;
    area.top -= 1;
    if (!AwaitsPaint(bar.m_hWnd, area))
        ::InvalidateRect(bar.m_hWnd, area, FALSE);
}

bool CResultListSink::AwaitsPaint(HWND hWnd, const CRect& rect) {
    // Marking it again would wake every thread that waits for messages, once a row.
    if (m_rgnUpdate.GetSafeHandle() == nullptr &&
        (!m_rgnUpdate.CreateRectRgn(0, 0, 0, 0) || !m_rgnOutside.CreateRectRgn(0, 0, 0, 0)))
        return false;
    if (::GetUpdateRgn(hWnd, m_rgnUpdate, FALSE) == NULLREGION)
        return false;
    m_rgnOutside.SetRectRgn(rect);
    return m_rgnOutside.CombineRgn(&m_rgnOutside, &m_rgnUpdate, RGN_DIFF) == NULLREGION;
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
