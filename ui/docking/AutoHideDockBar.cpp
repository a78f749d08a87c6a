/*
 * Keeps auto-hide strips in the first row of a dock bar and takes them out again group by group.
 * Docking the first strip creates the row; each docking then arranges the strips from the start
 * offset. Restoring goes the other way: a strip's row supplies its group, and the panes of those
 * strips leave auto-hide one strip at a time. Emptied strips destroy themselves, so
 * m_lstControlBars can shrink while a restore is running.
 */
#include "ui/docking/AutoHideDockBar.h"

#include "platform/afx/AfxWin.h"
#include "platform/afx/PaintDC.h"
#include "ui/docking/AutoHideToolBar.h"
#include "ui/docking/DockBarRow.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/VisualManager.h"

IMPLEMENT_DYNCREATE(CQXVPAutoHideDockBar, CQXVPDockBar)

int CQXVPAutoHideDockBar::s_nExtraSpace = 2;

BEGIN_MESSAGE_MAP(CQXVPAutoHideDockBar, CQXVPDockBar)
ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CQXVPAutoHideDockBar::CanAcceptBar(const CQXVPBaseControlBar* pBar) const {
    return pBar != nullptr && pBar->IsKindOf(RUNTIME_CLASS(CQXVPAutoHideToolBar));
}

void CQXVPAutoHideDockBar::DockControlBar(CQXVPControlBar* pBar, int nDockMethod, LPCRECT lpRect) {
    auto* pStrip = DYNAMIC_DOWNCAST(CQXVPAutoHideToolBar, pBar);
    // A strip that is already in the list is left alone, so docking it again neither moves it nor
    // lists it twice.
    if (pStrip == nullptr || m_lstControlBars.Find(pStrip) != nullptr)
        return;
    const BOOL bHorz = IsHorizontal();
    const CSize sizeStrip = pStrip->CalcFixedLayout(FALSE, bHorz);
    // Thickness is measured across the bar: with the default extra space of 2, a strip 120 wide
    // and 22 high in a horizontal bar gives a row of 24.
    const int nThickness = s_nExtraSpace + (bHorz ? sizeStrip.cy : sizeStrip.cx);
    CQXVPDockBarRow* pRow = nullptr;
    if (m_lstDockBarRows.empty()) {
        pRow = AddRow(kNoRow, nThickness);
        if (pRow == nullptr)
            return;
        // The extra space lies against the frame's edge: before the strips on the left and at the
        // top, after them on the right and at the bottom.
        const DWORD dwAlign = GetCurrentAlignment();
        pRow->SetExtraSpace(s_nExtraSpace, (dwAlign & (CBRS_ALIGN_RIGHT | CBRS_ALIGN_BOTTOM)) != 0 ? 1 : 0);
    } else {
        pRow = m_lstDockBarRows.front().get();
    }
    // Docked bars live in their dock bar's window.
    if (pStrip->GetParent() != this)
        ::SetParent(pStrip->GetSafeHwnd(), m_hWnd);
    pStrip->SetParentDockBar(this);
    pRow->DockControlBar(pStrip, nDockMethod, lpRect, TRUE);
    pStrip->ShowWindow(SW_SHOW);
    m_lstControlBars.AddTail(pStrip);
    RecalcLayout();
    CRect rectClient;
    GetClientRect(&rectClient);
    OnClientSizeChanged(rectClient);
}

// The rectangle is ignored: positions follow from the start offset and the global margin and
// spacing, so callers may pass an empty one.
void CQXVPAutoHideDockBar::OnClientSizeChanged(CRect) {
    if (m_lstDockBarRows.empty())
        return;
    const QXVGlobalData& data = GlobalDataInstance();
    m_lstDockBarRows.front()->ArrangeInSequence(m_nOffsetStart + data.autoHideStripMargin,
                                                data.autoHideStripSpacing);
}

void CQXVPAutoHideDockBar::RestoreGroup(const CObList& lstGroup) {
    CQXVPDockingControlBar* pFirstPane = nullptr;
    for (POSITION pos = lstGroup.GetHeadPosition(); pos != nullptr;) {
        auto* pStrip = DYNAMIC_DOWNCAST(CQXVPAutoHideToolBar, lstGroup.GetNext(pos));
        if (pStrip == nullptr)
            continue;
        if (pFirstPane == nullptr) {
            // The pane is read before its strip is emptied, because the strip may be gone
            // afterwards. If it is null, the next strip takes the role of the first.
            pFirstPane = pStrip->GetFirstPane();
            pStrip->ShowAutoHideWindows(nullptr);
        } else {
            pStrip->ShowAutoHideWindows(pFirstPane);
        }
    }
}

void CQXVPAutoHideDockBar::UnSetAutoHideMode(CQXVPAutoHideToolBar* pAutoHideToolbar) {
    if (pAutoHideToolbar != nullptr) {
        CObList lstGroup;
        if (CQXVPDockBarRow* pRow = pAutoHideToolbar->GetDockBarRow())
            pRow->CollectGroup(pAutoHideToolbar, lstGroup);
        // A strip without a row, or one for which the row collects nothing, is restored alone.
        if (lstGroup.IsEmpty())
            lstGroup.AddTail(pAutoHideToolbar);
        RestoreGroup(lstGroup);
        return;
    }
    // Every group, each from the strip that starts it; restoring destroys strips, so the starts are
    // gathered first and each is looked for again before it is used.
    CObList lstStarts;
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;) {
        auto* pStrip = DYNAMIC_DOWNCAST(CQXVPAutoHideToolBar, m_lstControlBars.GetNext(pos));
        if (pStrip != nullptr && pStrip->GetFirstStateFlag())
            lstStarts.AddTail(pStrip);
    }
    for (POSITION pos = lstStarts.GetHeadPosition(); pos != nullptr;) {
        auto* pStrip = static_cast<CQXVPAutoHideToolBar*>(lstStarts.GetNext(pos));
        // The stored pointer is only compared here; it is used as a strip again only once the list
        // still contains it.
        if (m_lstControlBars.Find(pStrip) != nullptr)
            UnSetAutoHideMode(pStrip);
    }
}

void CQXVPAutoHideDockBar::OnPaint() {
    CPaintDC dc(this);
    CRect rectClient;
    GetClientRect(rectClient);
    VisualManagerInstance()->OnFillBarBackground(&dc, this, rectClient, rectClient);
}
