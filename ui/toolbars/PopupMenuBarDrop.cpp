// The popup menu bar as a drop target while customizing: where a dragged button lands between the
// items, the marker that shows it, and the menu item a dropped button becomes.

#include "platform/gdi/DC.h"
#include "platform/gdi/Pen.h"
#include "ui/foundation/GlobalData.h"
#include "ui/toolbars/PopupMenu.h"
#include "ui/toolbars/PopupMenuBar.h"
#include "ui/toolbars/ToolbarMenuButton.h"

namespace {

// The drop marker's height between two items.
constexpr int kMenuDropMarkerHeight = 6;

} // namespace

// Works on the given rectangles alone and needs no window. Only y counts; the result is the index
// to insert at, from 0 up to the number of items.
int CQXVPPopupMenuBar::MenuDropPlace(const std::vector<CRect>& items, const CRect& rectClient, int y,
                                     CRect& rectMarker) {
    const auto markerAt = [&](int yEdge) {
        return CRect(rectClient.left, yEdge - kMenuDropMarkerHeight / 2, rectClient.right,
                     yEdge + kMenuDropMarkerHeight / 2);
    };
    if (items.empty()) {
        rectMarker =
            CRect(rectClient.left, rectClient.top, rectClient.right, rectClient.top + kMenuDropMarkerHeight);
        return 0;
    }
    for (size_t i = 0; i < items.size(); ++i) {
        const CRect& rect = items[i];
        // The bottom edge belongs to the next item: with items at 0 to 20 and 20 to 40, a y of 20
        // falls in the second.
        if (y < rect.top || y >= rect.bottom)
            continue;
        // For the second item at 20 to 40, a y of 25 gives index 1 with the marker at 17 to 23,
        // and a y of 35 gives index 2 with the marker at 37 to 43. The exact middle, 30, counts as
        // before the item.
        const BOOL bAfter = y - rect.top > rect.bottom - y;
        rectMarker = markerAt(bAfter ? rect.bottom : rect.top);
        return static_cast<int>(i) + (bAfter ? 1 : 0);
    }
    // Above the first item or below the last one.
    if (y < items.front().top) {
        rectMarker = markerAt(items.front().top);
        return 0;
    }
    rectMarker = markerAt(items.back().bottom);
    return static_cast<int>(items.size());
}

int CQXVPPopupMenuBar::FindDropIndex(CPoint point, CRect& rectMarker) {
    CRect rectClient;
    GetClientRect(rectClient);
    std::vector<CRect> items;
    items.reserve(static_cast<size_t>(GetCount()));
    // Separators are passed along too, so the index found is an index into the button list.
    for (const CQXVPToolbarButton* pButton : Buttons())
        items.push_back(pButton->Rect());
    return MenuDropPlace(items, rectClient, point.y, rectMarker);
}

void CQXVPPopupMenuBar::DrawDragMarker(CDC* pDC) {
    CPen pen(PS_SOLID, 1, GlobalDataInstance().colorBtnText);
    CPen* pOldPen = pDC->SelectObject(&pen);
    const CRect& rect = GetDropMarkerRect();
    const int y = rect.CenterPoint().y;
    // For a marker from 17 to 23 the middle is 20, so the lines lie at 19 and 20.
    for (int yLine : {y - 1, y}) {
        pDC->MoveTo(rect.left, yLine);
        pDC->LineTo(rect.right, yLine);
    }
    // LineTo leaves out its end point, so lines drawn to the right and bottom edges stay inside
    // the marker.
    for (int x : {rect.left, rect.left + 1, rect.right - 2, rect.right - 1}) {
        pDC->MoveTo(x, rect.top);
        pDC->LineTo(x, rect.bottom);
    }
    // The local pen has to leave the DC before it is destroyed at the end of the method.
    pDC->SelectObject(pOldPen);
}

DROPEFFECT CQXVPPopupMenuBar::OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) {
    // The button that opened this popup cannot move into it: it would hold itself.
    if (CQXVPPopupMenu* pPopup = GetPopupMenu(); pPopup != nullptr && (dwKeyState & MK_CONTROL) == 0) {
        CQXVPToolBar* pOwnerBar = pPopup->GetParentToolBar();
        // The button must be the one selected on the bar that owns the popup. The last test
        // matters because a missing selection and a missing parent button would otherwise compare
        // equal as two nulls.
        if (pOwnerBar != nullptr && pOwnerBar == CQXVPToolBar::GetSelectedToolbar() &&
            pOwnerBar->GetButton(pOwnerBar->GetSelectedButton()) == pPopup->GetParentButton() &&
            pPopup->GetParentButton() != nullptr)
            return DROPEFFECT_NONE;
    }
    return CQXVPToolBar::OnDragOver(pDataObject, dwKeyState, point);
}

std::unique_ptr<CQXVPToolbarButton> CQXVPPopupMenuBar::CreateDroppedButton(COleDataObject* pDataObject) {
    std::unique_ptr<CQXVPToolbarButton> pButton(CQXVPToolbarButton::CreateFromOleData(pDataObject));
    if (pButton == nullptr)
        return nullptr;
    // Menu buttons, including those with a submenu, are handed on unchanged.
    if (dynamic_cast<CQXVPToolbarMenuButton*>(pButton.get()) != nullptr)
        return pButton;
    auto pMenuButton = std::make_unique<CQXVPToolbarMenuButton>(pButton->m_nID, nullptr, pButton->GetImage(),
                                                                pButton->m_strText, pButton->m_bUserButton);
    // The source button fills in the new item and may refuse. On refusal or empty text both
    // buttons are freed here and nothing is dropped.
    if (!pButton->ExportToMenuButton(*pMenuButton) || pMenuButton->m_strText.IsEmpty())
        return nullptr;
    pMenuButton->m_bText = TRUE;
    return pMenuButton;
}
