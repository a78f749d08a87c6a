/*
 * Paints a sample of bars, menus, tabs and panes with a given visual manager, so that a whole look
 * can be seen and probed in one picture. PaintGallery wraps the caller's look and DC in a Gallery
 * and calls Paint, which lays the sections out at fixed places from the captions down to the
 * status bar. The sections pass their rectangles to the look and add labels, fills and glyphs
 * themselves. Where the XP and 2003 looks have brushes or calls of their own, dynamic_cast finds
 * them. The rectangles returned tell the caller where to read pixels.
 */
#include "tests/uifoundation/LooksGallery.h"

#include "platform/gdi/Gdi.h"
#include "ui/foundation/DrawState.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/LookDrawing.h"
#include "ui/foundation/ToolBarImages.h"
#include "ui/foundation/VisualManager2003.h"

#include <cstdint>
#include <functional>

namespace looktest {

namespace {

using State = CQXVPVisualManager::QXVButtonState;
constexpr COLORREF kMagenta = RGB(255, 0, 255);

// Five flat 16 x 15 pictures on the transparent magenta: a page, a folder, a disk, a grid, a stop.
HBITMAP MakeToolbarPictures() {
    // The pictures lie side by side in one strip, 80 pixels wide and 15 high.
    const int w = 16, h = 15, count = 5;
    BITMAPINFO info{};
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), w * count, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* memory = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &memory, nullptr, 0);
    auto* bits = static_cast<std::uint32_t*>(memory);
    // Steps over y full rows of 80 and then over the pictures to the left: image 2 at (5, 2) is
    // index 160 + 32 + 5 = 197. It also turns the COLORREF into the DIB's order, with red and blue
    // swapped.
    auto put = [&](int image, int x, int y, COLORREF c) {
        bits[y * w * count + image * w + x] = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
    };
    // Right and bottom are exclusive and the outermost ring gets the edge colour. A box from (3,
    // 1) to (13, 14) is 10 x 13 with an 8 x 11 inside.
    auto box = [&](int image, int l, int t, int r, int b, COLORREF fill, COLORREF edge) {
        for (int y = t; y < b; y++)
            for (int x = l; x < r; x++)
                put(image, x, y, (x == l || y == t || x == r - 1 || y == b - 1) ? edge : fill);
    };
    // The background goes in first, as the boxes cover only part of each picture. Magenta reads
    // the same in both byte orders, so it is written without conversion and still matches
    // kMagenta.
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w * count; x++)
            bits[y * w * count + x] = 0xFF00FF;
    box(0, 3, 1, 13, 14, RGB(255, 255, 255), RGB(64, 64, 64));
    for (int y = 4; y < 12; y += 2)
        for (int x = 5; x < 11; x++)
            put(0, x, y, RGB(90, 120, 200));
    box(1, 1, 5, 15, 13, RGB(240, 200, 80), RGB(150, 110, 20));
    // The folder's tab is drawn over its body; the tab's bottom edge falls on row 5, which is also
    // the body's top edge.
    box(1, 1, 3, 7, 6, RGB(240, 200, 80), RGB(150, 110, 20));
    box(2, 2, 2, 14, 14, RGB(60, 90, 170), RGB(30, 40, 90));
    box(2, 5, 2, 11, 7, RGB(235, 235, 235), RGB(30, 40, 90));
    box(3, 2, 2, 14, 14, RGB(255, 255, 255), RGB(64, 64, 64));
    // Lines at 6 and 10 in both directions split the box into a grid.
    for (int i = 2; i < 14; i++) {
        put(3, 6, i, RGB(64, 64, 64));
        put(3, 10, i, RGB(64, 64, 64));
        put(3, i, 6, RGB(64, 64, 64));
        put(3, i, 10, RGB(64, 64, 64));
    }
    box(4, 3, 2, 13, 12, RGB(210, 50, 40), RGB(130, 20, 20));
    // The caller owns the bitmap and has to delete it.
    return bitmap;
}

// Holds what the sections share: the look, the DC, the global data and the toolbar pictures. The
// first three are references, so they must outlive the gallery.
class Gallery {
public:
    Gallery(CQXVPVisualManager& look, CDC& dc) : look(look), dc(dc), data(GlobalDataInstance()) {
        // The picture size and transparent colour are set before the strip is added, so the images
        // are already described when it arrives.
        images.SetImageSize(CSize(16, 15));
        images.SetTransparentColor(kMagenta);
        HBITMAP pictures = MakeToolbarPictures();
        images.AddImage(pictures);
        DeleteObject(pictures);
        // The regular font stays selected while the gallery lives, and sections that change it
        // must put it back. The destructor returns the caller's font, so the shared one is not
        // left selected in the caller's DC.
        oldFont = dc.SelectObject(&data.fontRegular);
        dc.SetBkMode(TRANSPARENT);
    }
    ~Gallery() { dc.SelectObject(oldFont); }

    GalleryPlaces Paint() {
        GalleryPlaces places;
        // The bar face goes down first because the sections draw over it and leave gaps between
        // them.
        dc.FillSolidRect(0, 0, kGalleryWidth, kGalleryHeight, data.colorBarFace);
        places.activeCaption = Caption(CRect(10, 8, 270, 28), TRUE, L"Search Area");
        Caption(CRect(290, 8, 550, 28), FALSE, L"Advanced Search Options");
        places.hotButton = ToolBar(CRect(0, 36, kGalleryWidth, 72));
        places.menu = Menu(CRect(12, 84, 172, 220));
        Tabs(CRect(200, 84, 390, 200));
        TasksPane(CRect(400, 84, 550, 230));
        Header(CRect(200, 212, 390, 232));
        AutoHideAndSlider(CRect(200, 244, 390, 266));
        Glyphs(CPoint(12, 286));
        places.progress = StatusBar(CRect(0, kGalleryHeight - 24, kGalleryWidth, kGalleryHeight));
        return places;
    }

private:
    // Works on a copy of the rectangle, since DrawText can write to the one it is given, and
    // restores the text colour so that no section depends on the one before it.
    void Text(const CRect& rect, const wchar_t* text, COLORREF color,
              UINT format = DT_SINGLELINE | DT_VCENTER) {
        CRect r = rect;
        const COLORREF old = dc.SetTextColor(color);
        dc.DrawText(text, -1, r, format);
        dc.SetTextColor(old);
    }

    CRect Caption(CRect rect, BOOL active, const wchar_t* title) {
        // The fill comes first because it both paints the caption and decides the text colour. The
        // title then stops 40 pixels short of the right edge, clear of the two buttons that start
        // 34 pixels from it.
        const COLORREF text = look.OnFillBarCaption(&dc, nullptr, active, rect, CRect());
        Text(CRect(rect.left + 4, rect.top, rect.right - 40, rect.bottom), title, text);
        // Close and pin buttons, their glyphs light on a dark caption and dark on a light one.
        const int state = (GetRValue(text) + GetGValue(text) + GetBValue(text)) > 384 ? 3 : 0;
        qxvlook::DrawGlyphCentered(&dc, 5, CRect(rect.right - 18, rect.top, rect.right - 4, rect.bottom),
                                   state);
        qxvlook::DrawGlyphCentered(&dc, 16, CRect(rect.right - 34, rect.top, rect.right - 20, rect.bottom),
                                   state);
        return rect;
    }

    // Paints a docked toolbar with one button for each case worth seeing, then a separator and a
    // combo box. Returns the highlighted button's rectangle.
    CRect ToolBar(CRect dock) {
        look.OnFillBarBackground(&dc, nullptr, dock, CRect());
        CRect bar(dock.left + 4, dock.top + 4, dock.left + 470, dock.bottom - 4);
        auto* look2003 = dynamic_cast<CQXVPVisualManager2003*>(&look);
        auto* lookXP = dynamic_cast<CQXVPVisualManagerXP*>(&look);
        // The 2003 look takes its own path only in rich colour. Otherwise the XP brush is used if
        // the look has one, and the plain bar face if not.
        if (look2003 != nullptr && CQXVPVisualManager2003::IsRichColor()) {
            look2003->PaintDockedToolBar(&dc, bar, TRUE);
        } else if (lookXP != nullptr) {
            dc.FillRect(bar, &lookXP->brushBarBkgnd);
        } else {
            dc.FillRect(bar, &data.brushBarFace);
        }
        // The border call gets a copy, so the layout below can keep relying on bar.
        CRect border = bar;
        look.OnDrawBarBorder(&dc, nullptr, border);
        look.OnDrawBarGripper(&dc, CRect(bar.left + 2, bar.top + 2, bar.left + 10, bar.bottom - 2), TRUE,
                              nullptr);

        struct Button {
            const wchar_t* label;
            State state;
            bool checked;
            bool disabled;
        };
        // Grid is pressed and checked, Stop regular and disabled. The state alone does not tell
        // these from Save and New, hence the two extra flags.
        const Button buttons[] = {
            {L"New", State::ButtonsIsRegular, false, false},
            {L"Open", State::ButtonsIsHighlighted, false, false},
            {L"Save", State::ButtonsIsPressed, false, false},
            {L"Grid", State::ButtonsIsPressed, true, false},
            {L"Stop", State::ButtonsIsRegular, false, true},
        };
        CQXVPDrawState ds;
        // Opens the drawing of the pictures; the DrawImage calls in the loop must stay between
        // this and EndDrawImage.
        images.PrepareDrawImage(ds, CSize(0, 0), look.fadeInactiveImages);
        // The gripper ends 10 pixels into the bar, so the buttons start at 12.
        int x = bar.left + 12;
        CRect hot;
        for (int i = 0; i < 5; i++) {
            const Button& b = buttons[i];
            CRect rect(x, bar.top + 2, x + 56, bar.bottom - 2);
            auto* lookXP2 = dynamic_cast<CQXVPVisualManagerXP*>(&look);
            // A checked button in an XP look is filled with the checked brush, on a face drawn in
            // by 1 pixel at the left and top and 2 at the right and bottom. Other looks get their
            // usual interior for the state. The border below is drawn in both cases.
            if (b.checked && lookXP2 != nullptr) {
                CRect face = rect;
                face.DeflateRect(1, 1, 2, 2);
                lookXP2->OnFillHighlightedArea(&dc, face, &lookXP2->brushCheckedFace, nullptr);
            } else {
                look.OnFillButtonInterior(&dc, nullptr, rect, b.state);
            }
            CRect frame = rect;
            look.OnDrawButtonBorder(&dc, nullptr, frame, b.state);
            // A pressed button moves its picture and label together by one pixel, if the look asks
            // for it.
            const int offset = (b.state == State::ButtonsIsPressed && look.IsOffsetPressedImage()) ? 1 : 0;
            const BOOL hotImage = b.state == State::ButtonsIsHighlighted;
            const int imageX = rect.left + 4 + offset;
            // Centres the 15-pixel picture: the button runs from 42 to 66, so (24 - 15) / 2 gives
            // 4 and the picture starts at 46, or 47 when pressed.
            const int imageY = rect.top + (rect.Height() - 15) / 2 + offset;
            if (hotImage && look.shadowHotImages) {
                // A hot image rises off its shadow: the silhouette one pixel down-right, the image
                // itself one pixel up-left over it.
                images.DrawImage(&dc, imageX + 1, imageY + 1, i, FALSE, FALSE, FALSE, TRUE, FALSE);
                images.DrawImage(&dc, imageX - 1, imageY - 1, i, FALSE, FALSE, FALSE, FALSE, FALSE);
            } else {
                images.DrawImage(&dc, imageX, imageY, i, FALSE, b.disabled, FALSE, FALSE, !hotImage);
            }
            // Disabled overrides the look's own choice of text colour.
            Text(CRect(rect.left + 24 + offset, rect.top + offset, rect.right, rect.bottom + offset), b.label,
                 b.disabled ? data.colorGrayText : look.GetToolbarButtonTextColor(nullptr, b.state));
            if (b.state == State::ButtonsIsHighlighted) {
                hot = rect;
            }
            x += 58;
        }
        images.EndDrawImage(ds);

        // After five steps of 58 from 16, x is 306. The separator takes 306 to 314 and the combo
        // box 316 to 436, inside the bar's right edge at 470.
        const CRect separator(x, bar.top + 2, x + 8, bar.bottom - 2);
        if (look2003 != nullptr && CQXVPVisualManager2003::IsRichColor()) {
            look2003->DrawToolBarSeparator(&dc, separator, TRUE, 22, 16);
        } else {
            look.OnDrawSeparator(&dc, nullptr, separator, TRUE);
        }
        x += 10;
        const CRect combo(x, bar.top + 3, x + 120, bar.bottom - 3);
        // Leaves one pixel on each side for the border, which the look draws afterwards.
        dc.FillSolidRect(CRect(combo.left + 1, combo.top + 1, combo.right - 1, combo.bottom - 1),
                         data.colorWindow);
        Text(CRect(combo.left + 4, combo.top, combo.right - 16, combo.bottom), L"*.mp3",
             data.colorWindowText);
        look.OnDrawComboBorder(&dc, combo, FALSE, FALSE, TRUE, nullptr);
        look.OnDrawComboDropButton(&dc,
                                   CRect(combo.right - 14, combo.top + 1, combo.right - 1, combo.bottom - 1),
                                   FALSE, FALSE, TRUE, nullptr);
        return hot;
    }

    CRect Menu(CRect rect) {
        auto* lookXP = dynamic_cast<CQXVPVisualManagerXP*>(&look);
        // The image column holds a 16-pixel picture, the look's padding on both sides and one more
        // pixel: with a padding of 3 it is 23 wide.
        const int column = 16 + 2 * look.GetMenuButtonPadding() + 1;
        // The light brush covers the whole menu first, then the image column is painted over its
        // left part.
        if (lookXP != nullptr) {
            dc.FillRect(rect, &lookXP->brushMenuLight);
            CRect image(rect.left, rect.top, rect.left + column, rect.bottom);
            dc.FillRect(image, &lookXP->brushBarBkgnd);
        } else {
            dc.FillRect(rect, &data.brushBarFace);
        }
        look.OnDrawMenuShadow(&dc, rect, CRect(), look.menuShadowDepth, 100, 65, nullptr, nullptr, FALSE);
        // The border is drawn in the menu's own coordinates, so the origin moves to its corner for
        // this one call. It is set back to (0, 0) because the items below use canvas coordinates.
        dc.SetViewportOrg(rect.left, rect.top);
        look.OnDrawMenuBorder(&dc, nullptr, CRect(0, 0, rect.Width(), rect.Height()));
        dc.SetViewportOrg(0, 0);

        // Five items of 22 and a separator of 6 take 116 rows. Starting at 87 they end at 203,
        // above the menu's bottom at 220.
        const int itemHeight = 22;
        int y = rect.top + 3;
        struct Item {
            const wchar_t* text;
            bool hot, checked, disabled, separator;
        };
        const Item items[] = {
            {L"Start search", false, false, false, false}, {L"Find in list...", true, false, false, false},
            {nullptr, false, false, false, true},          {L"Show grid", false, true, false, false},
            {L"Paste", false, false, true, false},         {L"Unique results", false, false, false, false}};
        for (const Item& item : items) {
            // A separator has no text, so it must leave the loop's body before the label is drawn.
            if (item.separator) {
                look.OnDrawSeparator(&dc, nullptr, CRect(rect.left + column + 4, y, rect.right - 3, y + 6),
                                     FALSE);
                y += 6;
                continue;
            }
            CRect r(rect.left + 2, y, rect.right - 2, y + itemHeight);
            COLORREF text = item.disabled ? data.colorGrayText : data.colorMenuText;
            if (item.hot) {
                // The highlight comes before the label, which it would otherwise cover, and is
                // handed the text colour that the label then uses.
                look.OnHighlightMenuItem(&dc, nullptr, r, text);
            }
            // An XP look adds a filled and framed box in the image column; the check glyph itself
            // is drawn for the others too.
            if (item.checked) {
                CRect box(r.left + 1, r.top + 1, r.left + column - 3, r.bottom - 1);
                if (lookXP != nullptr) {
                    lookXP->OnFillHighlightedArea(&dc, box, &lookXP->brushCheckedFace, nullptr);
                    dc.Draw3dRect(box, lookXP->colorHighlightBorder, lookXP->colorHighlightBorder);
                }
                qxvlook::DrawGlyphCentered(&dc, 2, box, 0);
            }
            Text(CRect(r.left + column + 6, r.top, r.right, r.bottom), item.text, text);
            y += itemHeight;
        }
        return rect;
    }

    // Paints the strip, the page below it and three tabs, of which the first is active.
    void Tabs(CRect rect) {
        const CRect strip(rect.left, rect.top, rect.right, rect.top + 22);
        look.OnFillTabArea(&dc, nullptr, strip);
        const CRect page(rect.left, strip.bottom, rect.right, rect.bottom);
        dc.FillRect(page, &data.brushWindow);
        COLORREF dark = 0, black = 0, highlight = 0, face = 0, darkShadow = 0, light = 0;
        CBrush* faceBrush = nullptr;
        CBrush* blackBrush = nullptr;
        // Supplies the frame colours of the look. Of these, dark, black and highlight are used
        // below; the rest are needed just to make the call.
        look.GetTabFrameColors(nullptr, dark, black, highlight, face, darkShadow, light, faceBrush,
                               blackBrush);
        const wchar_t* labels[] = {L"Network", L"IP Ranges", L"Local"};
        int x = rect.left + 4;
        for (int i = 0; i < 3; i++) {
            const BOOL active = i == 0;
            // The active tab starts two rows higher and reaches one row further down. With the
            // strip from 84 to 106 it runs from 86 to 107, the others from 88 to 106.
            CRect tab(x, strip.top + (active ? 2 : 4), x + 60, strip.bottom + (active ? 1 : 0));
            look.OnFillTab(&dc, tab, &data.brushWindow, i, active, nullptr);
            dc.Draw3dRect(tab, active ? highlight : dark, black);
            Text(tab, labels[i], data.colorBarText, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
            x += 61;
        }
        dc.Draw3dRect(page, dark, black);
    }

    void TasksPane(CRect rect) {
        look.OnFillTasksPaneBackground(&dc, rect);
        const CRect caption(rect.left + 8, rect.top + 8, rect.right - 8, rect.top + 30);
        look.OnFillTasksGroupInterior(&dc, caption, TRUE);
        // Bold is for the caption alone; the previous font returns before the entries are written.
        CFont* old = dc.SelectObject(&data.fontBold);
        // Light text on the 2003 look's dark special caption, bar text on the others' plain one.
        const bool dark =
            dynamic_cast<CQXVPVisualManager2003*>(&look) != nullptr && CQXVPVisualManager2003::IsRichColor();
        Text(CRect(caption.left + 6, caption.top, caption.right, caption.bottom), L"Search options",
             dark ? data.colorWindow : data.colorBarText);
        dc.SelectObject(old);
        // The area starts on the row where the caption ends, so the two read as one group.
        const CRect area(caption.left, caption.bottom, caption.right, rect.bottom - 10);
        look.OnFillTasksGroupInterior(&dc, area, FALSE);
        look.OnDrawTasksGroupAreaBorder(&dc, area, FALSE, FALSE);
        Text(CRect(area.left + 8, area.top + 6, area.right, area.top + 24), L"Share name", data.colorHotText);
        Text(CRect(area.left + 8, area.top + 26, area.right, area.top + 44), L"Text in file",
             data.colorWindowText);
        Text(CRect(area.left + 8, area.top + 46, area.right, area.top + 64), L"Date and size",
             data.colorWindowText);
    }

    void Header(CRect rect) {
        look.OnFillHeaderCtrlBackground(nullptr, &dc, rect);
        const wchar_t* labels[] = {L"Name", L"Path", L"Size"};
        for (int i = 0; i < 3; i++) {
            // Three items of 63 fill 189 of the 190 pixels.
            CRect item(rect.left + i * 63, rect.top, rect.left + (i + 1) * 63, rect.bottom);
            CRect border = item;
            // The first item gets neither flag, the second one and the third the other, so three
            // variants of the border show side by side.
            look.OnDrawHeaderCtrlBorder(nullptr, &dc, border, i == 1, i == 2);
            Text(CRect(item.left + 4, item.top, item.right, item.bottom), labels[i], data.colorBtnText);
        }
        // The arrow ends 56 pixels in, inside the first column's 63.
        CRect arrow(rect.left + 44, rect.top + 6, rect.left + 56, rect.bottom - 6);
        look.OnDrawHeaderCtrlSortArrow(nullptr, &dc, arrow, TRUE);
    }

    void AutoHideAndSlider(CRect rect) {
        const CRect button(rect.left, rect.top, rect.left + 110, rect.bottom);
        look.OnFillAutoHideButtonBackground(&dc, button, nullptr);
        look.OnDrawAutoHideButtonBorder(&dc, button, CRect(1, 0, 1, 1), nullptr);
        Text(CRect(button.left + 6, button.top, button.right, button.bottom), L"Search Options",
             look.GetAutoHideButtonTextColor(nullptr));
        // The slider starts 10 pixels after the button's right edge.
        look.OnDrawSlider(&dc, nullptr, CRect(rect.left + 120, rect.top + 8, rect.right, rect.top + 14),
                          FALSE);
    }

    // Draws 35 glyphs across in each of five states, one state to a row.
    void Glyphs(CPoint at) {
        const int states[] = {0, 1, 4, 2, 3};
        for (int row = 0; row < 5; row++) {
            // The face and white variants sit on a dark band so they can be seen.
            const bool light = states[row] == 2 || states[row] == 3;
            // The band is as high as the row step, so bands meet without a gap: the first covers
            // 284 to 298, the next starts at 298. It begins 2 pixels above and left of the glyphs.
            dc.FillSolidRect(at.x - 2, at.y + row * 14 - 2, 35 * 15 + 2, 14,
                             light ? data.colorBtnShadow : data.colorWindow);
            for (int id = 0; id < 35; id++) {
                qxvlook::DrawGlyphAt(&dc, id, CPoint(at.x + id * 15, at.y + row * 14), states[row]);
            }
        }
    }

    // Draws three panes from left to right, each placed 2 pixels after the one before, and returns
    // the inside of the progress pane.
    CRect StatusBar(CRect rect) {
        dc.FillRect(rect, &data.brushBtnFace);
        const CRect ready(rect.left + 2, rect.top + 3, rect.left + 240, rect.bottom - 2);
        look.OnDrawStatusBarPaneBorder(&dc, nullptr, ready, 0, 0);
        Text(CRect(ready.left + 4, ready.top, ready.right, ready.bottom), L"Search completed",
             data.colorBtnText);
        const CRect count(ready.right + 2, ready.top, ready.right + 100, ready.bottom);
        look.OnDrawStatusBarPaneBorder(&dc, nullptr, count, 1, 0);
        Text(CRect(count.left + 4, count.top, count.right, count.bottom), L"128 items", data.colorBtnText);
        const CRect progress(count.right + 2, ready.top, rect.right - 20, ready.bottom);
        look.OnDrawStatusBarPaneBorder(&dc, nullptr, progress, 2, 0);
        CRect inside = progress;
        // Drawn in by one pixel so that the progress bar does not cover the pane's border and the
        // returned rectangle holds none of it.
        inside.DeflateRect(1, 1);
        look.OnDrawStatusBarProgress(&dc, nullptr, inside, 100, 60, data.colorHighlight,
                                     static_cast<COLORREF>(-1), static_cast<COLORREF>(-1), TRUE);
        // The size box takes the last 18 pixels; the progress pane stopped at 20, so they stay
        // apart.
        look.OnDrawStatusBarSizeBox(&dc, nullptr,
                                    CRect(rect.right - 18, rect.top + 3, rect.right, rect.bottom));
        return inside;
    }

    CQXVPVisualManager& look;
    CDC& dc;
    QXVGlobalData& data;
    CQXVPToolBarImages images;
    CFont* oldFont = nullptr;
};

} // namespace

GalleryPlaces PaintGallery(CQXVPVisualManager& look, CDC& dc) {
    // The gallery lives for this call alone, and its end puts the caller's font back into the DC.
    Gallery gallery(look, dc);
    return gallery.Paint();
}

} // namespace looktest
