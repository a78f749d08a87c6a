// Painting of the outlook window: the frame, the page buttons, the 2003 caption and splitter.
#include "platform/afx/PaintDC.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/VisualManager.h"
#include "ui/frames/OutlookBar.h"
#include "ui/frames/OutlookWnd.h"
#include "ui/toolbars/MemDC.h"

// Claims the erase without drawing, because OnPaint covers the whole client area itself; erasing
// here as well would flicker.
BOOL CQXVPOutlookWnd::OnEraseBkgnd(CDC*) {
    return TRUE;
}

void CQXVPOutlookWnd::OnPaint() {
    CPaintDC dcPaint(this);
    // Declared after dcPaint, so it is destroyed first, while the paint DC it was built on still
    // exists.
    CQXVPMemDC buffer(dcPaint, this);
    CDC* pDC = &buffer.GetDC();
    const QXVGlobalData& data = GlobalDataInstance();
    CRect rectClient;
    GetClientRect(rectClient);
    pDC->FillRect(rectClient, &GlobalDataInstance().brushBarFace);
    if (m_nBorderSize > 0) {
        const int n = m_nBorderSize;
        for (const CRect& rectStrip :
             {CRect(rectClient.left, rectClient.top, rectClient.right, rectClient.top + n),
              CRect(rectClient.left, rectClient.bottom - n, rectClient.right, rectClient.bottom),
              CRect(rectClient.left, rectClient.top, rectClient.left + n, rectClient.bottom),
              CRect(rectClient.right - n, rectClient.top, rectClient.right, rectClient.bottom)})
            pDC->FillRect(rectStrip, &GlobalDataInstance().brushBarFace);
        // From here on rectClient is the area inside the border. The frame line, the clip above
        // the caption and the scroll button strip are all measured from it.
        rectClient.DeflateRect(n, n);
    }
    pDC->Draw3dRect(rectClient, data.colorBarShadow, data.colorBarShadow);
    // The line under the page starts one pixel left of it: a page from 1 to 101 gets a line from 0
    // to 101.
    pDC->FillSolidRect(m_rectPage.left - 1, m_rectPage.bottom, m_rectPage.Width() + 1, 1,
                       data.colorBarShadow);

    // The selected font is shared global data, so the old one is put back at the end, before the
    // buffer goes.
    CFont* pOldFont = pDC->SelectObject(const_cast<CFont*>(&data.fontRegular));
    pDC->SetBkMode(TRANSPARENT);
    // A lone visible page whose button is to be hidden gets none drawn. The loop otherwise runs
    // over hidden tabs too and leaves it to DrawPageButton to pass over empty rectangles.
    if (!(GetVisibleTabsNum() <= 1 && IsHideSingleTab())) {
        for (int i = 0; i < GetTabsNum(); ++i)
            DrawPageButton(pDC, i);
    }
    if (m_bMode2003)
        Draw2003Caption(pDC, rectClient);
    else if (m_bScrollButtons && m_iActiveTab == GetTabsNum() - 1 && m_iActiveTab >= 0) {
        // Behind the down scroll button under the last page.
        const CRect rectStrip(rectClient.left + 1, rectClient.bottom - 1 - m_nTabsHeight,
                              rectClient.right - 1, rectClient.bottom - 1);
        // The strip stays one pixel inside the frame line: with a bottom of 300 and a button
        // height of 22 it runs from 277 to 299.
        pDC->FillRect(rectStrip, &GlobalDataInstance().brushBarFace);
    }
    pDC->SelectObject(pOldFont);
}

// Caption and splitter are tested separately, so either can be drawn while the other's rectangle
// is empty.
void CQXVPOutlookWnd::Draw2003Caption(CDC* pDC, const CRect& rectClient) {
    CQXVPVisualManager* pLook = VisualManagerInstance();
    if (!m_rectCaption.IsRectEmpty()) {
        CRect rectAbove(m_rectCaption.left, m_rectCaption.top - 5, m_rectCaption.right + 1,
                        m_rectCaption.top);
        // The five pixels above the caption are clipped to the inner area, so they can't paint
        // over the frame's surroundings when the caption lies near the top.
        rectAbove.IntersectRect(rectAbove, rectClient);
        pDC->FillRect(rectAbove, &GlobalDataInstance().brushBarFace);
        COLORREF clrText = GlobalDataInstance().colorBarText;
        pLook->OnFillOutlookBarCaption(pDC, m_rectCaption, clrText);
        CString strLabel;
        // Without a label for the active tab, the caption's background is still drawn and just the
        // text is left out.
        if (GetTabLabel(m_iActiveTab, strLabel)) {
            CRect rectText = m_rectCaption;
            rectText.DeflateRect(5, 5);
            const COLORREF clrOld = pDC->SetTextColor(clrText);
            pDC->DrawText(strLabel, rectText, DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER);
            pDC->SetTextColor(clrOld);
        }
    }
    if (!m_rectSplitter.IsRectEmpty())
        pLook->OnDrawOutlookBarSplitter(pDC, m_rectSplitter);
}

// Picks the first source that has an image for the page: the toolbar image list, then the tab's
// own icon, then the tab image list. A page with none of them is left blank.
void CQXVPOutlookWnd::DrawPageIcon(CDC* pDC, int iPage, const CRect& rect) {
    const CQXVPTabInfo* pTab = GetTabInfo(iPage);
    if (pTab == nullptr)
        return;
    const CSize sizeIcon = PageIconSize().cx > 0 ? PageIconSize() : CSize(16, 16);
    // Centres the icon: 16 pixels in a rectangle 30 wide start 7 from its left. The 16 by 16
    // fallback is the same one RebuildToolBar uses.
    const CPoint pt(rect.left + (rect.Width() - sizeIcon.cx) / 2,
                    rect.top + (rect.Height() - sizeIcon.cy) / 2);
    // The toolbar list is indexed by page, so a list shorter than the number of pages leaves the
    // later ones to their tab icons.
    if (m_imagesToolbar.GetSafeHandle() != nullptr && iPage < m_imagesToolbar.GetImageCount())
        m_imagesToolbar.Draw(pDC, iPage, pt, ILD_TRANSPARENT);
    else if (pTab->m_hIcon != nullptr)
        ::DrawIconEx(pDC->GetSafeHdc(), pt.x, pt.y, pTab->m_hIcon, sizeIcon.cx, sizeIcon.cy, 0, nullptr,
                     DI_NORMAL);
    else if (CImageList* pImages = GetImageList();
             pImages != nullptr && pTab->m_uiIcon != static_cast<UINT>(-1))
        pImages->Draw(pDC, static_cast<int>(pTab->m_uiIcon), pt, ILD_TRANSPARENT);
}

void CQXVPOutlookWnd::DrawPageButton(CDC* pDC, int iTab) {
    const CQXVPTabInfo* pTab = GetTabInfo(iTab);
    CRect rect = pTab->m_rect;
    // Empty for tabs without a large button, such as the ones moved to the 2003 toolbar.
    if (rect.IsRectEmpty())
        return;
    CQXVPVisualManager* pLook = VisualManagerInstance();
    BOOL bHighlighted = iTab == m_iHighlighted;
    BOOL bPressed = iTab == m_iPressed;
    // In 2003 mode the active page's button looks highlighted at rest and pressed under the mouse.
    // Its real pressed state is dropped; the other buttons keep theirs.
    if (m_bMode2003 && iTab == m_iActiveTab) {
        bPressed = bHighlighted;
        bHighlighted = TRUE;
    }
    COLORREF clrText = GlobalDataInstance().colorBarText;
    // The visual manager works on copies, so rect still holds the button's full bounds for the
    // border, image and text.
    CRect rectFace = rect;
    pLook->OnFillOutlookScrollButton(pDC, rectFace, bHighlighted, bPressed, clrText);
    CRect rectBorder = rect;
    pLook->OnDrawOutlookScrollButtonBorder(pDC, rectBorder, bHighlighted, bPressed);

    CRect rectText = rect;
    const CSize sizeImage = pTab->m_hIcon != nullptr ? CSize(GlobalDataInstance().smallIconWidth,
                                                             GlobalDataInstance().smallIconHeight)
                                                     : m_sizeImage;
    // A 16-pixel image needs a button at least 20 wide. On a narrower one the image is left out
    // and the text keeps the full width.
    if (HasTabImage(iTab) && rect.Width() >= sizeImage.cx + 4) {
        const CPoint ptImage(rect.left + 4, rect.top + (rect.Height() - sizeImage.cy) / 2);
        if (pTab->m_hIcon != nullptr)
            pDC->DrawState(ptImage, sizeImage, pTab->m_hIcon, DSS_NORMAL);
        else if (CImageList* pImages = GetImageList())
            pImages->Draw(pDC, static_cast<int>(pTab->m_uiIcon), ptImage, ILD_TRANSPARENT);
        // Four pixels before the image and four after it: with a 16-pixel image the text starts 24
        // from the left edge.
        rectText.left += sizeImage.cx + 8;
    }
    UINT uiFlags = DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER;
    // Gripper and text alignment apply outside 2003 mode; in it the text stays at the left.
    if (!m_bMode2003) {
        if (IsTabDetachable(iTab)) {
            // The gripper takes the pixels from 7 to 4 before the right edge, so ending the text
            // at 11 leaves a gap of 4 between them.
            rectText.right -= 11;
            // The gripper of a horizontal bar: ridges standing up, as the button lies across.
            pLook->OnDrawBarGripper(pDC, CRect(rect.right - 7, rect.top + 2, rect.right - 4, rect.bottom - 2),
                                    TRUE, nullptr);
        }
        // TA_LEFT adds no flag because DrawText aligns left by default. A value that is neither
        // left nor right centres the text.
        if (m_nPageButtonTextAlign == TA_RIGHT)
            uiFlags |= DT_RIGHT;
        else if (m_nPageButtonTextAlign != TA_LEFT)
            uiFlags |= DT_CENTER;
    }
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    pDC->DrawText(pTab->m_strText, rectText, uiFlags);
    pDC->SetTextColor(clrOld);
}
