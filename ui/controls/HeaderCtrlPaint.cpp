/*
 * Paints the header in one pass: the background, the items, each within its own clip, then the
 * empty area to their right. OnPaint works out which item looks pressed and calls OnDrawItem,
 * which has the visual manager draw the border, takes the arrow's square off the right end of a
 * sorted item and gives the rest to DrawItemContent. There the image and the bitmap use up the
 * rectangle from its sides, and the text gets what is left.
 */
#include "platform/afx/PaintDC.h"
#include "platform/gdi/ImageList.h"
#include "platform/user/MouseApi.h"
#include "ui/controls/HeaderCtrl.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/VisualManager.h"
#include "ui/toolbars/MemDC.h"

#include <algorithm>

namespace {
// Room kept between an item's edges and its arrow and text.
constexpr int kItemMargin = 5;
// How much of its width the arrow box loses at top and at bottom.
constexpr double kArrowShortening = 0.134;
constexpr int kMaxItemText = 255;
} // namespace

CRect CQXVPHeaderCtrl::SortArrowRect(CRect rectItem, BOOL bIsPressed) {
    CRect rectArrow = rectItem;
    rectArrow.DeflateRect(kItemMargin, kItemMargin);
    // An item of 100 by 24 at the origin has shrunk to (5, 5, 95, 19), and its height of 14 puts
    // the left edge at 81. The shortening, 0.134 * 14 = 1.876 cut to 1, then gives (81, 6, 95,
    // 18). While pressed the square grows to 15 and loses 2 at each end: (81, 7, 96, 18).
    rectArrow.left = rectArrow.right - rectArrow.Height();
    if (bIsPressed) {
        rectArrow.right++;
        rectArrow.bottom++;
    }
    const int nShorten = static_cast<int>(kArrowShortening * rectArrow.Width());
    rectArrow.DeflateRect(0, nShorten);
    return rectArrow;
}

void CQXVPHeaderCtrl::OnPaint() {
    CPaintDC dcPaint(this);
    CQXVPMemDC memDC(dcPaint, this);
    CDC* pDC = &memDC.GetDC();

    CRect rectClient;
    GetClientRect(rectClient);
    OnFillBackground(pDC);

    HFONT hFont = m_hFont;
    if (hFont == nullptr)
        hFont = m_bIsDlgControl ? static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))
                                : static_cast<HFONT>(GlobalDataInstance().fontRegular.GetSafeHandle());
    CFont* pOldFont = pDC->SelectObject(CFont::FromHandle(hFont));
    pDC->SetTextColor(GlobalDataInstance().colorBtnText);
    pDC->SetBkMode(TRANSPARENT);

    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    ScreenToClient(&ptCursor);
    // The cursor's present place is tested, not that of the press, so the item is painted
    // unpressed while the mouse is away from it.
    const int iPressed =
        m_bIsMousePressed && ItemOnHeaderAt(ptCursor) == m_nPressedItem ? m_nPressedItem : -1;

    // The largest right edge is sought, because after columns are reordered the item with the last
    // index need not be the rightmost.
    int nRightOfItems = rectClient.left;
    const int nCount = GetItemCount();
    for (int iItem = 0; iItem < nCount; ++iItem) {
        CRect rectItem;
        if (!GetItemRect(iItem, rectItem))
            continue;
        nRightOfItems = std::max(nRightOfItems, static_cast<int>(rectItem.right));
        // Restoring this state lifts the item's clip, which would otherwise cut off the next item,
        // and undoes what OnDrawItem selected.
        const int nSaved = pDC->SaveDC();
        pDC->IntersectClipRect(rectItem);
        OnDrawItem(pDC, iItem, rectItem, iItem == iPressed, iItem == m_nHighlightedItem);
        pDC->RestoreDC(nSaved);
    }
    const CRect rectRest(nRightOfItems, rectClient.top, rectClient.right, rectClient.bottom);
    if (!rectRest.IsRectEmpty())
        OnDrawItem(pDC, -1, rectRest, FALSE, FALSE);
    pDC->SelectObject(pOldFont);
}

void CQXVPHeaderCtrl::OnFillBackground(CDC* pDC) {
    CRect rectClient;
    GetClientRect(rectClient);
    VisualManagerInstance()->OnFillHeaderCtrlBackground(this, pDC, rectClient);
}

void CQXVPHeaderCtrl::OnDrawSortArrow(CDC* pDC, CRect rectArrow) {
    VisualManagerInstance()->OnDrawHeaderCtrlSortArrow(this, pDC, rectArrow, m_bAscending);
}

void CQXVPHeaderCtrl::OnDrawItem(CDC* pDC, int iItem, CRect rect, BOOL bIsPressed, BOOL bIsHighlighted) {
    VisualManagerInstance()->OnDrawHeaderCtrlBorder(this, pDC, rect, bIsPressed, bIsHighlighted);
    if (iItem < 0)
        return;
    const int nState = GetColumnState(iItem);
    if (nState != 0) {
        const CRect rectArrow = SortArrowRect(rect, bIsPressed);
        rect.right = rectArrow.left - 1;
        // OnDrawSortArrow takes no direction and reads it from this member, so it has to be set
        // before the call.
        m_bAscending = nState > 0;
        OnDrawSortArrow(pDC, rectArrow);
    }
    DrawItemContent(pDC, iItem, rect);
}

void CQXVPHeaderCtrl::DrawItemContent(CDC* pDC, int iItem, CRect rect) {
    wchar_t szText[kMaxItemText + 1] = {};
    HDITEM hdItem{};
    hdItem.mask = HDI_TEXT | HDI_FORMAT | HDI_IMAGE | HDI_BITMAP;
    hdItem.pszText = szText;
    // One less than the buffer holds, so the last character stays zero and ends the text.
    hdItem.cchTextMax = kMaxItemText;
    if (!GetItem(iItem, &hdItem))
        return;

    if ((hdItem.fmt & HDF_IMAGE) != 0 && hdItem.iImage >= 0) {
        CImageList* pImageList = GetImageList();
        IMAGEINFO info{};
        if (pImageList != nullptr && pImageList->GetImageInfo(hdItem.iImage, &info)) {
            const CRect rectImage(info.rcImage);
            pImageList->Draw(pDC, hdItem.iImage,
                             CPoint(rect.left + 1, rect.top + (rect.Height() - rectImage.Height()) / 2),
                             ILD_NORMAL);
            rect.left += rectImage.Width();
        }
    }

    if ((hdItem.fmt & (HDF_BITMAP | HDF_BITMAP_ON_RIGHT)) != 0 && hdItem.hbm != nullptr) {
        BITMAP bmp{};
        ::GetObjectW(hdItem.hbm, sizeof(bmp), &bmp);
        const CSize size(bmp.bmWidth, bmp.bmHeight);
        // Centred, except that a bitmap taller than the item starts at its top: in an item 20 high
        // at top 0, a height of 16 gives 2, and 30 gives 0 instead of -5.
        CPoint pt(0, std::max(static_cast<int>(rect.top), rect.top + (rect.Height() - size.cy) / 2));
        if ((hdItem.fmt & HDF_BITMAP_ON_RIGHT) != 0) {
            pt.x = rect.right - 1 - size.cx;
            rect.right = pt.x;
        } else {
            pt.x = rect.left + 1;
            rect.left = pt.x + size.cx;
        }
        pDC->DrawState(pt, size, hdItem.hbm, DST_BITMAP | DSS_NORMAL);
    }

    if ((hdItem.fmt & HDF_STRING) != 0) {
        CRect rectText = rect;
        rectText.DeflateRect(kItemMargin, 0);
        UINT uiFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
        if ((hdItem.fmt & HDF_CENTER) != 0)
            uiFormat |= DT_CENTER;
        else if ((hdItem.fmt & HDF_RIGHT) != 0)
            uiFormat |= DT_RIGHT;
        pDC->DrawText(szText, -1, rectText, uiFormat);
    }
}
