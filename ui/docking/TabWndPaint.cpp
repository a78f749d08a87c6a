// The tab window's painting: the page frame and the strip through the look, every visible tab from
// the last to the first and the active one on top, drawn into memory and copied at once.

#include "platform/afx/PaintDC.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Rgn.h"
#include "ui/docking/TabWnd.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/VisualManager.h"

namespace {
// How far the active three-dimensional tab reaches across the page frame.
constexpr int kActiveTabRise = 2;
} // namespace

void CQXVPTabWnd::OnPaint() {
    CPaintDC dcPaint(this);
    CRect rectClient;
    GetClientRect(rectClient);
    if (rectClient.IsRectEmpty())
        return;
    CDC dc;
    dc.CreateCompatibleDC(&dcPaint);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dcPaint, rectClient.Width(), rectClient.Height());
    CBitmap* pOldBitmap = dc.SelectObject(&bitmap);

    CQXVPVisualManager* pLook = VisualManagerInstance();
    COLORREF clrDark, clrBlack, clrHighlight, clrFace, clrDarkShadow, clrLight;
    CBrush* pbrFace = nullptr;
    CBrush* pbrBlack = nullptr;
    pLook->GetTabFrameColors(this, clrDark, clrBlack, clrHighlight, clrFace, clrDarkShadow, clrLight, pbrFace,
                             pbrBlack);
    if (!pLook->OnEraseTabsFrame(&dc, rectClient, this))
        dc.FillRect(rectClient, pbrFace);
    pLook->OnFillTabArea(&dc, this, m_rectTabsArea);

    // The page's frame: one line without a border, else a sunken frame with the face between.
    CRect rectFrame = m_rectWndArea;
    if (m_nTabBorderSize == 0) {
        rectFrame.InflateRect(1, 1);
        dc.Draw3dRect(rectFrame, clrDark, clrDark);
    } else {
        rectFrame.InflateRect(m_nTabBorderSize + 1, m_nTabBorderSize + 1);
        if (m_bDrawFrame) {
            dc.Draw3dRect(rectFrame, clrHighlight, clrDarkShadow);
            rectFrame.DeflateRect(1, 1);
        }
        rectFrame.DeflateRect(m_nTabBorderSize, m_nTabBorderSize);
        rectFrame.InflateRect(1, 1);
        dc.Draw3dRect(rectFrame, clrDark, clrHighlight);
    }

    if (m_rectTabsArea.Width() > 5 && m_rectTabsArea.Height() > 5) {
        // The active tab reaches over the page frame, so the clip takes in the frame's lines too.
        CRect rectClip = m_rectTabsArea;
        rectClip.InflateRect(1, 1);
        (m_location == 0 ? rectClip.top : rectClip.bottom) +=
            m_location == 0 ? -kActiveTabRise : kActiveTabRise;
        CRgn rgn;
        rgn.CreateRectRgnIndirect(rectClip);
        dc.SelectClipRgn(&rgn);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(GlobalDataInstance().colorBtnText);
        CFont* pOldFont = dc.SelectObject(TabFont(FALSE));
        for (int i = GetTabsNum() - 1; i >= 0; --i)
            if (i != m_iActiveTab && TabAt(i)->m_bVisible)
                DrawTab(&dc, TabAt(i), FALSE);
        if (const CQXVPTabInfo* pActive = TabAt(m_iActiveTab); pActive != nullptr && pActive->m_bVisible) {
            dc.SelectObject(TabFont(TRUE));
            if (m_bFlat)
                dc.SetTextColor(GetActiveTabTextColor());
            DrawTab(&dc, pActive, TRUE);
        }
        dc.SelectObject(pOldFont);
        dc.SelectClipRgn(nullptr);
    }
    PaintScrollBarSplitter(&dc);
    PaintResizeArea(&dc);
    dcPaint.BitBlt(0, 0, rectClient.Width(), rectClient.Height(), &dc, 0, 0, SRCCOPY);
    dc.SelectObject(pOldBitmap);
}

void CQXVPTabWnd::DrawTab(CDC* pDC, const CQXVPTabInfo* pTab, BOOL bActive) {
    if (!pTab->m_bVisible || pTab->m_rect.IsRectEmpty())
        return;
    if (IsOverlapping() && pTab->m_rect.left < m_rectTabsArea.left)
        return;
    int iTab = 0;
    while (TabAt(iTab) != pTab)
        ++iTab;
    CRect rectTab = pTab->m_rect;
    if (bActive && !m_bFlat && !IsOverlapping()) {
        // The raised tab stands a little wider and joins the page across its frame.
        rectTab.InflateRect(2, 0);
        (m_location == 0 ? rectTab.top : rectTab.bottom) +=
            m_location == 0 ? -kActiveTabRise : kActiveTabRise;
    }
    VisualManagerInstance()->OnDrawTab(pDC, rectTab, iTab, bActive, this);
}

BOOL CQXVPTabWnd::OnEraseBkgnd(CDC* pDC) {
    if (GetVisibleTabsNum() == 0 && !m_bKeepBackground) {
        CRect rect;
        GetClientRect(rect);
        pDC->FillRect(rect, &GlobalDataInstance().brushBtnFace);
    }
    return TRUE;
}
