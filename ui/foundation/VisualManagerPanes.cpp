// The base look: the status bar, the caption bar, the outlook bar and the tasks pane.

#include "platform/afx/BarStyles.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/ImageList.h"
#include "platform/gdi/ImageListApi.h"
#include "ui/foundation/DrawManager.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/LookDrawing.h"
#include "ui/foundation/LookSubjects.h"
#include "ui/foundation/VisualManager.h"

// SBPS_NOBORDERS is tested first and so wins over SBPS_POPOUT. A pop-out pane looks raised and an
// ordinary one sunken, by swapping the same two colours.
void CQXVPVisualManager::OnDrawStatusBarPaneBorder(CDC* pDC, CQXVPStatusBar*, CRect rectPane, UINT,
                                                   UINT nStyle) {
    const QXVGlobalData& data = GlobalDataInstance();
    if (nStyle & SBPS_NOBORDERS)
        return;
    if (nStyle & SBPS_POPOUT)
        pDC->Draw3dRect(&rectPane, data.colorBarHighlight, data.colorBarShadow);
    else
        pDC->Draw3dRect(&rectPane, data.colorBarShadow, data.colorBarHighlight);
}

void CQXVPVisualManager::OnDrawStatusBarProgress(CDC* pDC, CQXVPStatusBar*, CRect rectProgress,
                                                 int nProgressTotal, int nProgressCurr, COLORREF clrBar,
                                                 COLORREF clrProgressBarDest, COLORREF clrProgressText,
                                                 BOOL bProgressText) {
    // A total of zero would be a division by zero in both calculations below, so nothing at all is
    // drawn in that case, not even the text.
    if (nProgressTotal == 0)
        return;
    const QXVGlobalData& data = GlobalDataInstance();
    CRect filled = rectProgress;
    // The product is formed in 64 bits, as width times progress can exceed an int. A width of 200
    // at 3 of 4 gives 150 pixels. The filled part stays inside the bar as long as the progress
    // lies between 0 and the total.
    filled.right = rectProgress.left + static_cast<int>(static_cast<long long>(rectProgress.Width()) *
                                                        nProgressCurr / nProgressTotal);
    // A destination colour of -1 means no gradient, and the bar is then filled with clrBar alone.
    if (clrProgressBarDest != static_cast<COLORREF>(-1)) {
        CQXVPDrawManager dm(*pDC);
        dm.FillGradient(filled, clrBar, clrProgressBarDest, FALSE);
    } else {
        pDC->FillSolidRect(&filled, clrBar);
    }
    if (!bProgressText)
        return;

    CString text;
    // Integer division drops the fraction, so 2 of 3 shows as 66%, and 100% appears once the
    // progress reaches the total.
    text.Format(L"%d%%", static_cast<int>(static_cast<long long>(nProgressCurr) * 100 / nProgressTotal));
    const COLORREF oldText = pDC->GetTextColor();
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    constexpr UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
    // Over the empty part the text is in the bar's text colour, over the filled part in a colour
    // that reads on the bar.
    pDC->SetTextColor(data.colorBarText);
    pDC->DrawText(text, &rectProgress, format);
    // The saved state limits the clipping to the second text pass. Without it the caller's later
    // drawing would be cut to the filled part.
    const int saved = pDC->SaveDC();
    pDC->IntersectClipRect(&filled);
    pDC->SetTextColor(clrProgressText == static_cast<COLORREF>(-1) ? data.colorHighlightText
                                                                   : clrProgressText);
    // The text is drawn again with the same rectangle and format, so both passes put the
    // characters on the same pixels and a character on the boundary changes colour partway
    // through.
    pDC->DrawText(text, &rectProgress, format);
    pDC->RestoreDC(saved);
    pDC->SetBkMode(oldMode);
    // RestoreDC brings back the text colour that was current at SaveDC, which is the one set for
    // the first pass, so the caller's own colour needs this separate step.
    pDC->SetTextColor(oldText);
}

// The grip is not drawn with lines but as one character of the glyph font in the shadow colour, so
// its size follows that font.
void CQXVPVisualManager::OnDrawStatusBarSizeBox(CDC* pDC, CQXVPStatusBar*, CRect rectSizeBox) {
    QXVGlobalData& data = GlobalDataInstance();
    CFont* pOldFont = pDC->SelectObject(&data.fontGlyph);
    const COLORREF oldText = pDC->SetTextColor(data.colorBarShadow);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    // With this alignment the point given to ExtTextOut is the bottom right corner of the
    // character, which pins the grip to the corner of the box. ETO_CLIPPED cuts off what would
    // stick out.
    const UINT oldAlign = pDC->SetTextAlign(TA_RIGHT | TA_BOTTOM);
    pDC->ExtTextOut(rectSizeBox.right, rectSizeBox.bottom, ETO_CLIPPED, &rectSizeBox, CString(L"o"), nullptr);
    pDC->SetTextAlign(oldAlign);
    pDC->SetBkMode(oldMode);
    pDC->SetTextColor(oldText);
    pDC->SelectObject(pOldFont);
}

// A border colour of -1 stands for the ordinary bar face. The colour fills the whole rectangle,
// and the bevel, unless a flat border is asked for, then covers the outermost pixel ring.
void CQXVPVisualManager::OnDrawCaptionBarBorder(CDC* pDC, CQXVPCaptionBar*, CRect rect, COLORREF clrBarBorder,
                                                BOOL bFlatBorder) {
    QXVGlobalData& data = GlobalDataInstance();
    if (clrBarBorder == static_cast<COLORREF>(-1))
        pDC->FillRect(&rect, &data.brushBarFace);
    else
        pDC->FillSolidRect(&rect, clrBarBorder);
    if (!bFlatBorder)
        pDC->Draw3dRect(&rect, data.colorBarHighlight, data.colorBarShadow);
}

COLORREF CQXVPVisualManager::GetCaptionBarTextColor(CQXVPCaptionBar*) {
    return GlobalDataInstance().colorWindow;
}

// The highlighted and pressed flags do not alter the fill; those states show in
// OnDrawOutlookScrollButtonBorder. The text colour is an output.
void CQXVPVisualManager::OnFillOutlookScrollButton(CDC* pDC, CRect& rect, BOOL, BOOL, COLORREF& clrText) {
    QXVGlobalData& data = GlobalDataInstance();
    pDC->FillRect(&rect, &data.brushBarFace);
    clrText = data.colorBarText;
}

// The rectangle shrinks in the caller's hands by the thickness drawn: two pixels a side when
// either flag or both are set, one pixel when neither is. What remains is the area inside the
// border.
void CQXVPVisualManager::OnDrawOutlookScrollButtonBorder(CDC* pDC, CRect& rect, BOOL bIsHighlighted,
                                                         BOOL bIsPressed) {
    const QXVGlobalData& data = GlobalDataInstance();
    // With both flags set the two rings are dark at the top left, so the button looks sunken. With
    // just one of them it is raised, with an extra outer ring.
    if (bIsHighlighted && bIsPressed) {
        pDC->Draw3dRect(&rect, data.colorBarDarkShadow, data.colorBarFace);
        rect.DeflateRect(1, 1);
        pDC->Draw3dRect(&rect, data.colorBarShadow, data.colorBarHighlight);
        rect.DeflateRect(1, 1);
        return;
    }
    if (bIsHighlighted || bIsPressed) {
        pDC->Draw3dRect(&rect, data.colorBarFace, data.colorBarDarkShadow);
        rect.DeflateRect(1, 1);
    }
    pDC->Draw3dRect(&rect, data.colorBarHighlight, data.colorBarShadow);
    rect.DeflateRect(1, 1);
}

void CQXVPVisualManager::OnDrawOutlookBarSplitter(CDC* pDC, CRect rectSplitter) {
    QXVGlobalData& data = GlobalDataInstance();
    pDC->FillRect(&rectSplitter, &data.brushBarFace);
    pDC->Draw3dRect(&rectSplitter, data.colorBarHighlight, data.colorBarShadow);
}

// The caption uses the shadow colour as its background, so the highlight colour is handed back as
// the text colour that stands out on it.
void CQXVPVisualManager::OnFillOutlookBarCaption(CDC* pDC, CRect rectCaption, COLORREF& clrText) {
    const QXVGlobalData& data = GlobalDataInstance();
    pDC->FillSolidRect(&rectCaption, data.colorBarShadow);
    clrText = data.colorBarHighlight;
}

void CQXVPVisualManager::OnFillTasksPaneBackground(CDC* pDC, CRect rectWorkArea) {
    pDC->FillRect(&rectWorkArea, &GlobalDataInstance().brushWindow);
}

// Reads the group object into plain facts and passes them on; the drawing itself works from those
// facts.
void CQXVPVisualManager::OnDrawTasksGroupCaption(CDC* pDC, CQXVPTasksGroupSubject* pGroup,
                                                 BOOL bIsHighlighted, BOOL bIsSelected, BOOL bCanCollapse) {
    DrawTasksGroupCaption(pDC, TasksGroupFactsOf(pGroup), bIsHighlighted, bIsSelected, bCanCollapse);
}

// Paints the background first and settles the text's colour and left edge, then leaves icon, text
// and glyph to DrawTasksGroupCaptionContent. The selected flag has no effect here.
void CQXVPVisualManager::DrawTasksGroupCaption(CDC* pDC, const QXVTasksGroupFacts& group, BOOL bIsHighlighted,
                                               BOOL, BOOL bCanCollapse) {
    QXVGlobalData& data = GlobalDataInstance();
    int textLeft = group.captionRect.left + group.captionTextIndent;
    COLORREF text = data.colorWindow;
    if (group.isToolBox) {
        // The tool box band moves the text start when it draws an expanding box. The text keeps
        // the window colour, so the group's own text colours do not apply on this path.
        textLeft = DrawToolBoxCaptionBand(pDC, group, bCanCollapse, data.colorBarShadow, textLeft);
    } else {
        pDC->FillSolidRect(&group.captionRect, group.isSpecial ? data.colorHighlight : data.colorBarFace);
        // The hot colour needs both flags, so a group that cannot collapse does not react to the
        // mouse through its text colour.
        text = bCanCollapse && bIsHighlighted ? group.hotTextColor : group.textColor;
        // The test comes after the choice, so a missing hot colour and a missing normal colour
        // both fall back to a colour that suits the fill.
        if (text == static_cast<COLORREF>(-1))
            text = group.isSpecial ? data.colorWindow : data.colorWindowText;
    }
    DrawTasksGroupCaptionContent(pDC, group, textLeft, text, bIsHighlighted, bCanCollapse, nullptr);
}

// Returns where the caption text should start: the given position when there is no box, or six
// pixels past the box when there is one.
int CQXVPVisualManager::DrawToolBoxCaptionBand(CDC* pDC, const QXVTasksGroupFacts& group, BOOL bCanCollapse,
                                               COLORREF band, int textLeft) {
    QXVGlobalData& data = GlobalDataInstance();
    const CRect& caption = group.captionRect;
    CRect fill = caption;
    // Leaves one pixel column free at the left and right and one row at the bottom; the top edge
    // is filled right up.
    fill.DeflateRect(1, 0, 1, 1);
    pDC->FillSolidRect(&fill, band);
    if (!bCanCollapse)
        return textLeft;
    constexpr int boxSize = 9;
    // The box is centred by height: a caption 20 pixels high at 0 puts it at 5, since (20 - 9) / 2
    // rounds down. With the caption's left at 0 the box spans 6 to 15 and the text starts at 21.
    const CRect box(CPoint(caption.left + 6, caption.top + (caption.Height() - boxSize) / 2),
                    CSize(boxSize, boxSize));
    pDC->FillRect(&box, &data.brushBarFace);
    // OnDrawExpandingBox wants to know whether the group is open, hence the negation. It draws no
    // background, so the fill has to come first.
    OnDrawExpandingBox(pDC, box, !group.isCollapsed, data.colorBarText);
    return box.right + 6;
}

void CQXVPVisualManager::DrawTasksGroupCaptionContent(CDC* pDC, const QXVTasksGroupFacts& group, int textLeft,
                                                      COLORREF text, BOOL bIsHighlighted, BOOL bCanCollapse,
                                                      CBrush* pHotBoxBrush) {
    QXVGlobalData& data = GlobalDataInstance();
    const CRect& caption = group.captionRect;
    // An icon wider or higher than the caption is left out altogether rather than clipped, and the
    // text then keeps its given start.
    if (group.icon != nullptr && group.iconSize.cx <= caption.Width() &&
        group.iconSize.cy <= caption.Height()) {
        const CPoint at(caption.left, caption.bottom - group.iconSize.cy);
        pDC->DrawState(at, group.iconSize, group.icon, DSS_NORMAL | DST_ICON);
        // The icon can push the text to the right but not pull it left. With the caption at 0, a
        // 16-pixel icon asks for 18, so a start of 10 moves to 18 while one of 21 stays.
        textLeft = std::max(textLeft, at.x + static_cast<int>(group.iconSize.cx) + 2);
    }

    // A group without caption text gets no collapse glyph even if it can collapse.
    const BOOL withGlyph = bCanCollapse && !group.caption.IsEmpty();
    CRect glyphArea = caption;
    // Reserves a square at the right end, as wide as the caption is high. The text ends where it
    // begins, so a long caption gets an ellipsis instead of running under the glyph.
    glyphArea.left = caption.right - caption.Height();

    CFont* pOldFont = pDC->SelectObject(&data.fontBold);
    const COLORREF oldText = pDC->SetTextColor(text);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    CRect textRect(textLeft, caption.top, withGlyph ? glyphArea.left : caption.right, caption.bottom);
    pDC->DrawText(group.caption, &textRect, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    pDC->SetBkMode(oldMode);
    pDC->SetTextColor(oldText);
    pDC->SelectObject(pOldFont);

    if (!withGlyph)
        return;
    // The hot box is painted before the glyph so that the glyph ends up on top. It is two pixels
    // larger than the glyph on each side.
    if (bIsHighlighted) {
        CRect box = qxvlook::CenteredGlyphRect(glyphArea);
        box.InflateRect(2, 2);
        // The brush pointer chooses the style: a null one, as DrawTasksGroupCaption passes, gives
        // the raised box. A brush that is passed in stays the caller's and is only selected for a
        // moment.
        if (pHotBoxBrush != nullptr) {
            // The flat looks mark a hot glyph with a framed highlight box.
            CPen* pOldPen = pDC->SelectObject(&data.penHighlight);
            CBrush* pOldBrush = pDC->SelectObject(pHotBoxBrush);
            pDC->Rectangle(&box);
            pDC->SelectObject(pOldBrush);
            pDC->SelectObject(pOldPen);
        } else {
            pDC->Draw3dRect(&box, data.colorWindow, data.colorBarShadow);
        }
    }
    qxvlook::DrawGlyphCentered(pDC, group.isCollapsed ? 0 : 7, glyphArea, qxvlook::GlyphBlack);
}

// Paints nothing, so the group's interior keeps whatever is already on the surface.
void CQXVPVisualManager::OnFillTasksGroupInterior(CDC*, CRect, BOOL) {}

// Traces one path down the left side, along the bottom and up the right side. The top stays open
// unless the group has no title, as the caption normally closes it.
void CQXVPVisualManager::OnDrawTasksGroupAreaBorder(CDC* pDC, CRect rect, BOOL bSpecial, BOOL bNoTitle) {
    QXVGlobalData& data = GlobalDataInstance();
    CPen* pOldPen = pDC->SelectObject(bSpecial ? &data.penHighlight : &data.penBarFace);
    pDC->MoveTo(rect.left, rect.top);
    pDC->LineTo(rect.left, rect.bottom - 1);
    pDC->LineTo(rect.right - 1, rect.bottom - 1);
    pDC->LineTo(rect.right - 1, rect.top);
    // LineTo does not paint its end point, so the right side stops just short of the top corner.
    // This stroke starts on that corner and ends at the path's first pixel, which is already
    // drawn.
    if (bNoTitle)
        pDC->LineTo(rect.left, rect.top);
    pDC->SelectObject(pOldPen);
}

void CQXVPVisualManager::OnDrawTask(CDC* pDC, CQXVPTaskSubject* pTask, CImageList* pIcons,
                                    BOOL bIsHighlighted, BOOL bIsSelected) {
    DrawTask(pDC, TaskFactsOf(pTask), pIcons, bIsHighlighted, bIsSelected);
}

// A separator ends the call early. Otherwise the icon goes first, its width moves the text to the
// right, and the command state then decides the font and colour.
void CQXVPVisualManager::DrawTask(CDC* pDC, const QXVTaskFacts& task, CImageList* pIcons, BOOL bIsHighlighted,
                                  BOOL) {
    QXVGlobalData& data = GlobalDataInstance();
    CRect rect = task.rect;
    if (task.isSeparator) {
        qxvlook::LineThroughMiddle(pDC, rect, &data.penBarFace);
        return;
    }

    int iconWidth = 0;
    // Both an image list and an index of zero or more are needed. Without them the icon width
    // stays 0 and only the offset below indents the text.
    if (pIcons != nullptr && task.icon >= 0) {
        int cx = 0;
        int cy = 0;
        ImageList_GetIconSize(pIcons->GetSafeHandle(), &cx, &cy);
        // Centres the icon by height: a 16-pixel icon in a row 20 pixels high starts 2 pixels
        // down.
        pIcons->Draw(pDC, task.icon, CPoint(rect.left, rect.top + (rect.Height() - cy) / 2), ILD_TRANSPARENT);
        iconWidth = cx;
    }
    // An offset of -1 asks for the default; any other value, including 0, is used as given.
    rect.left += iconWidth + (task.iconHorzOffset == -1 ? tasksIconHorzOffset : task.iconHorzOffset);

    CFont* pFont = &data.fontRegular;
    COLORREF text = task.textColor;
    // The order of the tests matters. A task without a command is a plain label and may be bold,
    // but gets no disabled or hot look. For the others, disabled comes before highlighted, so a
    // disabled task is not underlined under the mouse.
    if (!task.hasCommand) {
        pFont = task.isBold ? &data.fontBold : &data.fontRegular;
    } else if (!task.isEnabled) {
        text = data.colorGrayText;
    } else if (bIsHighlighted) {
        pFont = &data.fontUnderline;
        text = task.hotTextColor;
    }
    // The fallback comes after the choice, so it also covers a hot colour that was left at -1.
    if (text == static_cast<COLORREF>(-1))
        text = data.colorWindowText;

    CFont* pOldFont = pDC->SelectObject(pFont);
    const COLORREF oldText = pDC->SetTextColor(text);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    // The conditional binds more loosely than the bitwise or, so the flags are either DT_WORDBREAK
    // alone or the single-line pair. Vertical centring works for single-line text only, so wrapped
    // text starts at the top.
    pDC->DrawText(task.name, &rect, task.wrapText ? DT_WORDBREAK : DT_SINGLELINE | DT_VCENTER);
    pDC->SetBkMode(oldMode);
    pDC->SetTextColor(oldText);
    pDC->SelectObject(pOldFont);
}

void CQXVPVisualManager::OnDrawTasksPaneScrollButton(CDC* pDC, CRect& rect, int nExtraHeight, int iGlyph,
                                                     BOOL bIsHighlighted) {
    QXVGlobalData& data = GlobalDataInstance();
    CRect fill = rect;
    // The extra height extends the fill upwards in a copy: a button from 100 to 110 with 5 extra
    // is filled from 95. The highlight, bevel and glyph keep to the button's own rectangle.
    fill.top -= nExtraHeight;
    pDC->FillRect(&fill, &data.brushBarFace);
    if (bIsHighlighted) {
        CQXVPDrawManager dm(*pDC);
        dm.HighlightRect(rect);
        pDC->Draw3dRect(&rect, data.colorBarHighlight, data.colorBarDarkShadow);
    }
    // The glyph is drawn last, since both the fill and the highlight would otherwise paint over
    // it.
    qxvlook::DrawGlyphCentered(pDC, iGlyph, rect, qxvlook::GlyphBlack);
}
