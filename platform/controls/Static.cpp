/*
 * Runs a label whose style type makes it text, an image, a box, an etched line or an item its
 * parent draws. The style is read from the window whenever it is needed, so no copy can go stale.
 * For images, WM_CREATE and WM_SETTEXT load a named resource through LoadImageNamed, and the STM_
 * messages hand over a finished handle; both meet in SetImage. m_loaded records the bitmap that
 * the control has to delete itself. What Handle does not answer goes to HandleDrawnControlMessage,
 * with Paint as the drawing callback.
 */
#include "platform/controls/Static.h"

#include "platform/controls/BasicControls.h"
#include "platform/controls/ControlWindow.h"
#include "platform/controls/StaticPaint.h"
#include "platform/gdi/Text.h"

namespace platform::controls {

namespace {

// A resource number travels in a window text as 0xFFFF and the number.
LPCWSTR ResourceName(LPCWSTR text) {
    if (text != nullptr && text[0] == 0xFFFF) {
        return MAKEINTRESOURCEW(static_cast<WORD>(text[1]));
    }
    return text;
}

// Turns the style into DrawTextW flags in steps whose order matters: the type gives the base, then
// centring and ellipses take DT_WORDBREAK away again, because they work on a single line.
// SS_CENTER with SS_ENDELLIPSIS ends as DT_EXPANDTABS, DT_CENTER, DT_END_ELLIPSIS and
// DT_SINGLELINE.
UINT TextFormat(DWORD style) {
    UINT format = DT_EXPANDTABS;
    switch (style & SS_TYPEMASK) {
    case SS_CENTER:
        format |= DT_CENTER | DT_WORDBREAK;
        break;
    case SS_RIGHT:
        format |= DT_RIGHT | DT_WORDBREAK;
        break;
    case SS_SIMPLE:
        // Assigned rather than added, so tabs are not expanded either.
        format = DT_SINGLELINE;
        break;
    case SS_LEFTNOWORDWRAP:
        break;
    default:
        format |= DT_WORDBREAK;
        break;
    }
    if ((style & SS_NOPREFIX) != 0) {
        format |= DT_NOPREFIX;
    }
    if ((style & SS_CENTERIMAGE) != 0) {
        // A centred text is one line in the middle of the box.
        format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
    }
    // The ellipsis styles are values of one field, not separate bits: SS_WORDELLIPSIS has the bits
    // of both others, so testing single bits would mistake it for them.
    switch (style & SS_ELLIPSISMASK) {
    case SS_ENDELLIPSIS:
        format = (format & ~DT_WORDBREAK) | DT_END_ELLIPSIS | DT_SINGLELINE;
        break;
    case SS_PATHELLIPSIS:
        format = (format & ~DT_WORDBREAK) | DT_PATH_ELLIPSIS | DT_SINGLELINE;
        break;
    case SS_WORDELLIPSIS:
        format = (format & ~DT_WORDBREAK) | DT_WORD_ELLIPSIS | DT_SINGLELINE;
        break;
    default:
        break;
    }
    return format;
}

} // namespace

Static::Static(HWND hwnd, const CREATESTRUCTW& cs) : m_hwnd(hwnd), m_instance(cs.hInstance) {}

// Deletes just the bitmap loaded by name. An icon from LoadIconW is shared and must not be
// destroyed, and an image set by message belongs to its sender.
Static::~Static() {
    if (m_loaded != nullptr) {
        DeleteObject(m_loaded);
    }
}

DWORD Static::Style() const {
    return static_cast<DWORD>(GetWindowLongW(m_hwnd, GWL_STYLE));
}

// Returns the previous image without freeing it; the callers compare it with m_loaded to settle
// who owns it.
HANDLE Static::SetImage(HANDLE image) {
    HANDLE old = m_image;
    m_image = image;
    const DWORD style = Style();
    if (image != nullptr && (style & (SS_CENTERIMAGE | SS_REALSIZECONTROL)) == 0) {
        const SIZE size = ImageSize(image, Type() == SS_ICON ? DST_ICON : DST_BITMAP);
        SetWindowPos(m_hwnd, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    InvalidateRect(m_hwnd, nullptr, TRUE);
    return old;
}

void Static::LoadImageNamed(LPCWSTR name) {
    LPCWSTR resource = ResourceName(name);
    // A resource number is not a readable pointer, so IS_INTRESOURCE has to be tested before the
    // first character is read. A null or empty name keeps the current image.
    if (resource != nullptr && (IS_INTRESOURCE(resource) || *resource != L'\0')) {
        // Stays null for an icon, so that m_loaded never takes a handle that DeleteObject must not
        // get.
        HBITMAP bitmap = nullptr;
        HANDLE image = nullptr;
        if (Type() == SS_BITMAP) {
            image = bitmap = LoadBitmapW(m_instance, resource);
        } else {
            image = LoadIconW(m_instance, resource);
        }
        // The new image goes in before the old bitmap is deleted, so m_image does not point at a
        // deleted one. If loading fails, the image becomes null and the control shows none.
        const HANDLE old = SetImage(image);
        if (old != nullptr && old == m_loaded) {
            DeleteObject(m_loaded);
        }
        m_loaded = bitmap;
    }
}

void Static::PaintText(HDC dc, const RECT& rc) const {
    DrawLabelText(dc, WindowText(m_hwnd), rc, TextFormat(Style()), IsWindowEnabled(m_hwnd) != FALSE);
}

void Static::PaintBox(HDC dc, const RECT& rc) const {
    RECT r = rc;
    switch (Type()) {
    case SS_BLACKRECT:
        // System colour brushes belong to the system and must not be deleted.
        FillRect(dc, &r, GetSysColorBrush(COLOR_3DDKSHADOW));
        break;
    case SS_GRAYRECT:
        FillRect(dc, &r, GetSysColorBrush(COLOR_3DSHADOW));
        break;
    case SS_WHITERECT:
        FillRect(dc, &r, GetSysColorBrush(COLOR_3DHILIGHT));
        break;
    case SS_BLACKFRAME:
        FrameRect(dc, &r, GetSysColorBrush(COLOR_3DDKSHADOW));
        break;
    case SS_GRAYFRAME:
        FrameRect(dc, &r, GetSysColorBrush(COLOR_3DSHADOW));
        break;
    case SS_WHITEFRAME:
        FrameRect(dc, &r, GetSysColorBrush(COLOR_3DHILIGHT));
        break;
    case SS_ETCHEDHORZ:
        DrawEdge(dc, &r, EDGE_ETCHED, BF_TOP);
        break;
    case SS_ETCHEDVERT:
        DrawEdge(dc, &r, EDGE_ETCHED, BF_LEFT);
        break;
    case SS_ETCHEDFRAME:
        DrawEdge(dc, &r, EDGE_ETCHED, BF_RECT);
        break;
    default:
        break;
    }
}

void Static::Paint(HDC dc) {
    RECT rc;
    GetClientRect(m_hwnd, &rc);
    // The parent may change the DC freely while answering WM_CTLCOLORSTATIC; both ways out of this
    // method restore it.
    const int saved = SaveDC(dc);
    // The font is selected before the parent is asked, so the parent can still choose another one
    // for this DC.
    SelectObject(dc, m_font != nullptr ? m_font : GetStockObject(DEFAULT_GUI_FONT));
    HWND parent = GetParent(m_hwnd);
    auto brush =
        parent != nullptr
            ? reinterpret_cast<HBRUSH>(SendMessageW(parent, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                                    reinterpret_cast<LPARAM>(m_hwnd)))
            : nullptr;
    // Without a parent, or with one that gives no brush, the colours are set here, since nobody
    // else has chosen them.
    if (brush == nullptr) {
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        brush = GetSysColorBrush(COLOR_BTNFACE);
    }
    const DWORD type = Type();
    if (type == SS_OWNERDRAW) {
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_STATIC;
        dis.CtlID = static_cast<UINT>(GetDlgCtrlID(m_hwnd));
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = IsWindowEnabled(m_hwnd) ? 0 : ODS_DISABLED;
        dis.hwndItem = m_hwnd;
        dis.hDC = dc;
        dis.rcItem = rc;
        SendMessageW(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
        // An owner-drawn control leaves before the background fill, so the parent has to paint the
        // whole rectangle.
        RestoreDC(dc, saved);
        return;
    }
    // The range tests rely on the SS_ type values being consecutive, from SS_BLACKRECT to
    // SS_WHITEFRAME and from SS_ETCHEDHORZ to SS_ETCHEDFRAME.
    const bool box = type >= SS_BLACKRECT && type <= SS_WHITEFRAME;
    const bool etched = type >= SS_ETCHEDHORZ && type <= SS_ETCHEDFRAME;
    if (!box && type != SS_ETCHEDHORZ && type != SS_ETCHEDVERT) {
        FillRect(dc, &rc, brush);
    }
    RECT content = rc;
    if ((Style() & SS_SUNKEN) != 0) {
        // BF_ADJUST shrinks content by the edge just drawn, so what follows stays inside it.
        DrawEdge(dc, &content, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    }
    if (box || etched) {
        PaintBox(dc, content);
    } else if (IsImage()) {
        if (m_image != nullptr) {
            const UINT align = (Style() & SS_CENTERIMAGE) != 0 ? DT_CENTER | DT_VCENTER : DT_LEFT | DT_TOP;
            DrawImageAligned(dc, content, m_image, type == SS_ICON ? DST_ICON : DST_BITMAP, align,
                             IsWindowEnabled(m_hwnd) != FALSE);
        }
    } else {
        PaintText(dc, content);
    }
    RestoreDC(dc, saved);
}

LRESULT Static::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    const bool notify = (Style() & SS_NOTIFY) != 0;
    switch (message) {
    case WM_CREATE:
        if (IsImage()) {
            LoadImageNamed(reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpszName);
        }
        return 0;
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    case WM_NCHITTEST:
        // HTTRANSPARENT passes the mouse on to the window underneath, such as the parent dialog.
        return notify ? HTCLIENT : HTTRANSPARENT;
    case WM_SETTEXT:
        if (IsImage()) {
            // The name is not stored as window text, and the answer is TRUE even when nothing
            // could be loaded.
            LoadImageNamed(reinterpret_cast<LPCWSTR>(lParam));
            return TRUE;
        } else {
            const LRESULT result = DefWindowProcW(m_hwnd, message, wParam, lParam);
            InvalidateRect(m_hwnd, nullptr, TRUE);
            return result;
        }
    case WM_ENABLE:
        if (notify) {
            NotifyCommand(m_hwnd, wParam != 0 ? STN_ENABLE : STN_DISABLE);
        }
        InvalidateRect(m_hwnd, nullptr, TRUE);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (notify) {
            NotifyCommand(m_hwnd, message == WM_LBUTTONDOWN ? STN_CLICKED : STN_DBLCLK);
        }
        return 0;
    case STM_SETICON:
        return Type() == SS_ICON ? reinterpret_cast<LRESULT>(SetImage(reinterpret_cast<HANDLE>(wParam))) : 0;
    case STM_GETICON:
        return Type() == SS_ICON ? reinterpret_cast<LRESULT>(m_image) : 0;
    case STM_SETIMAGE:
        // The kind of image must match the control's type; otherwise nothing changes and the
        // answer is 0.
        if ((wParam == IMAGE_ICON && Type() == SS_ICON) || (wParam == IMAGE_BITMAP && Type() == SS_BITMAP)) {
            const HANDLE old = SetImage(reinterpret_cast<HANDLE>(lParam));
            if (old != nullptr && old == m_loaded) {
                // The sender now holds the bitmap this control loaded. Forgetting it here keeps
                // the destructor from deleting it under its new owner.
                m_loaded = nullptr;
            }
            return reinterpret_cast<LRESULT>(old);
        }
        return 0;
    case STM_GETIMAGE:
        if ((wParam == IMAGE_ICON && Type() == SS_ICON) || (wParam == IMAGE_BITMAP && Type() == SS_BITMAP)) {
            return reinterpret_cast<LRESULT>(m_image);
        }
        return 0;
    default:
        break;
    }
    return HandleDrawnControlMessage(m_hwnd, m_font, message, wParam, lParam, [this](HDC dc) { Paint(dc); });
}

} // namespace platform::controls
