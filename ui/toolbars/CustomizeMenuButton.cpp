// A line of the "Add or Remove Buttons" list: its size, its check box, image and text, and what a
// click does to the toolbar.

#include "ui/toolbars/CustomizeMenuButton.h"

#include "platform/afx/AfxWin.h"
#include "platform/afx/FrameWnd.h"
#include "platform/gdi/DC.h"
#include "platform/user/PaintApi.h"
#include "ui/docking/MiniFrameWnd.h"
#include "ui/foundation/DrawState.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/GlyphImages.h"
#include "ui/foundation/LookDrawing.h"
#include "ui/foundation/RegisteredMessages.h"
#include "ui/foundation/ToolBarImages.h"
#include "ui/foundation/VisualManager.h"
#include "ui/toolbars/KeyHelper.h"
#include "ui/toolbars/PopupMenu.h"
#include "ui/toolbars/PopupMenuBar.h"
#include "ui/toolbars/ToolBar.h"
#include "ui/toolbars/UserToolIcon.h"

namespace {

// System commands keep the text their menu gives.
constexpr UINT kSystemCommandLow = 0xF000;
constexpr UINT kSystemCommandHigh = 0xF1EF;

} // namespace

IMPLEMENT_DYNCREATE(CQXVPCustomizeMenuButton, CQXVPToolbarMenuButton)

CQXVPToolBar* CQXVPCustomizeMenuButton::s_pCurrentToolbar = nullptr;

// CreateObject needs this constructor to make a line from its runtime class alone; the fields then
// hold their defaults until SetItemData or CopyFrom fills them.
CQXVPCustomizeMenuButton::CQXVPCustomizeMenuButton() = default;

CQXVPCustomizeMenuButton::CQXVPCustomizeMenuButton(UINT uiID, HMENU hMenu, int iImage, LPCTSTR lpszText,
                                                   BOOL bUserButton)
    : CQXVPToolbarMenuButton(uiID, hMenu, iImage, lpszText, bUserButton) {}

// A stored button that was never put back is deleted here with the line that owns it.
CQXVPCustomizeMenuButton::~CQXVPCustomizeMenuButton() = default;

// Looks the pointer up in the list on each call and clears a stale one for good. Code here
// therefore asks through this method and doesn't read s_pCurrentToolbar directly.
CQXVPToolBar* CQXVPCustomizeMenuButton::GetCurrentToolbar() {
    // A toolbar leaves the list of all toolbars as its window goes: a list still open must not reach
    // for it after that.
    if (s_pCurrentToolbar != nullptr && CQXVPToolBar::GetAllToolbars().Find(s_pCurrentToolbar) == nullptr)
        s_pCurrentToolbar = nullptr;
    return s_pCurrentToolbar;
}

// SetCurrentToolbar has to come first: the check state is read from the current toolbar here, and
// without one m_bShow stays FALSE. It is a snapshot; after this only a click on the line or a copy
// changes it.
void CQXVPCustomizeMenuButton::SetItemData(int iIndex, BOOL bOnToolbar, BOOL bSeparatorAfter) {
    m_iIndex = iIndex;
    m_bExist = bOnToolbar;
    m_bAddSpr = bSeparatorAfter;
    m_bShow = FALSE;
    // For a button off the bar the index is just the place to put it back. Whatever sits there now
    // is another button, so its visible flag must not be read.
    if (iIndex == kResetItem || m_bSeparator || !bOnToolbar)
        return;
    if (CQXVPToolBar* pToolBar = GetCurrentToolbar())
        if (const CQXVPToolbarButton* pButton = pToolBar->GetButton(iIndex))
            m_bShow = pButton->IsVisible();
}

void CQXVPCustomizeMenuButton::CopyFrom(const CQXVPToolbarButton& src) {
    CQXVPToolbarMenuButton::CopyFrom(src);
    const auto* pSrc = DYNAMIC_DOWNCAST(CQXVPCustomizeMenuButton, const_cast<CQXVPToolbarButton*>(&src));
    if (pSrc == nullptr)
        return;
    m_iIndex = pSrc->m_iIndex;
    m_bShow = pSrc->m_bShow;
    m_bSeparator = pSrc->m_bSeparator;
    m_bExist = pSrc->m_bExist;
    m_bAddSpr = pSrc->m_bAddSpr;
    m_bIsEnabled = pSrc->m_bIsEnabled;
    m_bBrothersBtn = pSrc->m_bBrothersBtn;
    // Cleared first, so that copying from a line without a stored button leaves none behind here.
    m_pStoredButton.reset();
    if (const CQXVPToolbarButton* pStored = pSrc->m_pStoredButton.get()) {
        // The copy is made through the runtime class so that it keeps the button's real type, and
        // both lines own separate objects. If no object can be created the line has nothing to put
        // back, and a click on it changes nothing.
        m_pStoredButton.reset(static_cast<CQXVPToolbarButton*>(pStored->GetRuntimeClass()->CreateObject()));
        if (m_pStoredButton != nullptr)
            m_pStoredButton->CopyFrom(*pStored);
    }
}

// ---- Size and drawing ----

SIZE CQXVPCustomizeMenuButton::OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) {
    // Zero width keeps a separator from having a say in the width of the list.
    if (m_bSeparator)
        return CSize(0, 4);
    // OnDraw hands such a line to the base class too; measuring and drawing have to take the same
    // branch, or the line would be drawn in a size meant for another layout.
    if (m_bBrothersBtn)
        return CQXVPToolbarMenuButton::OnCalculateSize(pDC, sizeDefault, bHorz);
    // The text is what follows the first newline of the command's string: "Saves the file\nSave"
    // gives "Save". Without a string or a newline the text stays empty.
    if (m_strText.IsEmpty()) {
        CString strCommand;
        if (strCommand.LoadString(m_nID) && strCommand.Find(L'\n') >= 0)
            m_strText = strCommand.Mid(strCommand.Find(L'\n') + 1);
    }
    // An earlier call may have added the shortcut already. Cutting at the tab first makes repeated
    // measuring harmless: "Save\tCtrl+S" goes back to "Save" before the keys are added again.
    if (const int iTab = m_strText.Find(L'\t'); iTab >= 0)
        m_strText = m_strText.Left(iTab);
    const BOOL bInPopup = DYNAMIC_DOWNCAST(CQXVPPopupMenuBar, m_pWndParent) != nullptr;
    if (CString strKeys; bInPopup && FindCommandKeys(strKeys))
        m_strText += L"\t" + strKeys;
    const int iPadding = VisualManagerInstance()->GetMenuButtonPadding();
    TEXTMETRICW tm{};
    pDC->GetTextMetrics(&tm);
    const CSize sizeMenuButton = CQXVPToolBar::GetMenuButtonSize();
    // The width is an estimate from the average character width, with the tab and the keys counted
    // as characters. With padding 2, average width 6, a button 22 wide and "Save\tCtrl+S" (11
    // characters) it is 6 + 66 + 44 + 50 = 166.
    const int cx = 3 * iPadding + tm.tmAveCharWidth * m_strText.GetLength() + 2 * sizeMenuButton.cx + 50;
    return CSize(cx, sizeMenuButton.cy + (bInPopup ? 0 : iPadding));
}

BOOL CQXVPCustomizeMenuButton::FindCommandKeys(CString& strKeys) const {
    // Both ends of the system command range are included, so such a line gets no keys even if an
    // accelerator exists for its number.
    if (!HasCommand() || (m_nID >= kSystemCommandLow && m_nID <= kSystemCommandHigh))
        return FALSE;
    // The list belongs to the frame its popup was opened over; a popup is a frame of its own.
    CFrameWnd* pFrame = m_pWndParent != nullptr ? m_pWndParent->GetTopLevelFrame() : nullptr;
    if (auto* pPopup = DYNAMIC_DOWNCAST(CQXVPPopupMenu, pFrame))
        pFrame = pPopup->GetTopLevelFrame();
    // A line without a parent or a frame above it falls back on the main window, provided that is
    // a frame window; otherwise there is no key table to search.
    if (pFrame == nullptr)
        pFrame = DYNAMIC_DOWNCAST(CFrameWnd, AfxGetMainWnd());
    if (pFrame == nullptr)
        return FALSE;
    return CQXVPKeyHelper::FindDefaultAccelerator(m_nID, strKeys, pFrame, TRUE);
}

// The box is a square two pixels lower than the line is high. A line at left 0, top 20 and 22 high
// gives a box from (2, 21) to (22, 41). DrawMenuItemContent starts the image from the same box, so
// a change here moves image and text as well.
CRect CQXVPCustomizeMenuButton::CheckBoxRect(const CRect& rect) const {
    const int nSide = rect.Height() - 2;
    return CRect(rect.left + 2, rect.top + 1, rect.left + 2 + nSide, rect.top + 1 + nSide);
}

void CQXVPCustomizeMenuButton::OnDraw(CDC* pDC, const CRect& rect, CQXVPToolBarImages* pImages, BOOL bHorz,
                                      BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder,
                                      BOOL bGrayDisabledButtons) {
    CQXVPVisualManager* pLook = VisualManagerInstance();
    // The separator line starts to the right of the line's edge by two image widths and the
    // padding: 34 pixels for images 16 wide and padding 2.
    if (m_bSeparator) {
        CRect rectSeparator = rect;
        rectSeparator.left += 2 * CQXVPToolBar::GetMenuImageSize().cx + pLook->GetMenuButtonPadding();
        pLook->OnDrawSeparator(pDC, DYNAMIC_DOWNCAST(CQXVPToolBar, m_pWndParent), rectSeparator, TRUE);
        return;
    }
    if (m_bBrothersBtn) {
        CQXVPToolbarMenuButton::OnDraw(pDC, rect, pImages, bHorz, bCustomizeMode, bHighlight, bDrawBorder,
                                       bGrayDisabledButtons);
        return;
    }
    const QXVGlobalData& data = GlobalDataInstance();
    // m_nStyle is borrowed to carry the drawing state, since the visual manager is handed the line
    // itself. The old value goes back at the end, so a return added in between would leave the
    // button with a drawing style.
    const UINT nStyleOld = m_nStyle;
    COLORREF clrText = m_bIsEnabled ? data.colorBtnText : data.colorGrayText;
    if (!m_bIsEnabled) {
        m_nStyle |= TBBS_DISABLED;
        bHighlight = FALSE;
    } else {
        // This replaces the whole style instead of adding a bit. Checked is set just for a
        // highlighted line whose button is visible.
        m_nStyle = bHighlight && m_bShow ? TBBS_CHECKED : 0;
    }
    if (bHighlight) {
        // Light text on the highlight, unless the system's button text is light itself.
        clrText = GetRValue(data.colorBtnText) > 0x80 && GetGValue(data.colorBtnText) > 0x80 &&
                          GetBValue(data.colorBtnText) > 0x80
                      ? RGB(0, 0, 0)
                      : RGB(255, 255, 255);
        // For a checked line, a look that offsets pressed images gets a highlight that starts
        // further right, leaving the line's left part to the check box: 3 × 2 + 16 = 22 pixels for
        // padding 2 and images 16 wide.
        CRect rectHighlight = rect;
        if ((m_nStyle & TBBS_CHECKED) != 0 && pLook->IsOffsetPressedImage())
            rectHighlight.left += 3 * pLook->GetMenuButtonPadding() + CQXVPToolBar::GetMenuImageSize().cx;
        pLook->OnHighlightMenuItem(pDC, this, rectHighlight, clrText);
    }
    // The check box comes before the style is cleared because DrawCheckBox reads TBBS_CHECKED from
    // it. The image and text of a highlighted line are then drawn with no style, while a disabled
    // line keeps TBBS_DISABLED.
    DrawCheckBox(pDC, rect, bHighlight);
    if (bHighlight)
        m_nStyle = 0;
    DrawMenuItemContent(pDC, rect, clrText, pImages, bHighlight, bGrayDisabledButtons);
    m_nStyle = nStyleOld;
}

void CQXVPCustomizeMenuButton::DrawCheckBox(CDC* pDC, const CRect& rect, BOOL bHighlight) {
    CQXVPVisualManager* pLook = VisualManagerInstance();
    CRect rectBox = CheckBoxRect(rect);
    // Without a visible button there is no mark, and a border just when the style says checked.
    // For an enabled line OnDraw sets that bit only together with m_bShow, so its box stays empty.
    if (!m_bShow) {
        if ((m_nStyle & TBBS_CHECKED) != 0)
            pLook->OnDrawButtonBorder(pDC, this, rectBox, CQXVPVisualManager::ButtonsIsPressed);
        return;
    }
    const CSize sizeGlyph = CQXVPGlyphImages::GetImageSize();
    if (m_bIsEnabled) {
        CRect rectFill = rectBox;
        rectFill.DeflateRect(1, 1);
        const UINT nStyle = m_nStyle;
        // The checked state is lent to the line for the fill alone and taken back before the mark
        // and the border are drawn.
        m_nStyle |= TBBS_CHECKED;
        FillInterior(pDC, rectFill, bHighlight);
        m_nStyle = nStyle;
        const CPoint ptCentre = rectBox.CenterPoint();
        CQXVPGlyphImages::Draw(pDC, CQXVPGlyphImages::Check,
                               CRect(CPoint(ptCentre.x - 5, ptCentre.y - 5), sizeGlyph), qxvlook::GlyphBlack);
    } else {
        CRect rectFill = rectBox;
        rectFill.DeflateRect(0, 1);
        FillInterior(pDC, rectFill, TRUE);
        // The grey mark is placed by quarters of the box, the black one five pixels up and left of
        // its centre. In a box 20 wide from 2 both start at x = 7; in other sizes they can differ
        // by some pixels.
        const CPoint ptMark(rectBox.left + rectBox.Width() / 4, rectBox.top + rectBox.Height() / 4);
        CQXVPGlyphImages::Draw(pDC, CQXVPGlyphImages::Check, CRect(ptMark, sizeGlyph), qxvlook::GlyphGray);
    }
    pLook->OnDrawButtonBorder(pDC, this, rectBox, CQXVPVisualManager::ButtonsIsPressed);
}

void CQXVPCustomizeMenuButton::DrawMenuItemContent(CDC* pDC, const CRect& rect, COLORREF clrText,
                                                   CQXVPToolBarImages* pImages, BOOL bHighlight,
                                                   BOOL bGrayDisabledButtons) {
    CQXVPVisualManager* pLook = VisualManagerInstance();
    const int iPadding = pLook->GetMenuButtonPadding();
    const CSize sizeMenuImage = CQXVPToolBar::GetMenuImageSize();
    const CRect rectBox = CheckBoxRect(rect);
    const CRect rectImage(rectBox.right + 1, rect.top, rectBox.right + 1 + sizeMenuImage.cx + iPadding,
                          rect.bottom);

    // The reset line shows no image; another line without one of its own takes its command's.
    if (m_iIndex != kResetItem && !HasImage() && (m_iUserImage >= 0 || m_iImage >= 0)) {
        // A user image wins over the command's own. Unlike m_nStyle, both flags stay changed on
        // the line after the drawing.
        m_bUserButton = m_iUserImage >= 0;
        m_bImage = TRUE;
    }
    const int x = rectImage.left + (rectImage.Width() - sizeMenuImage.cx) / 2;
    const int y = rectImage.top + (rectImage.Height() - sizeMenuImage.cy) / 2;
    // A button of one of the user's tools shows the tool's icon here, as on its bar.
    const BOOL bToolIcon = m_iIndex != kResetItem && !m_bUserButton &&
                           CQXVPUserToolIcon::Draw(m_nID, pDC, CRect(CPoint(x, y), sizeMenuImage));
    if (!bToolIcon && m_iIndex != kResetItem && HasImage() && pImages != nullptr) {
        CQXVPDrawState ds;
        // EndDrawImage belongs to a successful PrepareDrawImage, so it is called inside this
        // branch and not after it.
        if (pImages->PrepareDrawImage(ds, sizeMenuImage)) {
            const BOOL bDisabled = !m_bIsEnabled;
            // The image is drawn twice: first as the shadow at its normal place, then one pixel up
            // and left on top of it. The order matters, as the second covers most of the first.
            if (pLook->shadowHotImages && bHighlight && !bDisabled) {
                pImages->DrawImage(pDC, x, y, GetImage(), FALSE, FALSE, FALSE, TRUE);
                pImages->DrawImage(pDC, x - 1, y - 1, GetImage());
            } else {
                pImages->DrawImage(pDC, x, y, GetImage(), FALSE, bDisabled && bGrayDisabledButtons);
            }
            pImages->EndDrawImage(ds);
        }
    }

    CString strText = m_strText;
    CString strKeys;
    // Takes apart what OnCalculateSize joined: "Save\tCtrl+S" is drawn as "Save" at the left and
    // "Ctrl+S" at the right of the same rectangle.
    if (const int iTab = strText.Find(L'\t'); iTab >= 0) {
        strKeys = strText.Mid(iTab + 1);
        strText = strText.Left(iTab);
    }
    CRect rectText = rect;
    rectText.left = rectImage.right + iPadding + 2;
    rectText.right -= iPadding + 2;
    // The font has to be selected before the text is shortened, because GetTextExtent measures
    // with the font the DC holds.
    CFont* pOldFont = pDC->SelectObject(&GlobalDataInstance().fontRegular);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    if (!m_bWholeText) {
        // A long text is shortened from its end until it fits.
        const CString strFull = strText;
        // The dots are part of each measurement, so a shortened text still fits with them: in 100
        // pixels with dots 9 wide, the text itself is cut to 91 or less. An empty text ends the
        // loop in any case.
        while (strText.GetLength() > 0 && pDC->GetTextExtent(strText + L"...").cx > rectText.Width())
            strText = strText.Left(strText.GetLength() - 1);
        if (strText != strFull)
            strText += L"...";
    }
    pDC->DrawText(strText, &rectText, DT_SINGLELINE | DT_VCENTER);
    if (!strKeys.IsEmpty())
        pDC->DrawText(strKeys, &rectText, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nOldMode);
    pDC->SelectObject(pOldFont);
}

// ---- Clicks ----

BOOL CQXVPCustomizeMenuButton::OnClickMenuItem() {
    // TRUE without any change: the popup stays open under a click on a separator or a disabled
    // line.
    if (m_bSeparator || !m_bIsEnabled)
        return TRUE;
    auto* pBar = DYNAMIC_DOWNCAST(CQXVPPopupMenuBar, m_pWndParent);
    if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr)
        ::InvalidateRect(pBar->GetSafeHwnd(), &m_rect, TRUE);
    CQXVPToolBar* pToolBar = GetCurrentToolbar();
    if (m_iIndex == kResetItem) {
        // The message is posted, not sent, so the prompt comes after this click has returned and
        // does not run inside the popup's own click handling.
        if (pToolBar != nullptr && pToolBar->GetSafeHwnd() != nullptr)
            pToolBar->PostMessage(QXVTOOLBAR_RESETPROMPT);
        return FALSE;
    }
    if (pToolBar == nullptr)
        return TRUE;
    if (m_bExist) {
        CQXVPToolbarButton* pButton = pToolBar->GetButton(m_iIndex);
        if (pButton == nullptr)
            return TRUE;
        // The new state comes from the button and not from m_bShow, which may be out of date if
        // the button was changed after the list was filled.
        m_bShow = !pButton->IsVisible();
        pButton->SetVisible(m_bShow);
        // A group's separator comes and goes with the button before it.
        if (CQXVPToolbarButton* pNext = pToolBar->GetButton(m_iIndex + 1);
            pNext != nullptr && (pNext->m_nStyle & TBBS_SEPARATOR) != 0)
            pNext->SetVisible(m_bShow);
        RelayoutToolbar(pToolBar);
        return TRUE;
    }
    if (m_pStoredButton == nullptr)
        return TRUE;
    // The button goes back at its place when the bar still has one there, else at the end.
    const int nCount = pToolBar->GetCount() - (pToolBar->GetCustomizeButton() != nullptr ? 1 : 0);
    // The chevron is left out of the count. A bar of 6 with a chevron has places 0 to 5, where 5
    // is just before the chevron; a stored index of 7 becomes -1.
    const int iAt = m_iIndex >= 0 && m_iIndex <= nCount ? m_iIndex : -1;
    // Ownership passes to the bar here. If the insertion fails, m_bExist stays FALSE and the line
    // still counts as one for a button off the bar.
    const int iInserted = pToolBar->InsertButton(std::move(m_pStoredButton), iAt);
    if (iInserted < 0)
        return TRUE;
    if (iAt >= 0)
        ShiftFollowingItems(iInserted);
    // The separator is a second insertion and moves the other lines once more. With a button put
    // back at 3, lines at 3 and 4 go to 4 and 5, then the separator at 4 takes them to 5 and 6. A
    // separator already standing there is used as it is.
    if (m_bAddSpr) {
        const CQXVPToolbarButton* pNext = pToolBar->GetButton(iInserted + 1);
        if ((pNext == nullptr || (pNext->m_nStyle & TBBS_SEPARATOR) == 0) &&
            pToolBar->InsertSeparator(iInserted + 1) >= 0)
            ShiftFollowingItems(iInserted + 1);
    }
    // From now on the line stands for a button on the bar, so the next click takes the show or
    // hide branch above.
    m_iIndex = iInserted;
    m_bExist = TRUE;
    m_bShow = TRUE;
    RelayoutToolbar(pToolBar);
    return TRUE;
}

// Without this the other lines would switch the wrong buttons after an insertion. Lines for
// buttons still off the bar keep their index, and so does the reset line, whose index is a marker
// and not a position.
void CQXVPCustomizeMenuButton::ShiftFollowingItems(int iIndex) const {
    auto* pBar = DYNAMIC_DOWNCAST(CQXVPPopupMenuBar, m_pWndParent);
    if (pBar == nullptr)
        return;
    for (int i = 0; i < pBar->GetCount(); ++i) {
        auto* pItem = DYNAMIC_DOWNCAST(CQXVPCustomizeMenuButton, pBar->GetButton(i));
        if (pItem != nullptr && pItem != this && pItem->m_bExist && pItem->m_iIndex != kResetItem &&
            pItem->m_iIndex >= iIndex)
            ++pItem->m_iIndex;
    }
}

void CQXVPCustomizeMenuButton::RelayoutToolbar(CQXVPToolBar* pToolBar) const {
    // The bar is laid out first, because a floating frame then takes its size from the new
    // content.
    pToolBar->RecalcLayout();
    if (CQXVPMiniFrameWnd* pMiniFrame = pToolBar->GetParentMiniFrame())
        pMiniFrame->SizeToContent();
    if (auto* pBar = DYNAMIC_DOWNCAST(CQXVPPopupMenuBar, m_pWndParent);
        pBar != nullptr && pBar->GetSafeHwnd()) {
        ::InvalidateRect(pBar->GetSafeHwnd(), nullptr, TRUE);
        ::UpdateWindow(pBar->GetSafeHwnd());
    }
    CQXVPPopupMenu::UpdateAllShadows();
}
