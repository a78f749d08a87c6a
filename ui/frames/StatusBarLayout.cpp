/*
 * Lays the panes out and answers which of them, or the grip, lies under a point. AdjustLayout
 * collects the bar's measurements, hands them to frames::LayOutStatusBar and copies the rectangles
 * back into the pane records. HitTest reads those rectangles, while OnNcHitTest works out the
 * grip's square from the stored grip width.
 */
#include "ui/frames/StatusBar.h"

#include "platform/afx/ClientDC.h"
#include "platform/afx/FrameWnd.h"
#include "ui/foundation/GlobalData.h"
#include "ui/frames/StatusBarLayoutMath.h"

#include <algorithm>

BOOL CQXVPStatusBar::HasSizeGripStyle() const {
    if ((GetStyle() & SBARS_SIZEGRIP) == 0)
        return FALSE;
    // A maximized frame cannot be resized from its corner.
    const CFrameWnd* pFrame = GlobalDataInstance().GetTopLevelFrame(this);
    // A bar with no top-level frame keeps its grip.
    return pFrame == nullptr || !::IsZoomed(pFrame->GetSafeHwnd());
}

void CQXVPStatusBar::AdjustLayout() {
    if (GetSafeHwnd() == nullptr)
        return;
    frames::StatusBarGeometry geometry;
    GetClientRect(geometry.inside);
    CalcInsideRect(geometry.inside, TRUE);
    geometry.sizeGrip = HasSizeGripStyle() != FALSE;
    geometry.cxVScroll = ::GetSystemMetrics(SM_CXVSCROLL);
    geometry.cxRightBorder = m_cxRightBorder;
    geometry.cyTopBorder = m_cyTopBorder;
    geometry.cxGap = m_cxDefaultGap;

    std::vector<frames::StatusPaneSize> sizes;
    sizes.reserve(m_panes.size());
    for (const auto& pPane : m_panes) {
        // Trimmed in a copy, so the pane keeps its blanks. A pane of blanks or a progress bar may
        // lose reserved width before panes with words do.
        CString strWords = pPane->strText;
        strWords.Trim();
        sizes.push_back({pPane->cxText, pPane->cxIcon, (pPane->nStyle & SBPS_STRETCH) != 0,
                         pPane->nProgressTotal > 0 || strWords.IsEmpty()});
    }
    const frames::StatusBarLayout layout = frames::LayOutStatusBar(geometry, sizes);
    // Panes that moved leave their old borders behind unless the whole bar is painted again; a
    // layout that changed nothing costs no paint.
    BOOL bMoved = layout.sizeBox != m_rectSizeBox;
    // The layout returns one rectangle for each pane in the same order, empty where there was no
    // room, so one index serves both lists.
    for (size_t i = 0; i < m_panes.size(); ++i) {
        bMoved = bMoved || m_panes[i]->rect != layout.panes[i];
        m_panes[i]->rect = layout.panes[i];
    }
    m_cxSizeBox = layout.cxSizeBox;
    m_rectSizeBox = layout.sizeBox;
    if (bMoved)
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
    UpdateTooltips();
}

CSize CQXVPStatusBar::CalcFixedLayout(BOOL, BOOL bHorz) {
    int cyContent = 0;
    {
        CClientDC dcScreen(nullptr);
        CFont* pOldFont = dcScreen.SelectObject(CFont::FromHandle(GetCurrentFont()));
        TEXTMETRICW tm{};
        dcScreen.GetTextMetrics(&tm);
        dcScreen.SelectObject(pOldFont);
        cyContent = tm.tmHeight;
    }
    for (const auto& pPane : m_panes)
        cyContent = std::max(cyContent, pPane->cyIcon);
    // An empty rectangle shrunk by the borders comes out as large as the borders, negated.
    CRect rectInsets;
    CalcInsideRect(rectInsets, bHorz);
    // The width is not measured: it asks for all there is. For the height, a 15-pixel font, a
    // 16-pixel icon and insets of 2 give 16 + 2 + 4 = 22.
    return CSize(32767, cyContent - rectInsets.Height() + 4);
}

QXVP_STATUSPANE* CQXVPStatusBar::HitTest(CPoint point) const {
    for (const auto& pPane : m_panes) {
        if (pPane->rect.PtInRect(point))
            return pPane.get();
    }
    return nullptr;
}

LRESULT CQXVPStatusBar::OnNcHitTest(CPoint point) {
    if (m_cxSizeBox > 0) {
        CRect rect;
        GetClientRect(rect);
        CalcInsideRect(rect, TRUE);
        // With a grip width of 18 and an inside height of 20, the sensitive corner is a 17-pixel
        // square.
        const int cxGrip = std::min(m_cxSizeBox - 1, rect.Height());
        rect.left = rect.right - cxGrip;
        rect.top = rect.bottom - cxGrip;
        // Converted in a copy, because the base class needs the point in screen coordinates.
        CPoint ptClient = point;
        ScreenToClient(&ptClient);
        if (rect.PtInRect(ptClient))
            return (GetExStyle() & WS_EX_LAYOUTRTL) != 0 ? HTBOTTOMLEFT : HTBOTTOMRIGHT;
    }
    return CQXVPControlBar::OnNcHitTest(point);
}
