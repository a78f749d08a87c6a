// How the drop-down toolbar button measures and paints itself with its current command's image and
// its triangle, its row in a customization list, and its export to a menu.

#include "ui/toolbars/DropDownToolbarButton.h"

#include "platform/afx/Menu.h"
#include "platform/gdi/DC.h"
#include "platform/user/MenuApi.h"
#include "ui/foundation/DrawState.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/ToolBarImages.h"
#include "ui/foundation/VisualManager.h"
#include "ui/toolbars/DropDownToolBar.h"
#include "ui/toolbars/ToolbarMenuButton.h"

namespace {

// The triangle's width and height, doubled with large icons.
CSize TriangleSize() {
    return CQXVPToolBar::IsLargeIcons() ? CSize(14, 7) : CSize(7, 4);
}

BOOL IsRealCommand(UINT uiCmd) {
    return uiCmd != 0 && uiCmd != static_cast<UINT>(-1);
}

} // namespace

// The base class measures and draws from m_bImage, m_bUserButton and the two image indexes, so
// these are set for the length of one call. The destructor of restore runs after draw has produced
// its result, and also if draw throws. Calls must not be nested: the inner one would leave the
// indexes at -1 for the rest of the outer one.
template <class Draw> auto CQXVPDropDownToolbarButton::WithCurrentImage(Draw draw) {
    const BOOL bImage = m_bImage;
    const BOOL bUserButton = m_bUserButton;
    m_bImage = TRUE;
    m_bUserButton = m_bLocalUserButton;
    m_iImage = m_iUserImage = m_iSelectedImage;
    struct Restore {
        CQXVPDropDownToolbarButton& button;
        BOOL bImage, bUserButton;
        ~Restore() {
            button.m_bImage = bImage;
            button.m_bUserButton = bUserButton;
            button.m_iImage = button.m_iUserImage = -1;
        }
    } restore{*this, bImage, bUserButton};
    return draw();
}

SIZE CQXVPDropDownToolbarButton::OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) {
    // A button without a command yet takes that of the first button that is not a separator,
    // before measuring, because the size depends on the current image.
    if (m_nID == 0 && m_pToolBar != nullptr) {
        for (int i = 0; i < m_pToolBar->GetCount(); ++i) {
            const CQXVPToolbarButton* pButton = m_pToolBar->GetButton(i);
            if ((pButton->m_nStyle & TBBS_SEPARATOR) == 0) {
                SetDefaultCommand(pButton->m_nID);
                break;
            }
        }
    }
    SIZE size =
        WithCurrentImage([&] { return CQXVPToolbarButton::OnCalculateSize(pDC, sizeDefault, bHorz); });
    // Room for the triangle: a base width of 23 becomes 27, or 32 with large icons.
    size.cx += CQXVPToolBar::IsLargeIcons() ? 9 : 4;
    return size;
}

void CQXVPDropDownToolbarButton::OnDraw(CDC* pDC, const CRect& rect, CQXVPToolBarImages*, BOOL bHorz,
                                        BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder,
                                        BOOL bGrayDisabledButtons) {
    // Fills the whole rectangle, including the strip beside the image; the base's own fill is
    // turned off below.
    FillInterior(pDC, rect, bHighlight);
    const CSize sizeTriangle = TriangleSize();

    // The strip passed in is ignored, since the image index refers to the second toolbar's strip
    // or to the user images. With neither at hand, only the background, triangle and border are
    // drawn.
    CQXVPToolBarImages* pImages = nullptr;
    if (m_pToolBar != nullptr)
        pImages = m_bLocalUserButton ? CQXVPToolBar::GetUserImages() : m_pToolBar->GetLockedImages();
    CQXVPDrawState ds;
    if (pImages != nullptr && pImages->PrepareDrawImage(ds, m_pToolBar->GetImageSize())) {
        CRect rectImage = rect;
        // Keeps the image clear of part of the triangle: 7 / 2 + 1 = 4 pixels, or 14 / 2 + 1 = 8
        // with large icons.
        rectImage.right -= sizeTriangle.cx / 2 + 1;
        const BOOL bDisableFill = m_bDisableFill;
        m_bDisableFill = TRUE;
        m_bInternalDraw = TRUE;
        WithCurrentImage([&] {
            // FALSE keeps the base from drawing a border around the narrowed rectangle; the border
            // below goes around the full one.
            CQXVPToolbarButton::OnDraw(pDC, rectImage, pImages, bHorz, bCustomizeMode, bHighlight, FALSE,
                                       bGrayDisabledButtons);
        });
        m_bInternalDraw = FALSE;
        m_bDisableFill = bDisableFill;
        pImages->EndDrawImage(ds);
    }

    // A pressed button's triangle moves one pixel right and down.
    const int p = (m_nStyle & TBBS_PRESSED) != 0 ? 1 : 0;
    const int W = sizeTriangle.cx;
    const int H = sizeTriangle.cy;
    // With right 100, bottom 50 and the 7 by 4 size, the corners are (92, 47), (97, 47) and (97,
    // 42): the right angle points to the button's lower right corner.
    const POINT triangle[] = {{rect.right - W - 1 + p, rect.bottom - H + 1 + p},
                              {rect.right - H + 1 + p, rect.bottom - H + 1 + p},
                              {rect.right - H + 1 + p, rect.bottom - W - 1 + p}};
    // No pen, so the triangle has no outline. The old pen and brush go back in afterwards because
    // the device context is the caller's.
    CGdiObject* pOldPen = pDC->SelectStockObject(NULL_PEN);
    CBrush* pOldBrush = pDC->SelectObject(&GlobalDataInstance().brushDarkShadow);
    pDC->Polygon(triangle, 3);
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);

    if (bCustomizeMode || !bDrawBorder || !HaveHotBorder())
        return;
    CQXVPVisualManager* pLook = VisualManagerInstance();
    CRect rectBorder = rect;
    // An open frame counts like a press, so the button keeps its border while the frame shows.
    // Without a real command, the border is only the highlighted one.
    if (m_pPopupMenu != nullptr || (m_nStyle & (TBBS_CHECKED | TBBS_PRESSED)) != 0) {
        pLook->OnDrawButtonBorder(pDC, this, rectBorder,
                                  IsRealCommand(m_nID) ? CQXVPVisualManager::ButtonsIsPressed
                                                       : CQXVPVisualManager::ButtonsIsHighlighted);
    } else if (bHighlight && (m_nStyle & (TBBS_CHECKED | TBBS_DISABLED | TBBS_INDETERMINATE)) == 0) {
        pLook->OnDrawButtonBorder(pDC, this, rectBorder, CQXVPVisualManager::ButtonsIsHighlighted);
    }
}

int CQXVPDropDownToolbarButton::OnDrawOnCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected) {
    const CString strText = m_strText;
    // The base draws m_strText, which OnChangeParentWnd empties, so the name is put there for this
    // call and the old text restored after it.
    m_strText = m_strName;
    const int iWidth = CQXVPToolbarButton::OnDrawOnCustomizeList(pDC, rect, bSelected);
    m_strText = strText;
    return iWidth;
}

BOOL CQXVPDropDownToolbarButton::ExportToMenuButton(CQXVPToolbarMenuButton& menuButton) const {
    if (m_pToolBar == nullptr || !CQXVPToolbarButton::ExportToMenuButton(menuButton))
        return FALSE;
    const HMENU hMenu = ::CreatePopupMenu();
    for (int i = 0; i < m_pToolBar->GetCount(); ++i) {
        const CQXVPToolbarButton* pButton = m_pToolBar->GetButton(i);
        if ((pButton->m_nStyle & TBBS_SEPARATOR) != 0) {
            ::AppendMenuW(hMenu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        if (!IsRealCommand(pButton->m_nID))
            continue;
        // A button without text of its own gets the menu text of its command.
        CString strText = pButton->m_strText;
        if (strText.IsEmpty())
            LoadCommandMenuText(pButton->m_nID, strText);
        ::AppendMenuW(hMenu, MF_STRING, pButton->m_nID, strText);
    }
    // The exported item only opens the submenu, so it carries no command or image. These lines
    // come after the base's export to replace what that filled in.
    menuButton.m_nID = 0;
    menuButton.m_strText = m_strName;
    menuButton.SetImage(-1);
    menuButton.m_bImage = FALSE;
    // hMenu only carries the items over; it is owned here and destroyed straight after.
    menuButton.CreateFromMenu(hMenu);
    ::DestroyMenu(hMenu);
    return TRUE;
}
