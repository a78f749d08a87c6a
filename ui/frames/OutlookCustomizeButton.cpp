/*
 * Extends the popup that the base class builds and takes over the measuring and painting of the
 * button face. Each added entry carries just a command id and a text, so its effect lies with the
 * handlers in CQXVPOutlookWnd's message map. Measuring and painting both ask CQXVPGlyphImages for
 * the glyph's size, so the arrow stays centred whatever that size is.
 */
#include "ui/frames/OutlookCustomizeButton.h"

#include "ui/foundation/GlyphImages.h"
#include "ui/foundation/LocalResource.h"
#include "ui/frames/OutlookWnd.h"
#include "ui/toolbars/PopupMenu.h"

IMPLEMENT_SERIAL(COutlookCustomizeButton, CCustomizeButton, 1)

namespace {
constexpr UINT kIdsShowMoreButtons = 17029;
constexpr UINT kIdsShowFewerButtons = 17030;
constexpr UINT kIdsNavigationOptions = 17031;
} // namespace

CQXVPPopupMenu* COutlookCustomizeButton::CreatePopupMenu() {
    CQXVPPopupMenu* pPopup = CCustomizeButton::CreatePopupMenu();
    // An empty base popup gets no separator, so the menu does not open with a line at its top.
    if (pPopup->GetMenuItemCount() > 0)
        pPopup->InsertSeparator();
    for (auto [uiCmd, uiText] : {std::pair{ID_QXV_OUTLOOK_SHOW_MORE, kIdsShowMoreButtons},
                                 std::pair{ID_QXV_OUTLOOK_SHOW_FEWER, kIdsShowFewerButtons},
                                 std::pair{ID_QXV_OUTLOOK_OPTIONS, kIdsNavigationOptions}}) {
        CString strText;
        {
            CQXVPLocalResource localRes;
            strText.LoadString(uiText);
        }
        pPopup->InsertItem(CQXVPToolbarMenuButton(uiCmd, nullptr, -1, strText));
    }
    return pPopup;
}

SIZE COutlookCustomizeButton::OnCalculateSize(CDC*, const CSize& sizeDefault, BOOL) {
    const CSize sizeGlyph = CQXVPGlyphImages::GetImageSize();
    // Half the default width, but at least the glyph plus 10: with a glyph 9 wide, a default of 23
    // gives max(19, 11) = 19 and a default of 50 gives 25.
    return CSize(std::max<LONG>(sizeGlyph.cx + 10, sizeDefault.cx / 2), sizeDefault.cy);
}

void COutlookCustomizeButton::OnDraw(CDC* pDC, const CRect& rect, CQXVPToolBarImages*, BOOL,
                                     BOOL bCustomizeMode, BOOL bHighlight, BOOL, BOOL) {
    const BOOL bOpen = IsDroppedDown();
    // An open popup counts as a highlight, so the face stays lit while the mouse is in the menu.
    FillInterior(pDC, rect, bHighlight || bOpen);
    if (!bCustomizeMode && (bHighlight || bOpen)) {
        CRect rectBorder = rect;
        VisualManagerInstance()->OnDrawButtonBorder(pDC, this, rectBorder,
                                                    bOpen ? CQXVPVisualManager::ButtonsIsPressed
                                                          : CQXVPVisualManager::ButtonsIsHighlighted);
    }
    CQXVPGlyphImages::Load();
    const CSize sizeGlyph = CQXVPGlyphImages::GetImageSize();
    const CPoint ptGlyph(rect.left + (rect.Width() - sizeGlyph.cx) / 2,
                         rect.top + (rect.Height() - sizeGlyph.cy) / 2);
    CQXVPGlyphImages::Draw(pDC, CQXVPGlyphImages::ArrowDown, CRect(ptGlyph, sizeGlyph));
}
