/*
 * Builds toolbox pages as child windows, puts each into a new group as its window task, and finds
 * them again through the task's window handle instead of keeping a list. A page reports a click to
 * OnClickTool, which posts the command and clears the other pages. ScrollChild takes the pixels
 * cut off a page and passes them on, and the page turns them into hidden rows.
 */
#include "ui/controls/ToolBoxEx.h"

#include "platform/afx/AfxWin.h"
#include "ui/docking/BaseControlBar.h"
#include "ui/foundation/VisualManager.h"
#include "ui/frames/Task.h"
#include "ui/frames/TasksGroup.h"

IMPLEMENT_DYNCREATE(CQXVPToolBoxEx, CQXVPTasksPane)

BEGIN_MESSAGE_MAP(CQXVPToolBoxEx, CQXVPTasksPane)
ON_WM_CREATE()
ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {
// The ids of the pages' windows count up from here, one per page.
constexpr UINT kFirstPageId = 0xE000;
} // namespace

CQXVPToolBoxEx::CQXVPToolBoxEx() {
    // The pages lie edge to edge under captions of their own kind.
    m_nVertMargin = 0;
    m_nHorzMargin = 0;
    m_nGroupVertOffset = 0;
    m_nGroupCaptionHorzOffset = 0;
    m_nGroupCaptionVertOffset = 0;
    m_bOffsetCustomControls = FALSE;
    m_bAnimationEnabled = TRUE;
}

int CQXVPToolBoxEx::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CQXVPTasksPane::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The pages scroll with the scroll bar, which shows where the pane is.
    m_bUseScrollButtons = FALSE;
    return 0;
}

void CQXVPToolBoxEx::OnSize(UINT nType, int cx, int cy) {
    CQXVPTasksPane::OnSize(nType, cx, cy);
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
}

CQXVPToolBoxPage* CQXVPToolBoxEx::AddToolsPage(const CString& strName, const std::vector<CString>& tools) {
    auto* pPage = new CQXVPToolBoxPage;
    // The group is added further down, so the count is still that of the pages before: the first
    // page gets 0xE000, the next 0xE001.
    if (!pPage->Create(strName, this, kFirstPageId + static_cast<UINT>(GetGroupCount()))) {
        delete pPage;
        return nullptr;
    }
    // The tools must be in place before the task is added, because GetFullHeight counts them.
    for (const CString& strTool : tools)
        pPage->AddButton(strTool);
    pPage->SetOwnerToolBox(this);
    const int nGroup = AddGroup(0, strName);
    // The page's window goes with the pane's, as its child, and the page deletes itself then.
    AddWindowTask(nGroup, pPage->GetSafeHwnd(), pPage->GetFullHeight());
    return pPage;
}

CQXVPToolBoxPage* CQXVPToolBoxEx::GetPage(int nPage) const {
    const CQXVPTasksGroup* pGroup = GetGroup(nPage);
    if (pGroup == nullptr || pGroup->Tasks().empty())
        return nullptr;
    const CQXVPTask* pTask = pGroup->Tasks().front();
    // FromHandlePermanent knows only windows with a lasting C++ object, and the cast turns null or
    // another kind of window into null.
    return dynamic_cast<CQXVPToolBoxPage*>(CWnd::FromHandlePermanent(pTask->m_hwndTask));
}

int CQXVPToolBoxEx::GetPageNumber(const CQXVPToolBoxPage* pPage) const {
    for (int i = 0; i < GetPageCount(); ++i)
        if (pPage != nullptr && GetPage(i) == pPage)
            return i;
    return -1;
}

void CQXVPToolBoxEx::OnClickTool(int nPage, int) {
    // The command is posted, not sent, so the owner handles it after the loop below has cleared
    // the other pages. SetSelected doesn't report back, so the loop can't lead here again.
    PostToolCommand(*this);
    for (int i = 0; i < GetPageCount(); ++i)
        if (CQXVPToolBoxPage* pPage = GetPage(i); pPage != nullptr && i != nPage)
            pPage->SetSelected(-1);
}

int CQXVPToolBoxEx::GetDockMode() const {
    return CQXVPBaseControlBar::GetDockMode();
}

void CQXVPToolBoxEx::OnFillBackground(CDC* pDC, CRect rectFill) {
    VisualManagerInstance()->OnFillBarBackground(pDC, this, rectFill, rectFill);
}

void CQXVPToolBoxEx::ScrollChild(HWND hwndChild, int nCutOff) {
    if (auto* pPage = dynamic_cast<CQXVPToolBoxPage*>(CWnd::FromHandlePermanent(hwndChild)))
        pPage->SetScrollOffset(nCutOff);
}
