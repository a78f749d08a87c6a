/*
 * Runs the arrow control: mouse presses, timer ticks and arrow keys meet in Step, which reads the
 * position, asks the parent, moves within the range, updates the buddy and reports the move.
 * Pressing an arrow sets m_held, takes the capture and starts a timer that steps again until
 * OnButtonUp ends the hold. The messages that set position or range change m_pos without telling
 * the parent. The range may run in either direction, so its ends are put in order before each
 * comparison.
 */
#include "platform/controls/UpDown.h"

#include "platform/controls/ControlWindow.h"
#include "platform/controls/WindowSubclass.h"
#include "platform/kernel/Clock.h"

#include <algorithm>
#include <cwchar>
#include <utility>

namespace platform::controls {

namespace {

constexpr UINT_PTR kRepeatTimer = 1;
// The first repeat waits longer, so that a click is one step.
constexpr UINT kFirstRepeatMs = 400;
constexpr UINT kRepeatMs = 100;
constexpr WPARAM kMostAccels = 0xFFFF;

// The buddy's arrow keys step its up-down (UDS_ARROWKEYS).
LRESULT BuddyProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The key is swallowed, so an edit does not also move its caret. Without a control to step, it
    // goes on to the window's own procedure.
    if (message == WM_KEYDOWN && (wParam == VK_UP || wParam == VK_DOWN)) {
        if (auto* control = SubclassingControl<UpDown>(hwnd)) {
            control->Step(wParam == VK_UP);
            return 0;
        }
    }
    return CallWindowOwnProc(hwnd, message, wParam, lParam);
}

} // namespace

UpDown::UpDown(HWND hwnd, const CREATESTRUCTW&) : m_hwnd(hwnd) {}

DWORD UpDown::Style() const {
    return static_cast<DWORD>(GetWindowLongW(m_hwnd, GWL_STYLE));
}

LRESULT UpDown::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        if ((Style() & UDS_AUTOBUDDY) != 0) {
            SetBuddy(GetWindow(m_hwnd, GW_HWNDPREV));
        }
        return 0;
    case WM_DESTROY:
        // The buddy may outlive this control, so it gets its own procedure back.
        UnsubclassWindow(m_buddy);
        return 0;
    case UDM_SETRANGE:
        // The words are signed, so 0xFFFF means -1. The upper limit is in the low word here, while
        // UDM_SETRANGE32 passes the lower limit first.
        m_upper = static_cast<short>(LOWORD(lParam));
        m_lower = static_cast<short>(HIWORD(lParam));
        m_pos = Clamp(m_pos);
        return 0;
    case UDM_GETRANGE:
        return MAKELONG(static_cast<WORD>(m_upper), static_cast<WORD>(m_lower));
    case UDM_SETRANGE32:
        m_lower = static_cast<int>(wParam);
        m_upper = static_cast<int>(lParam);
        m_pos = Clamp(m_pos);
        return 0;
    case UDM_GETRANGE32:
        if (wParam != 0) {
            *reinterpret_cast<int*>(wParam) = m_lower;
        }
        if (lParam != 0) {
            *reinterpret_cast<int*>(lParam) = m_upper;
        }
        return 0;
    case UDM_SETPOS:
        return SetPos(static_cast<short>(LOWORD(lParam)));
    case UDM_SETPOS32:
        return SetPos(static_cast<int>(lParam));
    case UDM_GETPOS: {
        bool error = false;
        const LRESULT pos = GetPos(&error);
        // The low word is the position cut to 16 bits; the high word is 1 when the buddy's text
        // could not be used.
        return MAKELONG(static_cast<WORD>(pos), error ? 1 : 0);
    }
    case UDM_GETPOS32: {
        bool error = false;
        const LRESULT pos = GetPos(&error);
        if (lParam != 0) {
            *reinterpret_cast<BOOL*>(lParam) = error ? TRUE : FALSE;
        }
        return pos;
    }
    case UDM_SETBUDDY:
        return reinterpret_cast<LRESULT>(SetBuddy(reinterpret_cast<HWND>(wParam)));
    case UDM_GETBUDDY:
        return reinterpret_cast<LRESULT>(m_buddy);
    case UDM_SETACCEL: {
        const auto* accels = reinterpret_cast<const UDACCEL*>(lParam);
        // A count no table of steps comes near is a mistake, not a table.
        if (accels == nullptr || wParam == 0 || wParam > kMostAccels) {
            return FALSE;
        }
        m_accel.assign(accels, accels + wParam);
        return TRUE;
    }
    case UDM_GETACCEL: {
        auto* accels = reinterpret_cast<UDACCEL*>(lParam);
        // Copies no more than the caller has room for but returns the full size, so a caller with
        // too small an array can tell.
        const size_t count = std::min<size_t>(wParam, m_accel.size());
        if (accels != nullptr) {
            std::copy_n(m_accel.begin(), count, accels);
        }
        return static_cast<LRESULT>(m_accel.size());
    }
    case UDM_SETBASE: {
        // The answer 0 cannot be mistaken for a previous base, which is 10 or 16.
        if (wParam != 10 && wParam != 16) {
            return 0;
        }
        const int old = std::exchange(m_base, static_cast<int>(wParam));
        ShowInBuddy();
        return old;
    }
    case UDM_GETBASE:
        return m_base;
    case WM_LBUTTONDOWN:
        OnButtonDown(MousePoint(lParam));
        return 0;
    case WM_LBUTTONUP:
        OnButtonUp();
        return 0;
    case WM_CAPTURECHANGED:
    case WM_CANCELMODE:
        // Losing the capture ends the hold just as a release does, so the arrow does not go on
        // stepping.
        if (m_held != Held::None) {
            OnButtonUp();
        }
        return 0;
    case WM_TIMER:
        if (wParam == kRepeatTimer && m_held != Held::None) {
            // Setting the timer again under the same id replaces the long first wait with the
            // short one. It comes before Step because the parent's handler may end the hold, and
            // setting it afterwards would revive a timer that OnButtonUp had killed.
            SetTimer(m_hwnd, kRepeatTimer, kRepeatMs, nullptr);
            Step(m_held == Held::Up);
        }
        return 0;
    case WM_KEYDOWN:
        if ((Style() & UDS_ARROWKEYS) != 0 && (wParam == VK_UP || wParam == VK_DOWN)) {
            Step(wParam == VK_UP);
        }
        return 0;
    case WM_ERASEBKGND:
        // Paint covers the client area with its two arrows, so erasing first would only add
        // flicker.
        return TRUE;
    case WM_PAINT:
        Paint();
        return 0;
    default:
        return DefWindowProcW(m_hwnd, message, wParam, lParam);
    }
}

HWND UpDown::SetBuddy(HWND buddy) {
    HWND old = std::exchange(m_buddy, buddy);
    // The old buddy is released before the new one is hooked. If both are the same window, hooking
    // it twice would store BuddyProc as the window's own procedure, and it would call itself
    // without end.
    UnsubclassWindow(old);
    if (buddy == nullptr) {
        return old;
    }
    if ((Style() & UDS_ARROWKEYS) != 0) {
        SubclassWindow(buddy, m_hwnd, &BuddyProc);
    }
    AlignToBuddy();
    ShowInBuddy();
    return old;
}

void UpDown::AlignToBuddy() {
    const DWORD style = Style();
    if ((style & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT)) == 0 || m_buddy == nullptr) {
        return;
    }
    // The arrows take the buddy's place at one end, the buddy giving up their width.
    RECT buddy;
    GetWindowRect(m_buddy, &buddy);
    POINT corner{buddy.left, buddy.top};
    HWND parent = GetParent(m_buddy);
    // SetWindowPos takes a child's position in its parent's client coordinates, while
    // GetWindowRect gives screen ones.
    ScreenToClient(parent, &corner);
    RECT own;
    GetWindowRect(m_hwnd, &own);
    const int width = own.right - own.left;
    const int height = buddy.bottom - buddy.top;
    // A buddy 100 wide at x 10 with arrows 16 wide shrinks to 84, and arrows on its right then
    // start at 94. UDS_ALIGNRIGHT wins when both styles are set.
    const int buddyWidth = std::max<int>(0, buddy.right - buddy.left - width);
    if ((style & UDS_ALIGNRIGHT) != 0) {
        SetWindowPos(m_buddy, nullptr, corner.x, corner.y, buddyWidth, height, SWP_NOZORDER | SWP_NOACTIVATE);
        SetWindowPos(m_hwnd, nullptr, corner.x + buddyWidth, corner.y, width, height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        SetWindowPos(m_buddy, nullptr, corner.x + width, corner.y, buddyWidth, height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        SetWindowPos(m_hwnd, nullptr, corner.x, corner.y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

std::wstring UpDown::Format(int value) const {
    wchar_t buffer[32];
    if (m_base == 16) {
        // Padded to four digits, so 10 becomes 0x000A; a negative value shows its 32-bit pattern,
        // so -1 becomes 0xFFFFFFFF.
        std::swprintf(buffer, 32, L"0x%04X", static_cast<unsigned>(value));
        return buffer;
    }
    // Widened before it is negated, since the lowest int has no positive counterpart in int.
    std::swprintf(buffer, 32, L"%u",
                  static_cast<unsigned>(value < 0 ? -static_cast<long long>(value) : value));
    std::wstring digits = buffer;
    if ((Style() & UDS_NOTHOUSANDS) == 0) {
        // Works from the right, so an insertion does not shift the places still to come: 1234567
        // becomes 1234,567 and then 1,234,567.
        for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
            digits.insert(static_cast<size_t>(at), 1, L',');
        }
    }
    return value < 0 ? L"-" + digits : digits;
}

void UpDown::ShowInBuddy() const {
    if (m_buddy != nullptr && (Style() & UDS_SETBUDDYINT) != 0) {
        SetWindowTextW(m_buddy, Format(m_pos).c_str());
    }
}

bool UpDown::ReadBuddy(int& value) const {
    wchar_t text[64] = {};
    GetWindowTextW(m_buddy, text, 64);
    std::wstring digits;
    for (const wchar_t* c = text; *c != L'\0'; ++c) {
        // Drops the commas that Format puts in, so that 1,234 reads back as 1234.
        if (*c != L',' && *c != L' ') {
            digits += *c;
        }
    }
    if (digits.empty()) {
        return false;
    }
    wchar_t* end = nullptr;
    const long long parsed = std::wcstoll(digits.c_str(), &end, m_base == 16 ? 16 : 10);
    // Anything left after the number, such as the x in 12x, means the text is not a number.
    if (end == nullptr || *end != L'\0') {
        return false;
    }
    value = static_cast<int>(parsed);
    return true;
}

int UpDown::Clamp(int pos) const {
    // std::clamp needs its smaller bound first, and the default range runs from 100 down to 0.
    return std::clamp(pos, std::min(m_lower, m_upper), std::max(m_lower, m_upper));
}

LRESULT UpDown::GetPos(bool* error) {
    // A buddy showing the number is the truth: the user may have typed in it.
    if (m_buddy != nullptr && (Style() & UDS_SETBUDDYINT) != 0) {
        int value = 0;
        // Text that is no number or lies outside the range leaves m_pos alone, and the caller gets
        // that last position with the error flag set.
        if (!ReadBuddy(value) || value != Clamp(value)) {
            *error = true;
            return m_pos;
        }
        m_pos = value;
    }
    return m_pos;
}

int UpDown::SetPos(int pos) {
    const int old = m_pos;
    m_pos = Clamp(pos);
    ShowInBuddy();
    return old;
}

int UpDown::Increment() const {
    const ULONGLONG held = (kernel::Clock::NowMs() - m_heldSince) / 1000;
    int increment = 1;
    // The last entry whose time has come wins, so the table has to be in order of rising nSec.
    // With the default table, 3 seconds give 5 and 6 seconds give 20.
    for (const UDACCEL& accel : m_accel) {
        if (held >= accel.nSec) {
            increment = static_cast<int>(accel.nInc);
        }
    }
    return increment;
}

// With the default limits, lower 100 and upper 0, up gives a negative delta and counts down to 0.
// If the buddy's text cannot be used, the step starts from m_pos.
void UpDown::Step(bool up) {
    bool error = false;
    const int pos = static_cast<int>(GetPos(&error));
    const int increment = m_held != Held::None ? Increment()
                          : m_accel.empty()    ? 1
                                               : static_cast<int>(m_accel[0].nInc);
    // Up moves towards the upper end, whichever way the range runs.
    const int delta = (up == (m_upper >= m_lower)) ? increment : -increment;
    NMUPDOWN nm{};
    nm.iPos = pos;
    nm.iDelta = delta;
    // A nonzero answer refuses the step. The handler may also change iDelta, so that field is used
    // below instead of delta.
    if (Notify(m_hwnd, UDN_DELTAPOS, nm.hdr) != 0) {
        return;
    }
    const int low = std::min(m_lower, m_upper);
    const int high = std::max(m_lower, m_upper);
    // Added in 64 bits, so a step near the limits of int cannot overflow. In a range from 0 to
    // 100, 98 + 5 = 103 becomes 0 with UDS_WRAP and 100 without.
    long long next = static_cast<long long>(pos) + nm.iDelta;
    if (next < low || next > high) {
        // Wrapping goes to the other end; otherwise the step stops at this one.
        next = (Style() & UDS_WRAP) != 0 ? (next < low ? high : low) : std::clamp<long long>(next, low, high);
    }
    m_pos = static_cast<int>(next);
    ShowInBuddy();
    SendMessageW(GetParent(m_hwnd), (Style() & UDS_HORZ) != 0 ? WM_HSCROLL : WM_VSCROLL,
                 MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(m_pos)), reinterpret_cast<LPARAM>(m_hwnd));
}

void UpDown::OnButtonDown(POINT pt) {
    RECT client;
    GetClientRect(m_hwnd, &client);
    const bool horizontal = (Style() & UDS_HORZ) != 0;
    // The split has to match the halves that Paint draws; when horizontal, the right half is up.
    const bool up = horizontal ? pt.x >= (client.right / 2) : pt.y < (client.bottom / 2);
    // Set together with the start time before Step, which picks its increment from them.
    m_held = up ? Held::Up : Held::Down;
    m_heldSince = kernel::Clock::NowMs();
    SetCapture(m_hwnd);
    InvalidateRect(m_hwnd, nullptr, TRUE);
    Step(up);
    SetTimer(m_hwnd, kRepeatTimer, kFirstRepeatMs, nullptr);
}

void UpDown::OnButtonUp() {
    if (m_held == Held::None) {
        return;
    }
    // Cleared first, because ReleaseCapture sends WM_CAPTURECHANGED back to this window, and with
    // m_held still set that would run this method again.
    m_held = Held::None;
    KillTimer(m_hwnd, kRepeatTimer);
    ReleaseCapture();
    InvalidateRect(m_hwnd, nullptr, TRUE);
    SendMessageW(GetParent(m_hwnd), (Style() & UDS_HORZ) != 0 ? WM_HSCROLL : WM_VSCROLL,
                 MAKEWPARAM(SB_ENDSCROLL, static_cast<WORD>(m_pos)), reinterpret_cast<LPARAM>(m_hwnd));
}

void UpDown::Paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(m_hwnd, &ps);
    RECT client;
    GetClientRect(m_hwnd, &client);
    const bool horizontal = (Style() & UDS_HORZ) != 0;
    RECT first = client;
    RECT second = client;
    if (horizontal) {
        first.right = second.left = client.right / 2;
    } else {
        first.bottom = second.top = client.bottom / 2;
    }
    // First is up (or left, which is down when horizontal).
    DrawFrameControl(dc, &first, DFC_SCROLL,
                     (horizontal ? DFCS_SCROLLLEFT : DFCS_SCROLLUP) |
                         ((m_held == (horizontal ? Held::Down : Held::Up)) ? DFCS_PUSHED : 0));
    DrawFrameControl(dc, &second, DFC_SCROLL,
                     (horizontal ? DFCS_SCROLLRIGHT : DFCS_SCROLLDOWN) |
                         ((m_held == (horizontal ? Held::Up : Held::Down)) ? DFCS_PUSHED : 0));
    EndPaint(m_hwnd, &ps);
}

} // namespace platform::controls
