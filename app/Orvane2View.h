#pragma once
// COrvane2View: the document's one view, a form whose only content is the result list, stretched
// over the whole client area with the list's own border pushed outside it. It hands the list to
// the engine, shows the result pop-up menu, opens, explores or shows the properties of the entry
// of the first selected row, renames an entry in place and keeps the item count in the status bar.
//
// The engine's rows reach the list through a batching sink that the view owns, so they arrive
// only on the user-interface thread, in order.
//
// Sources: Orvane2View.cpp (creation, layout, the engine's link, the count, the pop-up menu),
// Orvane2ViewEntry.cpp (what the row commands do with the entry behind a row).

#include "app/MyQXVPListCtrl.h"
#include "app/ResultListSink.h"
#include "platform/afx/FormView.h"

#include <memory>

class CBatchingResultSink;
class COrvane2Doc;
struct NMHDR;

class COrvane2View : public CFormView {
    DECLARE_DYNCREATE(COrvane2View)
public:
    COrvane2View();
    ~COrvane2View() override;

    COrvane2Doc* GetDocument() const;
    CMyQXVPListCtrl& GetResultList() { return m_wndList; }
    // What the engine is handed: the sink that carries its calls to this thread.
    CBatchingResultSink* GetEngineSink() const { return m_pEngineSink.get(); }

    // Where the list lies in a client area of the size given: its border, two pixels on each
    // side, falls outside.
    static CRect ListRect(int cx, int cy);
    // The status text for a list of nRows rows.
    static CString CountText(int nRows);
    // The full path of an entry from its Path and Name cells, joined by the separator of the
    // folder's kind, never doubled.
    static CString EntryPath(const CString& strFolder, const CString& strName);
    // The shell verb that shows the path: "explore" for a folder, and for a path whose
    // attributes cannot be read; "open" for anything else.
    static LPCWSTR ShellVerbFor(const CString& strPath);

    void OnInitialUpdate() override;
    // Activated as its window first shows, the view leaves the focus where the window put it (the
    // mask box, where a search begins); otherwise it takes it, as any view does.
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    // Enter on the list opens the selected row's entry, as a double click does; the form's dialog
    // keys would take it for a default button the form does not have.
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    void OnSize(UINT nType, int cx, int cy);
    void OnDestroy();
    void OnContextMenu(CWnd* pWnd, CPoint point);
    void OnListDblClk(NMHDR* pNMHDR, LRESULT* pResult);
    void OnListItemInserted(NMHDR* pNMHDR, LRESULT* pResult);
    void OnListItemDeleted(NMHDR* pNMHDR, LRESULT* pResult);
    void OnListAllItemsDeleted(NMHDR* pNMHDR, LRESULT* pResult);
    void OnListEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult);
    void OnOpenRun();
    void OnProperties();
    void OnOpenContainingFolder();
    // The desktop's opener started for a row's entry, then failed: the user hears it as a failure
    // to start it is heard.
    LRESULT OnOpenerFailed(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    // The first selected row, or -1.
    int SelectedRow() const;
    CString RowFolder(int nRow) const;
    CString RowPath(int nRow) const;
    // Explores a folder or opens anything else, through the shell.
    void ShowInShell(const CString& strPath);
    // Renames the row's entry to the name given; the row follows only when the rename happened.
    void RenameRow(int nRow, const CString& strNewName);

    CMyQXVPListCtrl m_wndList;
    CResultListSink m_resultSink;
    std::unique_ptr<CBatchingResultSink> m_pEngineSink;
};
