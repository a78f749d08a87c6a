/*
 * Wraps an outlook window as a docking bar: OnCreate makes the window and stores it as the tab
 * window, and the docking questions are then answered from its page areas. Two settings decide
 * most answers: whether the bar can float, and the 2003 mode. Until OnCreate has succeeded there
 * is no tab window, so the methods that use it check for null. The table of custom page ids is
 * shared by all outlook bars; a page's slot is marked when the page is made and released in
 * OnDestroy.
 */
#include "ui/frames/OutlookBar.h"

#include "platform/afx/PaintDC.h"
#include "ui/foundation/SerialSchemas.h"
#include "ui/foundation/VisualManager.h"
#include "ui/frames/OutlookBarDockingPane.h"
#include "ui/frames/OutlookWnd.h"
#include "ui/toolbars/MemDC.h"
#include "ui/toolbars/OutlookBarPane.h"

IMPLEMENT_SERIAL(CQXVPOutlookBar, CQXVPBaseTabbedBar, QXVSerialSchemaOf("CQXVPOutlookBar"))

BEGIN_MESSAGE_MAP(CQXVPOutlookBar, CQXVPBaseTabbedBar)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {
constexpr UINT kOutlookWndId = 101;
constexpr DWORD kOutlookTabbedStyle = 0x40;
} // namespace

CQXVPOutlookBar::CQXVPOutlookBar() = default;

// Defined here, where the pane class is complete, because destroying the list of owned pages needs
// the full type.
CQXVPOutlookBar::~CQXVPOutlookBar() = default;

void CQXVPOutlookBar::OnDestroy() {
    // The pages still have their ids here: their windows go after the bar's.
    for (const auto& pPage : m_lstCustomPages) {
        // The subtraction is unsigned, so an id below the first one wraps to a huge slot and fails
        // the size test: 0xF003 gives slot 3, while 0 gives 0xFFFF1000 and is ignored.
        const UINT uiSlot = static_cast<UINT>(pPage->GetDlgCtrlID()) - kFirstCustomPageId;
        if (uiSlot < CustomPageIds().size())
            CustomPageIds()[uiSlot] = false;
    }
    CQXVPBaseTabbedBar::OnDestroy();
}

// One table serves the whole process, built on first use, so two bars cannot hand out the same
// custom page id.
std::vector<bool>& CQXVPOutlookBar::CustomPageIds() {
    static std::vector<bool> ids(kMaxCustomPages, false);
    return ids;
}

BOOL CQXVPOutlookBar::Create(LPCTSTR lpszCaption, CWnd* pParentWnd, const RECT& rect, UINT nID, DWORD dwStyle,
                             DWORD dwControlBarStyle, CCreateContext* pContext) {
    if (!CQXVPDockingControlBar::CreateEx(0, lpszCaption, pParentWnd, rect, TRUE, nID, dwStyle,
                                          kOutlookTabbedStyle, dwControlBarStyle, pContext))
        return FALSE;
    // Docking is enabled only after the window exists, and only for a bar with the resize style.
    if ((dwControlBarStyle & QXVP_CBRS_RESIZE) != 0)
        EnableDocking(CBRS_ALIGN_ANY);
    return TRUE;
}

int CQXVPOutlookBar::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CQXVPDockingControlBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    auto pWnd = std::make_unique<CQXVPOutlookWnd>();
    // Returning -1 makes the creation of the bar fail; the unique_ptr frees the outlook window's
    // object.
    if (!pWnd->Create(CRect(0, 0, lpCreateStruct->cx, lpCreateStruct->cy), this, kOutlookWndId))
        return -1;
    // Applies a mode chosen before the bar had a window, when SetMode2003 could only remember it.
    pWnd->SetMode2003(m_bMode2003);
    // Pages are bars that live on when they leave the bar.
    pWnd->m_bAutoDestroyWindow = FALSE;
    pWnd->m_bEnableWrapping = CanFloat();
    // A plain window added as a page is wrapped in this pane class, which in turn forms outlook
    // bars when tabbed.
    pWnd->SetDockingBarWrapperRTC(RUNTIME_CLASS(CQXVPOutlookBarDockingPane));
    // Stored last, so GetOutlookWnd gives null until the window is fully set up.
    m_pTabWnd = std::move(pWnd);
    return 0;
}

CQXVPOutlookWnd* CQXVPOutlookBar::GetOutlookWnd() const {
    // The cast holds because OnCreate stores a CQXVPOutlookWnd here; without a window the result
    // is null.
    return static_cast<CQXVPOutlookWnd*>(m_pTabWnd.get());
}

void CQXVPOutlookBar::SetMode2003(BOOL bMode2003) {
    m_bMode2003 = bMode2003;
    if (CQXVPOutlookWnd* pWnd = GetOutlookWnd()) {
        pWnd->SetMode2003(bMode2003);
        pWnd->RecalcLayout();
    }
}

void CQXVPOutlookBar::OnPaint() {
    CPaintDC dcPaint(this);
    // Declared after the paint DC, the buffer is destroyed first, while that DC is still open.
    CQXVPMemDC buffer(dcPaint, this);
    CRect rectClient;
    GetClientRect(rectClient);
    VisualManagerInstance()->OnFillBarBackground(&buffer.GetDC(), this, rectClient, rectClient);
}

BOOL CQXVPOutlookBar::CanAcceptBar(const CQXVPBaseControlBar* pBar) const {
    // The 2003 mode refuses every bar, before the question of floating is even asked.
    if (m_bMode2003 || pBar == nullptr)
        return FALSE;
    if (CanFloat())
        return CQXVPBaseTabbedBar::CanAcceptBar(pBar);
    // A bar that cannot float takes only outlook panes, their wrappers and whole outlook bars, or
    // classes derived from these.
    return pBar->IsKindOf(RUNTIME_CLASS(CQXVPOutlookBarDockingPane)) ||
           pBar->IsKindOf(RUNTIME_CLASS(CQXVPOutlookBarPane)) ||
           pBar->IsKindOf(RUNTIME_CLASS(CQXVPOutlookBar));
}

void CQXVPOutlookBar::GetTabArea(CRect& rectTabAreaTop, CRect& rectTabAreaBottom) const {
    if (!CanFloat()) {
        // A bar that cannot float takes every drop over its whole client area as a new page.
        GetClientRect(rectTabAreaTop);
        // The area is handed out in screen coordinates, so the client rectangle is converted.
        ClientToScreen(rectTabAreaTop);
        rectTabAreaBottom.SetRectEmpty();
        return;
    }
    if (m_pTabWnd != nullptr) {
        m_pTabWnd->GetTabArea(rectTabAreaTop, rectTabAreaBottom);
        return;
    }
    rectTabAreaTop.SetRectEmpty();
    rectTabAreaBottom.SetRectEmpty();
}

int CQXVPOutlookBar::HitTest(CPoint point, int nSensitivity) {
    if (m_pTabWnd == nullptr)
        return QXVP_DOCK_NONE;
    // With no visible page there is no button to aim at, so the bar itself counts as the tab
    // target, as its caption does.
    if (m_pTabWnd->GetTabsNum() == 0 || m_pTabWnd->GetVisibleTabsNum() == 0 ||
        HitTestCaptionButtons(point, TRUE) == HTCAPTION)
        return QXVP_DOCK_TAB;
    CRect rectTop;
    CRect rectBottom;
    m_pTabWnd->GetTabArea(rectTop, rectBottom);
    // The page areas grow by the sensitivity on each side: with 10, an area from y 100 to 125 is
    // hit from 90 up to, but not including, 135.
    rectTop.InflateRect(nSensitivity, nSensitivity);
    rectBottom.InflateRect(nSensitivity, nSensitivity);
    if (rectTop.PtInRect(point) || rectBottom.PtInRect(point))
        return QXVP_DOCK_TAB;
    const int nHit = CQXVPBaseTabbedBar::HitTest(point, nSensitivity);
    // A bar that cannot float offers no docking beside it; other answers of the base pass
    // unchanged.
    return nHit == QXVP_DOCK_BESIDE && !CanFloat() ? QXVP_DOCK_NONE : nHit;
}
