#include "platform/controls/Trackbar.h"

#include <algorithm>
#include <utility>

namespace platform::controls {

namespace {

// From the client edge to the channel's ends, leaving room for half the thumb.
constexpr int kMargin = 8;
constexpr int kThumbWidth = 11;
constexpr int kThumbLength = 20;
constexpr int kTickLength = 3;

POINT PointOf(LPARAM lParam) {
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

// A rectangle given along and across the channel, turned for a vertical bar.
RECT Oriented(bool vertical, int alongStart, int acrossStart, int alongEnd, int acrossEnd) {
    return vertical ? RECT{acrossStart, alongStart, acrossEnd, alongEnd}
                    : RECT{alongStart, acrossStart, alongEnd, acrossEnd};
}

} // namespace

Trackbar::Trackbar(HWND hwnd, const CREATESTRUCTW& cs) : m_hwnd(hwnd) {
    if ((cs.style & TBS_AUTOTICKS) != 0) {
        MakeAutoTicks();
    }
}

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
        SetRange(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)), wParam != 0);
        return 0;
    case TBM_SETRANGEMIN:
        SetRange(static_cast<int>(lParam), m_max, wParam != 0);
        return 0;
    case TBM_SETRANGEMAX:
        SetRange(m_min, static_cast<int>(lParam), wParam != 0);
        return 0;
    case TBM_SETTIC:
        if (static_cast<int>(lParam) <= m_min || static_cast<int>(lParam) >= m_max) {
            return FALSE;
        }
        m_tics.push_back(static_cast<int>(lParam));
        std::sort(m_tics.begin(), m_tics.end());
        InvalidateRect(m_hwnd, nullptr, TRUE);
        return TRUE;
    case TBM_GETTIC:
        return wParam < m_tics.size() ? m_tics[wParam] : -1;
    case TBM_CLEARTICS:
        m_tics.clear();
        InvalidateRect(m_hwnd, nullptr, wParam != 0);
        return 0;
    case TBM_GETNUMTICS:
        return (Style() & TBS_NOTICKS) != 0 ? 0 : static_cast<LRESULT>(m_tics.size() + 2);
    case TBM_SETTICFREQ:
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
        if (wParam != VK_CONTROL && wParam != VK_SHIFT && wParam != VK_MENU) {
            Scroll(TB_ENDTRACK, 0);
        }
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN:
        OnButtonDown(PointOf(lParam));
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(PointOf(lParam));
        return 0;
    case WM_LBUTTONUP:
        OnButtonUp();
        return 0;
    case WM_CAPTURECHANGED:
    case WM_CANCELMODE:
        if (m_dragging || m_paging) {
            m_dragging = m_paging = false;
            Scroll(TB_ENDTRACK, 0);
        }
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        InvalidateRect(m_hwnd, nullptr, TRUE);
        return 0;
    case WM_ERASEBKGND:
        return TRUE;
    case WM_PAINT:
        Paint();
        return 0;
    default:
        return DefWindowProcW(m_hwnd, message, wParam, lParam);
    }
}

void Trackbar::SetRange(int low, int high, bool redraw) {
    m_min = low;
    m_max = std::max(low, high);
    m_page = std::max(1, (m_max - m_min) / 5);
    SetPos(m_pos);
    if ((Style() & TBS_AUTOTICKS) != 0) {
        MakeAutoTicks();
    }
    if (redraw) {
        InvalidateRect(m_hwnd, nullptr, TRUE);
    }
}

bool Trackbar::SetPos(int pos) {
    pos = std::clamp(pos, m_min, m_max);
    if (pos == m_pos) {
        return false;
    }
    m_pos = pos;
    InvalidateRect(m_hwnd, nullptr, TRUE);
    return true;
}

void Trackbar::MakeAutoTicks() {
    m_tics.clear();
    for (int tic = m_min + m_freq; tic < m_max; tic += m_freq) {
        m_tics.push_back(tic);
    }
    InvalidateRect(m_hwnd, nullptr, TRUE);
}

void Trackbar::Scroll(WORD code, int pos) {
    const bool withPos = code == TB_THUMBTRACK || code == TB_THUMBPOSITION;
    SendMessageW(GetParent(m_hwnd), Vertical() ? WM_VSCROLL : WM_HSCROLL,
                 MAKEWPARAM(code, withPos ? static_cast<WORD>(pos) : 0), reinterpret_cast<LPARAM>(m_hwnd));
}

RECT Trackbar::ChannelRect() const {
    RECT client;
    GetClientRect(m_hwnd, &client);
    const bool vertical = Vertical();
    const int along = vertical ? client.bottom : client.right;
    // With ticks on the top (left) side or both, the thumb moves away from that side.
    const int lead = (Style() & (TBS_TOP | TBS_BOTH)) != 0 ? kTickLength + 3 : 2;
    const int centre = lead + kThumbLength / 2;
    return Oriented(vertical, kMargin, centre - 2, along - kMargin, centre + 2);
}

int Trackbar::Offset(int pos) const {
    const RECT channel = ChannelRect();
    const int length = Vertical() ? channel.bottom - channel.top : channel.right - channel.left;
    const long long span = static_cast<long long>(m_max) - m_min;
    return span == 0 ? 0 : static_cast<int>(length * (static_cast<long long>(pos) - m_min) / span);
}

RECT Trackbar::ThumbRect() const {
    const RECT channel = ChannelRect();
    const bool vertical = Vertical();
    const int start = (vertical ? channel.top : channel.left) + Offset(m_pos);
    const int centre = vertical ? (channel.left + channel.right) / 2 : (channel.top + channel.bottom) / 2;
    return Oriented(vertical, start - kThumbWidth / 2, centre - kThumbLength / 2, start + kThumbWidth / 2 + 1,
                    centre + kThumbLength / 2);
}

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
    int pos = m_pos;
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
        m_grab = (Vertical() ? pt.y : pt.x) - centre;
        return;
    }
    // A click on the channel moves a page towards it.
    m_paging = true;
    m_grab = 0;
    const bool before = PosAt(pt) < m_pos;
    SetPos(before ? m_pos - m_page : m_pos + m_page);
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
    const bool dragged = m_dragging;
    m_dragging = m_paging = false;
    if (dragged) {
        Scroll(TB_THUMBPOSITION, m_pos);
    }
    ReleaseCapture(); // WM_CAPTURECHANGED finds nothing left to end
    Scroll(TB_ENDTRACK, 0);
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
        const bool onBottom = (style & TBS_TOP) == 0 || (style & TBS_BOTH) != 0;
        std::vector<int> tics = m_tics;
        tics.insert(tics.begin(), m_min);
        tics.push_back(m_max);
        HBRUSH ink = GetSysColorBrush(COLOR_BTNTEXT);
        for (int tic : tics) {
            const int at = (vertical ? channel.top : channel.left) + Offset(tic);
            const int length = (tic == m_min || tic == m_max) ? kTickLength + 1 : kTickLength;
            if (onBottom) {
                const RECT mark = Oriented(vertical, at, after, at + 1, after + length);
                FillRect(dc, &mark, ink);
            }
            if (onTop) {
                const RECT mark = Oriented(vertical, at, before, at + 1, before + length);
                FillRect(dc, &mark, ink);
            }
        }
    }
    if ((style & TBS_NOTHUMB) == 0) {
        RECT thumb = ThumbRect();
        DrawEdge(dc, &thumb, EDGE_RAISED, BF_RECT | BF_SOFT | BF_MIDDLE);
    }
    if (GetFocus() == m_hwnd) {
        DrawFocusRect(dc, &client);
    }
    EndPaint(m_hwnd, &ps);
}

} // namespace platform::controls
