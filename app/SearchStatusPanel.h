#pragma once
// CSearchStatusPanel: a docking pane that lists one row per search thread, "Thread 1", "Thread 2"
// and so on in the order the threads first report, each with the last action its thread reported.
// A thread reports by sending WM_COPYDATA to the pane: the record's dwData is the thread's id and
// its bytes are the action text in UTF-16. The text is read only up to the record's byte count
// (or an earlier terminator), so a sender need not terminate it; a record without bytes behind a
// length, or with a length no action text reaches, is refused with FALSE.
//
// The program keeps one pane for the whole run (TheSearchStatusPanel); nothing makes its window
// yet, since no search thread reports. User-interface thread only; other threads reach it through
// SendMessage.

#include "platform/user/WinUser.h"
#include "ui/controls/ListCtrl.h"
#include "ui/docking/DockingControlBar.h"

#include <string>

class CSearchStatusPanel : public CQXVPDockingControlBar {
    DECLARE_DYNAMIC(CSearchStatusPanel)
public:
    // The list of the threads' rows.
    class CSearchStatusListCtrl : public CQXVPListCtrl {};

    static constexpr UINT kListId = 1;
    static constexpr int kThreadColumn = 0;
    static constexpr int kActionColumn = 1;
    static constexpr int kThreadColumnWidth = 100;
    static constexpr int kActionColumnWidth = 700;
    // The longest report taken: a path of the longest kind the system names, and words around it.
    static constexpr DWORD kMaxReportBytes = 65536;

    CSearchStatusPanel();
    ~CSearchStatusPanel() override;

    CSearchStatusListCtrl& GetList() { return m_wndList; }

    // Where the list lies in the pane's client area: all of it less one pixel on every side.
    static CRect ListRect(const CRect& rectClient);
    // The action text a report carries; false when the record is refused.
    static bool ReadReport(const COPYDATASTRUCT* pReport, std::wstring& strAction);

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSize(UINT nType, int cx, int cy);
    void OnPaint();
    void OnSetFocus(CWnd* pOldWnd);
    LRESULT OnCopyData(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // The row of the thread, appended with the next number when the thread has none; -1 when the
    // list takes no row.
    int RowOfThread(ULONG_PTR nThreadId);

    CSearchStatusListCtrl m_wndList;
};

// The program's one status pane, made on first use.
CSearchStatusPanel& TheSearchStatusPanel();
