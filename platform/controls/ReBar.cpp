/*
 * Runs a bar of bands that can each hold a child window. Messages and mouse drags change m_bands;
 * Layout then derives m_places from it, one place per band at the same index, moves the children,
 * fits the bar's height and asks for a repaint. Painting, hit tests and queries read m_places, so
 * a change to the bands needs a Layout before any of them runs. A press starts either a border
 * drag or a band drag under mouse capture, and losing the capture is what ends both and tells the
 * parent.
 */
#include "platform/controls/ReBar.h"

#include "platform/controls/ControlWindow.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Image.h"
#include "platform/gdi/SystemImages.h"
#include "platform/gdi/Text.h"
#include "platform/user/Cursor.h"
#include "platform/user/MouseApi.h"
#include "platform/user/SystemApi.h"

#include <algorithm>
#include <utility>

namespace platform::controls {

namespace {

// The fields are used without further size checks, so a shorter structure is refused; a longer one
// passes.
bool Covers(const REBARBANDINFOW* info) {
    return info != nullptr && info->cbSize >= sizeof(REBARBANDINFOW);
}

int Width(const RECT& r) {
    return r.right - r.left;
}

// How near a band's right edge a press drags the border to the next band.
constexpr int kSizingBorder = 4;

// Puts the font, mode and colour back so that the DC reaches the next band as it was.
void DrawBandText(HDC dc, const std::wstring& text, RECT rect, COLORREF color) {
    HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColor = SetTextColor(dc, color);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    SetTextColor(dc, oldColor);
    SetBkMode(dc, oldMode);
    SelectObject(dc, oldFont);
}

} // namespace

ReBar::ReBar(HWND hwnd, const CREATESTRUCTW&) : m_hwnd(hwnd) {}

LRESULT ReBar::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case RB_INSERTBANDW:
        return InsertBand(wParam, reinterpret_cast<const REBARBANDINFOW*>(lParam));
    case RB_DELETEBAND:
        return DeleteBand(wParam);
    case RB_GETBANDCOUNT:
        return Count();
    case RB_GETBANDINFOW:
        return GetBandInfo(wParam, reinterpret_cast<REBARBANDINFOW*>(lParam));
    case RB_SETBANDINFOW:
        return SetBandInfo(wParam, reinterpret_cast<const REBARBANDINFOW*>(lParam));
    case RB_MOVEBAND:
        return MoveBand(wParam, static_cast<WPARAM>(lParam));
    case RB_GETROWCOUNT:
        return rebar::RowCount(m_places);
    case RB_GETBARHEIGHT:
        return m_height;
    case RB_GETROWHEIGHT:
        return Valid(wParam) ? m_places[wParam].band.bottom - m_places[wParam].band.top : 0;
    case RB_GETRECT:
        if (!Valid(wParam) || lParam == 0)
            return FALSE;
        *reinterpret_cast<RECT*>(lParam) = m_places[wParam].band;
        return TRUE;
    case RB_IDTOINDEX:
        for (int i = 0; i < Count(); ++i) {
            if (m_bands[i].id == wParam)
                return i;
        }
        return -1;
    case WM_SIZE:
        // Layout resizes the window itself, which sends WM_SIZE again; the flag stops it from
        // starting over inside its own run.
        if (!m_laying)
            Layout();
        return 0;
    case WM_LBUTTONDOWN:
        OnButtonDown(MousePoint(lParam));
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(MousePoint(lParam));
        return 0;
    case WM_LBUTTONUP:
        // Releasing the capture sends WM_CAPTURECHANGED, and EndDrag does the rest there.
        if (m_dragged >= 0 || m_sizing >= 0)
            ReleaseCapture();
        return 0;
    case WM_SETCURSOR: {
        // The message carries no position, so the cursor is asked for it. A child's WM_SETCURSOR
        // can arrive here through its default handling, hence the test that wParam is the rebar
        // itself.
        POINT pt{};
        GetCursorPos(&pt);
        ScreenToClient(m_hwnd, &pt);
        if (reinterpret_cast<HWND>(wParam) == m_hwnd && (m_sizing >= 0 || BorderAt(pt) >= 0)) {
            SetCursor(LoadCursorW(nullptr, IDC_SIZEWE));
            return TRUE;
        }
        return DefWindowProcW(m_hwnd, message, wParam, lParam);
    }
    case WM_CAPTURECHANGED:
        EndDrag();
        return 0;
    // The bands' children talk to the rebar's parent, as if the rebar were not there.
    case WM_COMMAND:
    case WM_NOTIFY:
        return GetParent(m_hwnd) != nullptr ? SendMessageW(GetParent(m_hwnd), message, wParam, lParam) : 0;
    case WM_ERASEBKGND:
        // Paint fills the whole client area first, so nothing needs erasing.
        return TRUE;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(m_hwnd, &ps);
        Paint(dc);
        EndPaint(m_hwnd, &ps);
        return 0;
    }
    default:
        return DefWindowProcW(m_hwnd, message, wParam, lParam);
    }
}

// Takes over only the fields the mask names, so a new band keeps its defaults and an existing one
// its other values. It does not lay out; the callers do that once afterwards.
void ReBar::Apply(Band& band, const REBARBANDINFOW& info) {
    const UINT mask = info.fMask;
    if ((mask & RBBIM_STYLE) != 0)
        band.size.style = info.fStyle;
    if ((mask & RBBIM_COLORS) != 0) {
        band.clrFore = info.clrFore;
        band.clrBack = info.clrBack;
    }
    if ((mask & RBBIM_TEXT) != 0) {
        band.text = info.lpText != nullptr ? info.lpText : L"";
        // Measured when the text changes, so that a layout needs no device context.
        band.size.cxText = TextWidth(band.text);
    }
    if ((mask & RBBIM_IMAGE) != 0)
        band.image = info.iImage;
    if ((mask & RBBIM_CHILD) != 0 && info.hwndChild != band.child) {
        // A child the band lets go of is hidden; only a band's child shows in the rebar.
        if (band.child != nullptr && IsWindow(band.child))
            ShowWindow(band.child, SW_HIDE);
        band.child = info.hwndChild;
        // Only the parent changes here; the Layout that follows places the child and shows or
        // hides it.
        if (band.child != nullptr)
            SetParent(band.child, m_hwnd);
    }
    if ((mask & RBBIM_CHILDSIZE) != 0) {
        band.size.cxMinChild = static_cast<int>(info.cxMinChild);
        band.size.cyMinChild = static_cast<int>(info.cyMinChild);
        band.cyChild = info.cyChild;
        band.cyMaxChild = info.cyMaxChild;
        band.cyIntegral = info.cyIntegral;
    }
    if ((mask & RBBIM_SIZE) != 0)
        band.size.cx = static_cast<int>(info.cx);
    if ((mask & RBBIM_BACKGROUND) != 0)
        band.background = info.hbmBack;
    if ((mask & RBBIM_ID) != 0)
        band.id = info.wID;
    if ((mask & RBBIM_IDEALSIZE) != 0)
        band.cxIdeal = info.cxIdeal;
    if ((mask & RBBIM_LPARAM) != 0)
        band.lParam = info.lParam;
    if ((mask & RBBIM_HEADERSIZE) != 0)
        band.size.cxHeader = static_cast<int>(info.cxHeader);
}

LRESULT ReBar::InsertBand(WPARAM index, const REBARBANDINFOW* info) {
    if (!Covers(info))
        return FALSE;
    Band band;
    Apply(band, *info);
    // An index at or past the end appends, and so does -1, which is a huge value as a WPARAM.
    const auto at = index >= m_bands.size() ? m_bands.end() : m_bands.begin() + static_cast<ptrdiff_t>(index);
    m_bands.insert(at, std::move(band));
    Layout();
    return TRUE;
}

LRESULT ReBar::DeleteBand(WPARAM index) {
    if (!Valid(index))
        return FALSE;
    // The child is only hidden, not destroyed, and its parent remains the rebar.
    if (HWND child = m_bands[index].child; child != nullptr && IsWindow(child))
        ShowWindow(child, SW_HIDE);
    m_bands.erase(m_bands.begin() + static_cast<ptrdiff_t>(index));
    // The erased band may have shifted the index a drag holds, so any drag ends here.
    if (m_dragged >= 0 || m_sizing >= 0)
        ReleaseCapture();
    Layout();
    return TRUE;
}

// Fills only the fields the caller's mask asks for and leaves the others untouched.
LRESULT ReBar::GetBandInfo(WPARAM index, REBARBANDINFOW* info) const {
    if (!Valid(index) || !Covers(info))
        return FALSE;
    const Band& band = m_bands[index];
    const UINT mask = info->fMask;
    if ((mask & RBBIM_STYLE) != 0)
        info->fStyle = band.size.style;
    if ((mask & RBBIM_COLORS) != 0) {
        info->clrFore = band.clrFore;
        info->clrBack = band.clrBack;
    }
    if ((mask & RBBIM_TEXT) != 0 && info->lpText != nullptr && info->cch > 0) {
        // cch counts the terminator: with cch 4, "Search" comes back as "Sea" and a NUL.
        const size_t n = std::min<size_t>(band.text.size(), info->cch - 1);
        std::copy_n(band.text.begin(), n, info->lpText);
        info->lpText[n] = L'\0';
    }
    if ((mask & RBBIM_IMAGE) != 0)
        info->iImage = band.image;
    if ((mask & RBBIM_CHILD) != 0)
        info->hwndChild = band.child;
    if ((mask & RBBIM_CHILDSIZE) != 0) {
        info->cxMinChild = static_cast<UINT>(band.size.cxMinChild);
        info->cyMinChild = static_cast<UINT>(band.size.cyMinChild);
        info->cyChild = band.cyChild;
        info->cyMaxChild = band.cyMaxChild;
        info->cyIntegral = band.cyIntegral;
    }
    // The width the band has now, as the user or the layout left it.
    if ((mask & RBBIM_SIZE) != 0)
        info->cx = static_cast<UINT>(m_places[index].row >= 0 ? Width(m_places[index].band) : band.size.cx);
    if ((mask & RBBIM_BACKGROUND) != 0)
        info->hbmBack = band.background;
    if ((mask & RBBIM_ID) != 0)
        info->wID = band.id;
    if ((mask & RBBIM_IDEALSIZE) != 0)
        info->cxIdeal = band.cxIdeal;
    if ((mask & RBBIM_LPARAM) != 0)
        info->lParam = band.lParam;
    // Answers the width worked out from the band's whole size record, not simply the cxHeader that
    // Apply stored.
    if ((mask & RBBIM_HEADERSIZE) != 0)
        info->cxHeader = static_cast<UINT>(rebar::HeaderWidth(band.size));
    return TRUE;
}

LRESULT ReBar::SetBandInfo(WPARAM index, const REBARBANDINFOW* info) {
    if (!Valid(index) || !Covers(info))
        return FALSE;
    Apply(m_bands[index], *info);
    Layout();
    return TRUE;
}

LRESULT ReBar::MoveBand(WPARAM from, WPARAM to) {
    if (!Valid(from) || !Valid(to))
        return FALSE;
    if (from != to) {
        Band band = std::move(m_bands[from]);
        m_bands.erase(m_bands.begin() + static_cast<ptrdiff_t>(from));
        // The target is the index the band ends up with, counted after its removal: moving 0 to 2
        // in A B C leaves B C, then gives B C A. As both indices were valid before, the target is
        // at most the shortened list's end.
        m_bands.insert(m_bands.begin() + static_cast<ptrdiff_t>(to), std::move(band));
        Layout();
    }
    return TRUE;
}

// Keeps the order of m_bands, because place i is read as that of band i.
std::vector<rebar::BandSize> ReBar::Sizes() const {
    std::vector<rebar::BandSize> sizes;
    sizes.reserve(m_bands.size());
    for (const Band& band : m_bands)
        sizes.push_back(band.size);
    return sizes;
}

void ReBar::Layout() {
    RECT client{};
    GetClientRect(m_hwnd, &client);
    // The width goes in and the height comes out: the bar's own height has no say in the layout.
    m_places = rebar::LayOutBands(Sizes(), Width(client));
    for (size_t i = 0; i < m_bands.size(); ++i) {
        HWND child = m_bands[i].child;
        if (child == nullptr || !IsWindow(child))
            continue;
        const RECT& r = m_places[i].child;
        // A negative row marks a band that has no place in the bar, so its child must not show
        // either.
        if (m_places[i].row < 0) {
            ShowWindow(child, SW_HIDE);
            continue;
        }
        MoveWindow(child, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
        ShowWindow(child, SW_SHOWNOACTIVATE);
    }
    const int height = rebar::BarHeight(m_places);
    if (height != m_height) {
        // Stored before the parent is told: if its handler resizes the bar and so causes another
        // Layout, the same height is not announced twice.
        m_height = height;
        RECT window{};
        GetWindowRect(m_hwnd, &window);
        m_laying = true;
        SetWindowPos(m_hwnd, nullptr, 0, 0, Width(window), height,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        m_laying = false;
        NMHDR hdr{};
        Notify(m_hwnd, RBN_HEIGHTCHANGE, hdr);
    }
    InvalidateRect(m_hwnd, nullptr, TRUE);
}

int ReBar::BandAt(POINT pt) const {
    for (int i = 0; i < Count(); ++i) {
        if (m_places[i].row >= 0 && PtInRect(&m_places[i].band, pt))
            return i;
    }
    return -1;
}

// Bands without a place are skipped. The first placed band after this one counts only if it shares
// the row, so the last band of a row has no neighbour.
int ReBar::NextInRow(int index) const {
    for (int i = index + 1; i < Count(); ++i) {
        if (m_places[i].row >= 0)
            return m_places[i].row == m_places[index].row ? i : -1;
    }
    return -1;
}

// Finds the band whose right border can be dragged. A band ending at 100 answers for x from 96 to
// 99, as PtInRect leaves out the right edge. Dragging changes the widths on both sides, so neither
// band may be of fixed size.
int ReBar::BorderAt(POINT pt) const {
    const int index = BandAt(pt);
    if (index < 0 || pt.x < m_places[index].band.right - kSizingBorder)
        return -1;
    const int next = NextInRow(index);
    const auto fixed = [this](int i) { return (m_bands[i].size.style & RBBS_FIXEDSIZE) != 0; };
    return next >= 0 && !fixed(index) && !fixed(next) ? index : -1;
}

int ReBar::TextWidth(const std::wstring& text) {
    if (text.empty())
        return 0;
    HDC dc = GetDC(nullptr);
    // Has to be the font DrawBandText uses, or the measured width would not fit the drawn text.
    HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return size.cx;
}

void ReBar::NotifyBand(UINT code, int index) {
    NMREBAR nm{};
    // Tells the parent which of the fields below are filled in.
    nm.dwMask = RBBIM_STYLE | RBBIM_ID | RBBIM_LPARAM;
    nm.uBand = static_cast<UINT>(index);
    nm.fStyle = m_bands[index].size.style;
    nm.wID = m_bands[index].id;
    nm.lParam = m_bands[index].lParam;
    Notify(m_hwnd, code, nm.hdr);
}

void ReBar::OnButtonDown(POINT pt) {
    // The border is tried first because its strip lies inside the band, where the header test
    // could claim it too.
    if (const int border = BorderAt(pt); border >= 0) {
        m_sizing = border;
        // Keeps the distance from the edge so it does not jump to the pointer: a press at 97 on an
        // edge at 100 stores -3, and a move to 120 then asks for 123.
        m_sizingOffset = pt.x - m_places[border].band.right;
        m_layoutChanged = false;
        SetCapture(m_hwnd);
        return;
    }
    const int index = BandAt(pt);
    if (index < 0 || !rebar::HasGripper(m_bands[index].size) || !PtInRect(&m_places[index].header, pt) ||
        (GetWindowLongW(m_hwnd, GWL_STYLE) & RBS_FIXEDORDER) != 0)
        return;
    // The parent may keep the band where it is.
    NMREBAR nm{};
    nm.uBand = static_cast<UINT>(index);
    nm.wID = m_bands[index].id;
    // Asked before any drag state is set, so a refusal leaves nothing to undo.
    if (Notify(m_hwnd, RBN_BEGINDRAG, nm.hdr) != 0)
        return;
    m_dragged = index;
    m_layoutChanged = false;
    SetCapture(m_hwnd);
}

void ReBar::OnMouseMove(POINT pt) {
    if (m_sizing >= 0) {
        const int next = NextInRow(m_sizing);
        if (next < 0)
            return;
        const rebar::NeighbourWidths widths =
            rebar::DragBorder(m_bands[m_sizing].size, m_places[m_sizing], m_bands[next].size, m_places[next],
                              pt.x - m_sizingOffset);
        // An unchanged width needs no new layout and does not count as a change to report.
        if (widths.first == Width(m_places[m_sizing].band))
            return;
        // Written to the bands' own sizes, from which every layout starts, so the widths outlast
        // this one.
        m_bands[m_sizing].size.cx = widths.first;
        m_bands[next].size.cx = widths.second;
        m_layoutChanged = true;
        Layout();
        return;
    }
    if (m_dragged < 0)
        return;
    const int to = rebar::DropIndex(m_places, m_dragged, pt.x);
    if (to == m_dragged)
        return;
    MoveBand(static_cast<WPARAM>(m_dragged), static_cast<WPARAM>(to));
    // The index must follow the band to its new place, or the next move would take hold of another
    // one.
    m_dragged = to;
    m_layoutChanged = true;
}

// Runs however the capture was lost: by the button's release, a deleted band or another window
// taking it. The drag state is cleared before the parent is notified, so a handler that changes
// the bands finds no drag under way. RBN_LAYOUTCHANGED is sent only if the drag changed something.
void ReBar::EndDrag() {
    if (m_sizing >= 0) {
        m_sizing = -1;
        if (std::exchange(m_layoutChanged, false)) {
            NMHDR hdr{};
            Notify(m_hwnd, RBN_LAYOUTCHANGED, hdr);
        }
        return;
    }
    if (m_dragged < 0)
        return;
    // A band may have been deleted during the drag: with index 2 held and two bands left this
    // gives 1, and with none left -1, which sends nothing.
    const int dragged = std::min(m_dragged, Count() - 1);
    m_dragged = -1;
    if (dragged < 0)
        return;
    NotifyBand(RBN_ENDDRAG, dragged);
    if (std::exchange(m_layoutChanged, false)) {
        NMHDR hdr{};
        Notify(m_hwnd, RBN_LAYOUTCHANGED, hdr);
    }
}

void ReBar::Paint(HDC dc) const {
    RECT client{};
    GetClientRect(m_hwnd, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    const bool borders = (GetWindowLongW(m_hwnd, GWL_STYLE) & RBS_BANDBORDERS) != 0;
    for (int i = 0; i < Count(); ++i) {
        const rebar::BandPlace& place = m_places[i];
        if (place.row < 0)
            continue;
        if (rebar::HasGripper(m_bands[i].size)) {
            // Two raised ridges down the header, the grip the user takes the band by.
            for (const int x : {place.header.left + 2, place.header.left + 5}) {
                // Each ridge is 3 wide, so the two touch, and both stop short of the band's top
                // and bottom by the border.
                RECT ridge{x, place.band.top + rebar::kBorder, x + 3, place.band.bottom - rebar::kBorder};
                DrawEdge(dc, &ridge, BDR_RAISEDINNER, BF_RECT);
            }
        }
        if (!m_bands[i].text.empty()) {
            RECT text = rebar::TextRect(m_bands[i].size, place);
            const COLORREF fore =
                m_bands[i].clrFore == CLR_DEFAULT ? GetSysColor(COLOR_BTNTEXT) : m_bands[i].clrFore;
            DrawBandText(dc, m_bands[i].text, text, fore);
        }
        if (borders) {
            RECT edge = place.band;
            // Only the right and bottom sides are drawn, so neighbouring bands are parted by one
            // line instead of two.
            DrawEdge(dc, &edge, EDGE_ETCHED, BF_RIGHT | BF_BOTTOM);
        }
    }
}

} // namespace platform::controls
