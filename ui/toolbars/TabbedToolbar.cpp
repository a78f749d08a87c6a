#include "ui/toolbars/TabbedToolbar.h"

#include "platform/afx/AfxWin.h"
#include "platform/afx/FrameWnd.h"
#include "ui/docking/DockingWindowClass.h"
#include "ui/docking/TabWnd.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/SerialSchemas.h"
#include "ui/toolbars/ToolbarTabWnd.h"

#include <algorithm>

namespace {

constexpr UINT kTabWndId = 101;
// The tab window's tab style and its strip along the top.
constexpr int kToolbarTabStyle = 0;
constexpr int kTabsOnTop = 1;
// The side borders and side alignments a tabbed toolbar never has.
constexpr DWORD kSideBits = CBRS_BORDER_LEFT | CBRS_BORDER_RIGHT | CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT;

} // namespace

IMPLEMENT_SERIAL(CQXVPTabbedToolbar, CQXVPToolBar, QXVSerialSchemaOf("CQXVPTabbedToolbar"))

BEGIN_MESSAGE_MAP(CQXVPTabbedToolbar, CQXVPToolBar)
ON_WM_CREATE()
ON_WM_NCDESTROY()
END_MESSAGE_MAP()

CQXVPTabbedToolbar::CQXVPTabbedToolbar() {
    m_cxLeftBorder = m_cxRightBorder = 0;
    m_cyTopBorder = m_cyBottomBorder = 0;
}

CQXVPTabbedToolbar::~CQXVPTabbedToolbar() = default;

BOOL CQXVPTabbedToolbar::CreateEx(CWnd* pParentWnd, DWORD dwStyle, UINT nID, DWORD dwControlBarStyle) {
    if ((dwControlBarStyle & QXVP_CBRS_FLOAT) != 0)
        dwStyle |= CBRS_GRIPPER;
    dwStyle &= ~kSideBits;
    const CString strClassName = RegisterDockingWindowClass(L"QXVToolBar");
    return CQXVPControlBar::CreateEx(0, strClassName, dwStyle, CRect(), pParentWnd, nID, dwControlBarStyle);
}

int CQXVPTabbedToolbar::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    // The toolbar's own creation work (tooltips, its buttons' needs) has nothing to do here: the
    // toolbars on the tabs do their own.
    if (CQXVPBaseToolBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    auto pTabWnd = std::make_unique<CQXVPToolbarTabWnd>();
    if (!pTabWnd->Create(kToolbarTabStyle, CRect(0, 0, lpCreateStruct->cx, lpCreateStruct->cy), this,
                         kTabWndId, kTabsOnTop, FALSE))
        return -1;
    pTabWnd->m_bAutoDestroyWindow = FALSE;
    pTabWnd->HideSingleTab(FALSE);
    pTabWnd->m_bEnableWrapping = FALSE;
    pTabWnd->m_bEnableTabSwap = FALSE;
    m_pTabWnd = std::move(pTabWnd);
    Settings().lstAllToolbars.AddTail(this);
    return 0;
}

void CQXVPTabbedToolbar::OnNcDestroy() {
    CQXVPToolBar::OnNcDestroy();
    m_pTabWnd.reset();
}

BOOL CQXVPTabbedToolbar::AddTab(CQXVPControlBar* pNewBar, BOOL bVisible, BOOL bSetActive, BOOL bDetachable) {
    if (m_pTabWnd == nullptr || pNewBar == nullptr)
        return FALSE;
    ::SetParent(pNewBar->GetSafeHwnd(), m_pTabWnd->GetSafeHwnd());
    pNewBar->SetOwner(GlobalDataInstance().GetTopLevelFrame(this));
    pNewBar->SetBarStyle(pNewBar->GetBarStyle() & ~CBRS_GRIPPER);
    CString strLabel;
    pNewBar->GetWindowText(strLabel);
    m_pTabWnd->AddTab(pNewBar, strLabel, static_cast<UINT>(-1), bDetachable);
    const int iTab = m_pTabWnd->GetTabsNum() - 1;
    if (bSetActive)
        m_pTabWnd->SetActiveTab(iTab);
    m_pTabWnd->ShowTab(iTab, bVisible, TRUE);
    AdjustLayout();
    return TRUE;
}

void CQXVPTabbedToolbar::AdjustLayout() {
    if (m_pTabWnd == nullptr || m_pTabWnd->GetSafeHwnd() == nullptr) {
        CQXVPToolBar::AdjustLayout();
        return;
    }
    CSize sizeMax;
    m_pTabWnd->GetMaxWindowSize(sizeMax);
    const int nBorder = m_pTabWnd->GetTabBorderSize();
    CSize sizeTabWnd(sizeMax.cx + 2 * nBorder, sizeMax.cy + m_pTabWnd->GetTabsHeight() + 2 * nBorder + 2);
    // The tab window may keep a frame around its pages beyond its border; the second pass grows it by
    // what the page area still lacks, so the largest toolbar is never cut.
    for (int nPass = 0; nPass < 2; ++nPass) {
        m_pTabWnd->SetWindowPos(nullptr, 0, 0, sizeTabWnd.cx, sizeTabWnd.cy,
                                SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        m_pTabWnd->RecalcLayout();
        CRect rectPages;
        m_pTabWnd->GetWndArea(rectPages);
        const CSize sizeLacking(std::max<LONG>(0, sizeMax.cx - rectPages.Width()),
                                std::max<LONG>(0, sizeMax.cy - rectPages.Height()));
        if (sizeLacking == CSize(0, 0))
            break;
        sizeTabWnd += sizeLacking;
    }
    // The bar takes the tab window's extent in its dock row or floating frame.
    RecalcLayout();
    CQXVPToolBar::AdjustLayout();
    if (CWnd* pParent = GetParent())
        pParent->UpdateWindow();
}

CSize CQXVPTabbedToolbar::CalcFixedLayout(BOOL, BOOL) {
    CRect rectTabWnd;
    if (m_pTabWnd != nullptr && m_pTabWnd->GetSafeHwnd() != nullptr)
        m_pTabWnd->GetWindowRect(rectTabWnd);
    CRect rectInside;
    CalcInsideRect(rectInside, TRUE);
    return CSize(rectTabWnd.Width() - rectInside.Width(), rectTabWnd.Height() - rectInside.Height());
}
