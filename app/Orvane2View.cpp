#include "app/Orvane2View.h"

#include "app/BatchingResultSink.h"
#include "app/Orvane2Doc.h"
#include "app/Resource.h"
#include "engine/Orvane.h"
#include "engine/Search.h"
#include "platform/afx/DDX.h"
#include "platform/controls/CommCtrl.h"
#include "platform/shell/OpenerFailure.h"
#include "platform/user/Keyboard.h"
#include "platform/user/ScrollBar.h"
#include "ui/frames/Workspace.h"

IMPLEMENT_DYNCREATE(COrvane2View, CFormView)

namespace {
const UINT kOpenerFailed = platform::shell::OpenerFailedMessage();
} // namespace

// clang-format off
BEGIN_MESSAGE_MAP(COrvane2View, CFormView)
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_WM_CONTEXTMENU()
    ON_NOTIFY(NM_DBLCLK, IDC_RESULT_LIST, &COrvane2View::OnListDblClk)
    ON_NOTIFY(LVN_INSERTITEM, IDC_RESULT_LIST, &COrvane2View::OnListItemInserted)
    ON_NOTIFY(LVN_DELETEITEM, IDC_RESULT_LIST, &COrvane2View::OnListItemDeleted)
    ON_NOTIFY(LVN_DELETEALLITEMS, IDC_RESULT_LIST, &COrvane2View::OnListAllItemsDeleted)
    ON_NOTIFY(LVN_ENDLABELEDITW, IDC_RESULT_LIST, &COrvane2View::OnListEndLabelEdit)
    ON_COMMAND(ID_OPEN_RUN, &COrvane2View::OnOpenRun)
    ON_COMMAND(ID_PROPERTIES, &COrvane2View::OnProperties)
    ON_COMMAND(ID_OPEN_CONTAINING_FOLDER, &COrvane2View::OnOpenContainingFolder)
    ON_REGISTERED_MESSAGE(kOpenerFailed, &COrvane2View::OnOpenerFailed)
END_MESSAGE_MAP()
// clang-format on

COrvane2View::COrvane2View() : CFormView(IDD_RESULT_FORM), m_resultSink(m_wndList) {}

COrvane2View::~COrvane2View() = default;

COrvane2Doc* COrvane2View::GetDocument() const {
    return static_cast<COrvane2Doc*>(m_pDocument);
}

CRect COrvane2View::ListRect(int cx, int cy) {
    return CRect(-2, -2, cx + 2, cy + 2);
}

CString COrvane2View::CountText(int nRows) {
    CString text;
    text.Format(L"%d items", nRows);
    return text;
}

void COrvane2View::DoDataExchange(CDataExchange* pDX) {
    CFormView::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_RESULT_LIST, m_wndList);
}

void COrvane2View::OnInitialUpdate() {
    CFormView::OnInitialUpdate();
    COrvane2Doc* pDoc = GetDocument();
    pDoc->SetResultView(this);
    // A new document in the same frame updates the view again; the list is set up once.
    if (!m_pEngineSink) {
        m_wndList.InitColumns();
        // The sink's hidden window belongs to this thread, which the engine's calls are carried to.
        m_pEngineSink = std::make_unique<CBatchingResultSink>(m_resultSink);
    }
    COrvane::SetListCtrl(m_pEngineSink.get());
    CRect client;
    GetClientRect(client);
    OnSize(SIZE_RESTORED, client.Width(), client.Height());
}

void COrvane2View::OnSize(UINT nType, int cx, int cy) {
    CFormView::OnSize(nType, cx, cy);
    ::ShowScrollBar(m_hWnd, SB_BOTH, FALSE);
    if (m_wndList.GetSafeHwnd() != nullptr)
        m_wndList.MoveWindow(ListRect(cx, cy), TRUE);
}

void COrvane2View::OnDestroy() {
    // The engine must not hand rows to a list that is going: a search still running stops first.
    if (m_pEngineSink && COrvane::pResultList == m_pEngineSink.get()) {
        if (engine::Searching())
            StopSearch(TRUE);
        COrvane::SetListCtrl(nullptr);
    }
    m_pEngineSink.reset();
    CFormView::OnDestroy();
}

void COrvane2View::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) {
    const HWND hFocus = ::GetFocus();
    const CWnd* pTop = GetTopLevelParent();
    if (bActivate && pActivateView == pDeactiveView && hFocus != nullptr && pTop != nullptr &&
        ::IsChild(pTop->m_hWnd, hFocus))
        return;
    CFormView::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

BOOL COrvane2View::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN && pMsg->hwnd == m_wndList.GetSafeHwnd() &&
        ::GetKeyState(VK_CONTROL) >= 0 && ::GetKeyState(VK_MENU) >= 0 && ::GetKeyState(VK_SHIFT) >= 0) {
        OnOpenRun();
        return TRUE;
    }
    return CFormView::PreTranslateMessage(pMsg);
}

void COrvane2View::OnContextMenu(CWnd*, CPoint point) {
    // From the keyboard (Shift+F10, the Menu key) the menu opens at the focused row, where a right
    // click on it would open it, else at the list's corner.
    if (point == CPoint(-1, -1)) {
        int nRow = m_wndList.GetNextItem(-1, LVNI_FOCUSED);
        if (nRow < 0)
            nRow = m_wndList.GetNextItem(-1, LVNI_SELECTED);
        CRect rect;
        if (nRow >= 0 && m_wndList.EnsureVisible(nRow, FALSE) &&
            m_wndList.GetItemRect(nRow, rect, LVIR_LABEL))
            point = CPoint(rect.left, rect.CenterPoint().y);
        else
            point = CPoint(0, 0);
        m_wndList.ClientToScreen(&point);
    }
    if (CQXVPWorkspace* pWorkspace = CQXVPWorkspace::GetInstance())
        pWorkspace->ShowPopupMenu(IDR_RESULT_POPUP, point, this);
}

void COrvane2View::OnListItemInserted(NMHDR*, LRESULT* pResult) {
    m_resultSink.SetItemCountText(CountText(m_wndList.GetItemCount()));
    *pResult = 0;
}

void COrvane2View::OnListAllItemsDeleted(NMHDR*, LRESULT* pResult) {
    // Told once for the whole list: a count written for every row of a large result, as each went,
    // kept the user waiting seconds at the start of the next search.
    m_resultSink.SetItemCountText(CountText(0));
    *pResult = TRUE;
}

void COrvane2View::OnListItemDeleted(NMHDR*, LRESULT* pResult) {
    // The row being deleted is still counted.
    m_resultSink.SetItemCountText(CountText(m_wndList.GetItemCount() - 1));
    *pResult = 0;
}
