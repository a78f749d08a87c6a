/*
 * Draws every kind of button. Paint prepares the device context with the font and the parent's
 * colours, then hands over to one method for owner-drawn, group, push or check looks. The last
 * three share PaintLabel, which places the text or image and reports the rectangle it used.
 * Drawing reads the state kept by the message handling and changes none of it.
 */
#include "platform/controls/Button.h"

#include "platform/controls/StaticPaint.h"
#include "platform/gdi/Text.h"

#include <string>

namespace platform::controls {

namespace {

constexpr int kCheckBoxSize = 13;
// In pixels: a label beside a box on the left starts 13 + 4 = 17 from the edge.
constexpr int kCheckGap = 4;

UINT HorizontalAlign(DWORD style, UINT fallback) {
    // BS_CENTER is the left and right bits together, so it serves as the mask. With neither bit
    // set, the caller's default applies: centred for push looks, left for check boxes and
    // captions.
    switch (style & BS_CENTER) {
    case BS_LEFT:
        return DT_LEFT;
    case BS_RIGHT:
        return DT_RIGHT;
    case BS_CENTER:
        return DT_CENTER;
    default:
        return fallback;
    }
}

UINT VerticalAlign(DWORD style) {
    // BS_VCENTER is likewise the top and bottom bits together; both or neither mean centred.
    switch (style & BS_VCENTER) {
    case BS_TOP:
        return DT_TOP;
    case BS_BOTTOM:
        return DT_BOTTOM;
    default:
        return DT_VCENTER;
    }
}

} // namespace

HBRUSH Button::Background(HDC dc) const {
    HWND parent = GetParent(m_hwnd);
    // The parent may set text and background colours on the device context while it answers, and
    // later label drawing uses them. The brush stays its owner's and is not deleted here.
    auto brush =
        parent != nullptr
            ? reinterpret_cast<HBRUSH>(SendMessageW(parent, WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(dc),
                                                    reinterpret_cast<LPARAM>(m_hwnd)))
            : nullptr;
    // Without a parent or an answer, the system's button colours stand in, set on the device
    // context as the parent would have done.
    if (brush == nullptr) {
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        brush = GetSysColorBrush(COLOR_BTNFACE);
    }
    return brush;
}

RECT Button::PaintLabel(HDC dc, RECT rc, UINT defaultAlign, bool offset) const {
    const DWORD style = Style();
    const UINT align = HorizontalAlign(style, defaultAlign) | VerticalAlign(style);
    if (offset) {
        // Moves the label one pixel right and down, so that it seems to sink with the button.
        OffsetRect(&rc, 1, 1);
    }
    const bool enabled = IsWindowEnabled(m_hwnd) != FALSE;
    // An image style with no image set falls through to the text. BS_ICON wins when both styles
    // are present.
    if ((style & (BS_BITMAP | BS_ICON)) != 0 && m_image != nullptr) {
        const UINT kind = (style & BS_ICON) != 0 ? DST_ICON : DST_BITMAP;
        return DrawImageAligned(dc, rc, m_image, kind, align, enabled);
    }
    const std::wstring text = WindowText(m_hwnd);
    const UINT lines = (style & BS_MULTILINE) != 0 ? DT_WORDBREAK : DT_SINGLELINE;
    // The text is measured first and its rectangle aligned as a block, because DrawTextW applies
    // centre and bottom vertical alignment to single lines only. It is then drawn from the top
    // left of that block.
    RECT measured = rc;
    DrawTextW(dc, text.c_str(), -1, &measured, lines | align | DT_CALCRECT);
    const RECT placed = AlignRect(rc, measured.right - measured.left, measured.bottom - measured.top, align);
    DrawLabelText(dc, text, placed, lines | DT_LEFT | DT_TOP, enabled);
    return placed;
}

void Button::PaintPush(HDC dc, RECT rc) const {
    const bool isDefault = Type() == BS_DEFPUSHBUTTON;
    // A push-like box that is checked or indeterminate looks down even when nobody is pressing it.
    const bool down = m_pushed || (IsCheckKind() && m_check != BST_UNCHECKED);
    if (isDefault) {
        FrameRect(dc, &rc, GetSysColorBrush(COLOR_WINDOWFRAME));
        // All later drawing moves inside the default border. For a 100 by 30 button, rc becomes
        // 1,1 to 99,29 and the content below 4,4 to 96,26.
        InflateRect(&rc, -1, -1);
    }
    if ((Style() & BS_FLAT) != 0) {
        FrameRect(dc, &rc, GetSysColorBrush(COLOR_WINDOWFRAME));
        RECT inner = rc;
        InflateRect(&inner, -1, -1);
        FillRect(dc, &inner, GetSysColorBrush(down ? COLOR_BTNSHADOW : COLOR_BTNFACE));
    } else if (m_pushed && isDefault) {
        // A pushed default button shows a flat shadow frame rather than the sunken edge.
        FrameRect(dc, &rc, GetSysColorBrush(COLOR_BTNSHADOW));
        RECT inner = rc;
        InflateRect(&inner, -1, -1);
        FillRect(dc, &inner, GetSysColorBrush(COLOR_BTNFACE));
    } else {
        RECT frame = rc;
        // Pressed and checked are exclusive here: the checked look is used only while the button
        // is not being pressed.
        DrawFrameControl(dc, &frame, DFC_BUTTON,
                         DFCS_BUTTONPUSH | (m_pushed ? DFCS_PUSHED : 0) |
                             (down && !m_pushed ? DFCS_CHECKED : 0));
    }
    RECT content = rc;
    InflateRect(&content, -3, -3);
    PaintLabel(dc, content, DT_CENTER, down);
    if (m_focused) {
        RECT focus = rc;
        InflateRect(&focus, -3, -3);
        DrawFocusRect(dc, &focus);
    }
}

void Button::PaintCheck(HDC dc, RECT rc) const {
    const DWORD style = Style();
    const DWORD type = Type();
    const bool radio = type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
    const bool boxRight = (style & BS_LEFTTEXT) != 0;
    // Centres the box vertically: in a height of 20 it starts at (20 - 13) / 2 = 3 and ends at 16.
    const int boxTop = rc.top + (rc.bottom - rc.top - kCheckBoxSize) / 2;
    const int boxLeft = boxRight ? rc.right - kCheckBoxSize : rc.left;
    RECT box{boxLeft, boxTop, boxLeft + kCheckBoxSize, boxTop + kCheckBoxSize};
    UINT state = radio ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK;
    if (m_check == BST_INDETERMINATE) {
        // Assigned rather than added, since the three-state flag replaces the box kind. The
        // pushed, inactive and flat flags are added afterwards.
        state = DFCS_BUTTON3STATE | DFCS_CHECKED;
    } else if (m_check == BST_CHECKED) {
        state |= DFCS_CHECKED;
    }
    state |= m_pushed ? DFCS_PUSHED : 0;
    state |= IsWindowEnabled(m_hwnd) ? 0 : DFCS_INACTIVE;
    state |= (style & BS_FLAT) != 0 ? DFCS_FLAT : 0;
    DrawFrameControl(dc, &box, DFC_BUTTON, state);
    RECT label = rc;
    if (boxRight) {
        label.right -= kCheckBoxSize + kCheckGap;
    } else {
        label.left += kCheckBoxSize + kCheckGap;
    }
    RECT placed = PaintLabel(dc, label, DT_LEFT, false);
    if (m_focused) {
        // The focus rectangle surrounds the label where it was actually placed, one pixel out, and
        // is clipped to the client area.
        InflateRect(&placed, 1, 1);
        IntersectRect(&placed, &placed, &rc);
        DrawFocusRect(dc, &placed);
    }
}

void Button::PaintGroup(HDC dc, RECT rc) const {
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    RECT frame = rc;
    // Runs the top line through the middle of the caption: a text height of 16 puts it at 8.
    frame.top += tm.tmHeight / 2;
    DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
    RECT label{rc.left + 8, rc.top, rc.right - 8, rc.top + tm.tmHeight};
    const std::wstring text = WindowText(m_hwnd);
    // Without a caption the frame line stays unbroken.
    if (text.empty()) {
        return;
    }
    RECT measured = label;
    DrawTextW(dc, text.c_str(), -1, &measured, DT_SINGLELINE | DT_CALCRECT);
    // The caption interrupts the frame line, with a little space on either side.
    RECT gap{label.left - 2, label.top, measured.right + 2, label.bottom};
    // Erases the line with the parent's brush, so the gap matches the surface around it; the
    // caption must be drawn after this.
    FillRect(dc, &gap, Background(dc));
    PaintLabel(dc, label, DT_LEFT, false);
}

void Button::PaintOwnerDrawn(HDC dc, RECT rc, UINT action) const {
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = static_cast<UINT>(GetDlgCtrlID(m_hwnd));
    dis.itemAction = action;
    dis.itemState = (m_pushed ? ODS_SELECTED : 0) | (m_focused ? ODS_FOCUS : 0) |
                    (IsWindowEnabled(m_hwnd) ? 0 : ODS_DISABLED);
    dis.hwndItem = m_hwnd;
    dis.hDC = dc;
    dis.rcItem = rc;
    // The parent does the drawing before this returns; dis lives on the stack and its address is
    // valid only until then.
    SendMessageW(GetParent(m_hwnd), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

void Button::Paint(HDC dc) {
    RECT rc;
    GetClientRect(m_hwnd, &rc);
    // The matching restore undoes the font and colours set here, and whatever the parent selected
    // while handling its messages.
    const int saved = SaveDC(dc);
    // Must come before any text is measured, as caption heights and label sizes depend on the
    // selected font.
    SelectObject(dc, m_font != nullptr ? m_font : GetStockObject(DEFAULT_GUI_FONT));
    // Asked for even where the brush goes unused, because the call also sets the colours on the
    // device context.
    const HBRUSH background = Background(dc);
    if (Type() == BS_OWNERDRAW) {
        PaintOwnerDrawn(dc, rc, ODA_DRAWENTIRE);
    } else if (Type() == BS_GROUPBOX) {
        // A group box only frames the controls and pictures its parent shows inside it.
        PaintGroup(dc, rc);
    } else {
        FillRect(dc, &rc, background);
        if (IsPushLook()) {
            PaintPush(dc, rc);
        } else {
            PaintCheck(dc, rc);
        }
    }
    RestoreDC(dc, saved);
}

} // namespace platform::controls
