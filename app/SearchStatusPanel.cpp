/*
 * Turns WM_COPYDATA reports into rows of a two-column list that fills a docking pane. ReadReport
 * first makes text of the message's bytes, then RowOfThread finds or appends the sender's row, and
 * the text goes into that row's action column. OnCreate makes the list; the size, paint, focus and
 * report handlers test for its window first, because they can be called before it exists.
 */
#include "app/SearchStatusPanel.h"

#include "platform/afx/PaintDC.h"
#include "platform/base/TextCodec.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CSearchStatusPanel, CQXVPDockingControlBar)

BEGIN_MESSAGE_MAP(CSearchStatusPanel, CQXVPDockingControlBar)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_SETFOCUS()
ON_MESSAGE(WM_COPYDATA, &CSearchStatusPanel::OnCopyData)
END_MESSAGE_MAP()

CSearchStatusPanel::CSearchStatusPanel() = default;

CSearchStatusPanel::~CSearchStatusPanel() = default;

CSearchStatusPanel& TheSearchStatusPanel() {
    static CSearchStatusPanel pane;
    return pane;
}

CRect CSearchStatusPanel::ListRect(const CRect& rectClient) {
    CRect rect = rectClient;
    rect.DeflateRect(1, 1);
    return rect;
}

bool CSearchStatusPanel::ReadReport(const COPYDATASTRUCT* pReport, std::wstring& strAction) {
    // The limit is tested before any buffer is allocated. A null pointer with a zero length passes
    // and yields an empty text.
    if (pReport == nullptr || pReport->cbData > kMaxReportBytes ||
        (pReport->lpData == nullptr && pReport->cbData != 0))
        return false;
    // The bytes need not be aligned for UTF-16 units, and an odd last byte is half a character.
    std::u16string units(pReport->cbData / sizeof(char16_t), u'\0');
    // Seven bytes make 7 / 2 = 3 units, so 6 bytes are copied. With no units the source pointer
    // may be null, so the copy is skipped.
    if (!units.empty())
        std::memcpy(units.data(), pReport->lpData, units.size() * sizeof(char16_t));
    const std::size_t end = units.find(u'\0');
    if (end != std::u16string::npos)
        units.resize(end);
    strAction = platform::text::Utf16ToWide(units);
    return true;
}

int CSearchStatusPanel::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CQXVPDockingControlBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!m_wndList.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(), this, kListId))
        return -1;
    m_wndList.SetExtendedStyle(m_wndList.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    m_wndList.InsertColumn(kThreadColumn, L"Thread", LVCFMT_LEFT, kThreadColumnWidth);
    m_wndList.InsertColumn(kActionColumn, L"Action", LVCFMT_LEFT, kActionColumnWidth);
    return 0;
}

void CSearchStatusPanel::OnSize(UINT nType, int cx, int cy) {
    CQXVPDockingControlBar::OnSize(nType, cx, cy);
    if (m_wndList.GetSafeHwnd() == nullptr)
        return;
    // A client area of 200 x 100 puts the list at (1, 1) with a size of 198 x 98.
    const CRect rect = ListRect(CRect(0, 0, cx, cy));
    m_wndList.SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                           SWP_NOZORDER | SWP_NOACTIVATE);
}

void CSearchStatusPanel::OnPaint() {
    // Constructed before the test for the list, since it is what validates the update region;
    // without it Windows would keep sending WM_PAINT.
    CPaintDC dc(this);
    if (m_wndList.GetSafeHwnd() == nullptr)
        return;
    CRect rect;
    m_wndList.GetWindowRect(rect);
    ScreenToClient(rect);
    // Growing the list's rectangle by one pixel reaches the margin ListRect leaves, so the frame
    // lies around the list and not beneath it.
    rect.InflateRect(1, 1);
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    dc.Draw3dRect(rect, shadow, shadow);
}

void CSearchStatusPanel::OnSetFocus(CWnd* pOldWnd) {
    CQXVPDockingControlBar::OnSetFocus(pOldWnd);
    if (m_wndList.GetSafeHwnd() != nullptr)
        ::SetFocus(m_wndList.m_hWnd);
}

LRESULT CSearchStatusPanel::OnCopyData(WPARAM, LPARAM lParam) {
    const auto* pReport = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    std::wstring strAction;
    if (m_wndList.GetSafeHwnd() == nullptr || !ReadReport(pReport, strAction))
        return FALSE;
    const int nRow = RowOfThread(pReport->dwData);
    return nRow >= 0 && m_wndList.SetItemText(nRow, kActionColumn, strAction.c_str()) ? TRUE : FALSE;
}

int CSearchStatusPanel::RowOfThread(ULONG_PTR nThreadId) {
    LVFINDINFO find{};
    // Matches the id stored as item data when the row was inserted, so the visible label plays no
    // part in the search.
    find.flags = LVFI_PARAM;
    find.lParam = static_cast<LPARAM>(nThreadId);
    const int nFound = m_wndList.FindItem(&find);
    if (nFound >= 0)
        return nFound;
    const int nCount = m_wndList.GetItemCount();
    CString strThread;
    // The count is taken before the insertion: the first thread gets row 0 and the label "Thread
    // 1".
    strThread.Format(L"Thread %d", nCount + 1);
    return m_wndList.InsertItem(LVIF_TEXT | LVIF_PARAM, nCount, strThread, 0, 0, 0,
                                static_cast<LPARAM>(nThreadId));
}
