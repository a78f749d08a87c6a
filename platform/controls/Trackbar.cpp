/*
 * Runs a slider control: it keeps a position within a range, turns keys and mouse gestures into
 * new positions, and tells the parent. Handle dispatches the messages; input goes through SetPos,
 * which clamps and repaints, and then through Scroll, which notifies the parent. Positions set by
 * message notify nobody. Offset and PosAt convert between positions and pixels, both based on
 * ChannelRect, so painting and hit testing agree. Automatic ticks are computed from range and
 * frequency on demand, while ticks set one by one are stored.
 */
#include "platform/controls/Trackbar.h"

#include "platform/controls/ControlWindow.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace platform::controls {

namespace {

// From the client edge to the channel's ends, leaving room for half the thumb.
constexpr int kTrackMargin = 8;
// Odd, so the thumb reaches five pixels to either side of its centre pixel; those five fit within
// the track margin at both ends.
constexpr int kThumbWidth = 11;
constexpr int kThumbLength = 20;
constexpr int kTickLength = 3;

// A rectangle given along and across the channel, turned for a vertical bar.
RECT Oriented(bool vertical, int alongStart, int acrossStart, int alongEnd, int acrossEnd) {
    return vertical ? RECT{acrossStart, alongStart, acrossEnd, alongEnd}
                    : RECT{alongStart, acrossStart, alongEnd, acrossEnd};
}

} // namespace

Trackbar::Trackbar(HWND hwnd, const CREATESTRUCTW& cs)
    : m_hwnd(hwnd), m_autoTicks((cs.style & TBS_AUTOTICKS) != 0) {}

// Read from the window each time, so a style changed after creation takes effect at once.
DWORD Trackbar::Style() const {
    return static_cast<DWORD>(GetWindowLongW(m_hwnd, GWL_STYLE));
}

bool Trackbar::Vertical() const {
    return (Style() & TBS_VERT) != 0;
}

LRESULT Trackbar::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case TBM_GETPOS:
        return m_pos;
    case TBM_GETRANGEMIN:
        return m_min;
    case TBM_GETRANGEMAX:
        return m_max;
    case TBM_SETPOS:
        SetPos(static_cast<int>(lParam));
        return 0;
    case TBM_SETRANGE:
        // The casts to short keep the sign: a low word of 0xFFF6 means -10, not 65526.
        SetRange(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)), wParam != 0);
        return 0;
    case TBM_SETRANGEMIN:
        SetRange(static_cast<int>(lParam), m_max, wParam != 0);
        return 0;
    case TBM_SETRANGEMAX:
        SetRange(m_min, static_cast<int>(lParam), wParam != 0);
        return 0;
    case TBM_SETTIC:
        // The ends are refused because they have ticks anyway: Paint draws them and TBM_GETNUMTICS
        // counts them.
        if (static_cast<int>(lParam) <= m_min || static_cast<int>(lParam) >= m_max) {
            return FALSE;
        }
        m_tics.push_back(static_cast<int>(lParam));
        // Keeps TBM_GETTIC's order ascending among the ticks set one by one. Duplicates are kept
        // and counted.
        std::sort(m_tics.begin(), m_tics.end());
        InvalidateRect(m_hwnd, nullptr, TRUE);
        return TRUE;
    case TBM_GETTIC:
        return TickAt(wParam);
    case TBM_CLEARTICS:
        m_tics.clear();
        // Automatic ticks stay off until MakeAutoTicks runs again, on a new range or frequency
        // with TBS_AUTOTICKS.
        m_autoTicks = false;
        InvalidateRect(m_hwnd, nullptr, wParam != 0);
        return 0;
    case TBM_GETNUMTICS:
        // The 2 stands for the ends. A range of 0 to 100 with a frequency of 10 has 9 automatic
        // ticks, so 11 in all.
        return (Style() & TBS_NOTICKS) != 0 ? 0 : static_cast<LRESULT>(AutoTickCount() + m_tics.size() + 2);
    case TBM_SETTICFREQ:
        // At least 1, since AutoTickCount divides by it.
        m_freq = std::max(1, static_cast<int>(wParam));
        if ((Style() & TBS_AUTOTICKS) != 0) {
            MakeAutoTicks();
        }
        return 0;
    case TBM_SETPAGESIZE:
        return std::exchange(m_page, static_cast<int>(lParam));
    case TBM_GETPAGESIZE:
        return m_page;
    case TBM_SETLINESIZE:
        return std::exchange(m_line, static_cast<int>(lParam));
    case TBM_GETLINESIZE:
        return m_line;
    case TBM_GETTHUMBRECT:
        if (lParam != 0) {
            *reinterpret_cast<RECT*>(lParam) = ThumbRect();
        }
        return 0;
    case TBM_GETCHANNELRECT:
        if (lParam != 0) {
            *reinterpret_cast<RECT*>(lParam) = ChannelRect();
        }
        return 0;
    case WM_KEYDOWN:
        OnKeyDown(wParam);
        return 0;
    case WM_KEYUP:
        // Modifier keys move nothing, so their release ends no gesture. The release of any other
        // key sends TB_ENDTRACK.
        if (wParam != VK_CONTROL && wParam != VK_SHIFT && wParam != VK_MENU) {
            Scroll(TB_ENDTRACK, 0);
        }
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN:
        OnButtonDown(MousePoint(lParam));
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(MousePoint(lParam));
        return 0;
    case WM_LBUTTONUP:
        OnButtonUp();
        return 0;
    case WM_CAPTURECHANGED:
    case WM_CANCELMODE:
        if (m_dragging || m_paging) {
            // Cleared before the parent is told, so that a second of these messages for the same
            // gesture doesn't send TB_ENDTRACK again.
            m_dragging = m_paging = false;
            Scroll(TB_ENDTRACK, 0);
        }
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        InvalidateRect(m_hwnd, nullptr, TRUE);
        return 0;
    case WM_ERASEBKGND:
        // Paint fills the whole client area itself; erasing first would only add flicker.
        return TRUE;
    case WM_PAINT:
        Paint();
        return 0;
    default:
        return DefWindowProcW(m_hwnd, message, wParam, lParam);
    }
}

// Sets the ends first, then clamps the old position to them. A high end below the low one
// collapses the range, so 50 to 20 becomes 50 to 50. The page size is reset to a fifth of the
// range, at least 1, which replaces one set by TBM_SETPAGESIZE: set the range first, then the
// page. Even without redraw, a position that had to move causes a repaint.
void Trackbar::SetRange(int low, int high, bool redraw) {
    m_min = low;
    m_max = std::max(low, high);
    m_page = static_cast<int>(std::max<long long>(1, (static_cast<long long>(m_max) - m_min) / 5));
    SetPos(m_pos);
    if ((Style() & TBS_AUTOTICKS) != 0) {
        MakeAutoTicks();
    }
    if (redraw) {
        InvalidateRect(m_hwnd, nullptr, TRUE);
    }
}

// Takes a long long so that callers can add a page or line to a position near the limits of int
// without overflow. SetRange keeps the minimum no greater than the maximum, as std::clamp
// requires.
bool Trackbar::SetPos(long long wanted) {
    const int pos = static_cast<int>(std::clamp<long long>(wanted, m_min, m_max));
    if (pos == m_pos) {
        return false;
    }
    m_pos = pos;
    InvalidateRect(m_hwnd, nullptr, TRUE);
    return true;
}

void Trackbar::MakeAutoTicks() {
    // Ticks set one by one are dropped too; set them after the range and the frequency.
    m_tics.clear();
    m_autoTicks = true;
    InvalidateRect(m_hwnd, nullptr, TRUE);
}

std::int64_t Trackbar::AutoTickCount() const {
    // The -1 leaves out a tick that would fall on the maximum: for 0 to 10 with a frequency of 5,
    // 9 / 5 = 1, the tick at 5. An empty range gives -1, raised to 0. The 64-bit arithmetic holds
    // a range as wide as int allows.
    return m_autoTicks ? std::max<std::int64_t>((std::int64_t{m_max} - m_min - 1) / m_freq, 0) : 0;
}

// For 0 to 10 with a frequency of 5, index 0 gives 5 and index 1 the first tick set by hand. The
// subtraction can't wrap, as smaller indexes have already returned.
LRESULT Trackbar::TickAt(WPARAM index) const {
    const auto autoCount = static_cast<std::uint64_t>(AutoTickCount());
    if (index < autoCount) {
        return static_cast<LRESULT>(std::int64_t{m_min} +
                                    std::int64_t{m_freq} * (static_cast<std::int64_t>(index) + 1));
    }
    const std::uint64_t manual = index - autoCount;
    return manual < m_tics.size() ? m_tics[static_cast<size_t>(manual)] : -1;
}

// Only the two thumb codes carry a position, cut to 16 bits. For the full value, or after any
// other code, the parent asks with TBM_GETPOS, so the position must be set before this call.
void Trackbar::Scroll(WORD code, int pos) {
    const bool withPos = code == TB_THUMBTRACK || code == TB_THUMBPOSITION;
    SendMessageW(GetParent(m_hwnd), Vertical() ? WM_VSCROLL : WM_HSCROLL,
                 MAKEWPARAM(code, withPos ? static_cast<WORD>(pos) : 0), reinterpret_cast<LPARAM>(m_hwnd));
}

// Worked out as if horizontal, then turned by Oriented. With ticks below, the centre line is at 2
// + 10 = 12; with ticks above, at 6 + 10 = 16, which leaves room for the marks over the thumb.
RECT Trackbar::ChannelRect() const {
    RECT client;
    GetClientRect(m_hwnd, &client);
    const bool vertical = Vertical();
    const int along = vertical ? client.bottom : client.right;
    // With ticks on the top (left) side or both, the thumb moves away from that side.
    const int lead = (Style() & (TBS_TOP | TBS_BOTH)) != 0 ? kTickLength + 3 : 2;
    const int centre = lead + kThumbLength / 2;
    return Oriented(vertical, kTrackMargin, centre - 2, along - kTrackMargin, centre + 2);
}

// Multiplies before dividing to keep precision, in 64 bits. In a client area 200 wide the channel
// is 184 long, so position 50 of 0 to 100 lies at 92.
int Trackbar::Offset(int pos) const {
    const RECT channel = ChannelRect();
    const int length = Vertical() ? channel.bottom - channel.top : channel.right - channel.left;
    const long long span = static_cast<long long>(m_max) - m_min;
    return span == 0 ? 0 : static_cast<int>(length * (static_cast<long long>(pos) - m_min) / span);
}

// Centred on the position: with the channel starting at 8 and an offset of 92, the thumb spans 95
// to 106, the right edge excluded.
RECT Trackbar::ThumbRect() const {
    const RECT channel = ChannelRect();
    const bool vertical = Vertical();
    const int start = (vertical ? channel.top : channel.left) + Offset(m_pos);
    const int centre = vertical ? (channel.left + channel.right) / 2 : (channel.top + channel.bottom) / 2;
    return Oriented(vertical, start - kThumbWidth / 2, centre - kThumbLength / 2, start + kThumbWidth / 2 + 1,
                    centre + kThumbLength / 2);
}

// The inverse of Offset, less the grab distance. On a channel 184 long with a range of 0 to 100,
// pixel 93 gives (18600 + 184) / 368 = 51. Points beyond the ends clamp to them, and a window too
// small for a channel gives the minimum.
int Trackbar::PosAt(POINT pt) const {
    const RECT channel = ChannelRect();
    const bool vertical = Vertical();
    const int length = vertical ? channel.bottom - channel.top : channel.right - channel.left;
    const int at = (vertical ? pt.y - channel.top : pt.x - channel.left) - m_grab;
    if (length <= 0) {
        return m_min;
    }
    const long long span = static_cast<long long>(m_max) - m_min;
    // To the nearest position, not the one below.
    const long long pos = m_min + (2 * static_cast<long long>(at) * span + length) / (2 * length);
    return static_cast<int>(std::clamp<long long>(pos, m_min, m_max));
}

void Trackbar::OnKeyDown(WPARAM vk) {
    WORD code = 0;
    long long pos = m_pos;
    switch (vk) {
    case VK_LEFT:
    case VK_UP:
        code = TB_LINEUP;
        pos -= m_line;
        break;
    case VK_RIGHT:
    case VK_DOWN:
        code = TB_LINEDOWN;
        pos += m_line;
        break;
    case VK_PRIOR:
        code = TB_PAGEUP;
        pos -= m_page;
        break;
    case VK_NEXT:
        code = TB_PAGEDOWN;
        pos += m_page;
        break;
    case VK_HOME:
        code = TB_TOP;
        pos = m_min;
        break;
    case VK_END:
        code = TB_BOTTOM;
        pos = m_max;
        break;
    default:
        return;
    }
    // The parent is told even if the position was already at the end and didn't move.
    SetPos(pos);
    Scroll(code, m_pos);
}

void Trackbar::OnButtonDown(POINT pt) {
    if (GetFocus() != m_hwnd) {
        SetFocus(m_hwnd);
    }
    const RECT thumb = ThumbRect();
    SetCapture(m_hwnd);
    if (PtInRect(&thumb, pt)) {
        m_dragging = true;
        const int centre = Vertical() ? (thumb.top + thumb.bottom) / 2 : (thumb.left + thumb.right) / 2;
        // A press at 103 on a thumb centred at 100 stores 3, which PosAt takes off again, so the
        // thumb doesn't jump to the pointer when the drag starts.
        m_grab = (Vertical() ? pt.y : pt.x) - centre;
        return;
    }
    // A click on the channel moves a page towards it.
    m_paging = true;
    // PosAt subtracts this, so a value left by an earlier drag would shift the click.
    m_grab = 0;
    const bool before = PosAt(pt) < m_pos;
    SetPos(before ? static_cast<long long>(m_pos) - m_page : static_cast<long long>(m_pos) + m_page);
    Scroll(before ? TB_PAGEUP : TB_PAGEDOWN, m_pos);
}

void Trackbar::OnMouseMove(POINT pt) {
    if (!m_dragging) {
        return;
    }
    SetPos(PosAt(pt));
    Scroll(TB_THUMBTRACK, m_pos);
}

void Trackbar::OnButtonUp() {
    if (!m_dragging && !m_paging) {
        return;
    }
    // Remembered because both flags must be clear before ReleaseCapture, which sends
    // WM_CAPTURECHANGED at once; otherwise TB_ENDTRACK would go out twice.
    const bool dragged = m_dragging;
    m_dragging = m_paging = false;
    if (dragged) {
        Scroll(TB_THUMBPOSITION, m_pos);
    }
    ReleaseCapture(); // WM_CAPTURECHANGED finds nothing left to end
    Scroll(TB_ENDTRACK, 0);
    // The mouse has let go: a parent that acts once per gesture, not per move, acts now.
    NMHDR hdr{m_hwnd, static_cast<UINT_PTR>(GetDlgCtrlID(m_hwnd)), NM_RELEASEDCAPTURE};
    SendMessageW(GetParent(m_hwnd), WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&hdr));
}

void Trackbar::Paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(m_hwnd, &ps);
    RECT client;
    GetClientRect(m_hwnd, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    RECT channel = ChannelRect();
    DrawEdge(dc, &channel, EDGE_SUNKEN, BF_RECT);
    const DWORD style = Style();
    const bool vertical = Vertical();
    if ((style & TBS_NOTICKS) == 0) {
        const RECT thumb = ThumbRect();
        const int after = vertical ? thumb.right + 2 : thumb.bottom + 2;
        const int before = vertical ? thumb.left - 2 - kTickLength : thumb.top - 2 - kTickLength;
        const bool onTop = (style & (TBS_TOP | TBS_BOTH)) != 0;
        // With neither style the marks go below (or right), with TBS_TOP above (or left), and with
        // TBS_BOTH on both sides.
        const bool onBottom = (style & TBS_TOP) == 0 || (style & TBS_BOTH) != 0;
        HBRUSH ink = GetSysColorBrush(COLOR_BTNTEXT);
        const auto mark = [&](int at, int length) {
            if (onBottom) {
                const RECT r = Oriented(vertical, at, after, at + 1, after + length);
                FillRect(dc, &r, ink);
            }
            if (onTop) {
                const RECT r = Oriented(vertical, at, before, at + 1, before + length);
                FillRect(dc, &r, ink);
            }
        };
        const int start = vertical ? channel.top : channel.left;
        // The end marks are a pixel longer than those between them.
        mark(start + Offset(m_min), kTickLength + 1);
        mark(start + Offset(m_max), kTickLength + 1);
        for (int tic : m_tics) {
            mark(start + Offset(tic), kTickLength);
        }
        // Automatic ticks closer than a pixel apart fill the channel, one mark a pixel.
        const std::int64_t autoCount = AutoTickCount();
        const int span = Offset(m_max) - Offset(m_min);
        // For 0 to 1000000 with a frequency of 1 on 184 pixels, this draws 183 marks instead of
        // 999999, so the cost is bound by the window's size.
        if (autoCount > span) {
            for (int at = 1; at < span; ++at) {
                mark(start + Offset(m_min) + at, kTickLength);
            }
        } else {
            for (std::int64_t i = 0; i < autoCount; ++i) {
                mark(start + Offset(static_cast<int>(TickAt(static_cast<WPARAM>(i)))), kTickLength);
            }
        }
    }
    if ((style & TBS_NOTHUMB) == 0) {
        // Drawn after the channel so that it covers the part beneath it.
        RECT thumb = ThumbRect();
        DrawEdge(dc, &thumb, EDGE_RAISED, BF_RECT | BF_SOFT | BF_MIDDLE);
    }
    if (GetFocus() == m_hwnd) {
        DrawFocusRect(dc, &client);
    }
    EndPaint(m_hwnd, &ps);
}

} // namespace platform::controls
