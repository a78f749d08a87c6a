/*
 * Keeps a tooltip window's list of tools and answers the TTM_ messages that add, change, query and
 * show them. Handle is the single entry point: tool messages go to methods that look the tool up
 * by its window and id, and Store and Fill copy between the caller's structure and the stored
 * Tool. m_phase and m_current say whether a tip is up and for which tool, so a change to that tool
 * shows the tip again. The text is worked out only when needed, by TextOf, which may have to ask
 * the tool's owner.
 */
#include "platform/controls/ToolTip.h"

#include "platform/controls/ControlWindow.h"
#include "platform/user/ResourceApi.h"

#include <algorithm>
#include <cwchar>
#include <utility>

namespace platform::controls {

namespace {

bool SizeOk(const TOOLINFOW* info) {
    // The shortest structure a caller may pass ends before lParam.
    return info != nullptr && info->cbSize >= offsetof(TOOLINFOW, lParam);
}

} // namespace

// The three delays derive from the double-click time: at 500 ms the tip has 500 for the initial
// delay, 5000 for staying up and 100 for reshowing.
ToolTip::ToolTip(HWND hwnd, const CREATESTRUCTW& cs)
    : m_hwnd(hwnd), m_style(static_cast<DWORD>(cs.style)), m_initial(static_cast<int>(GetDoubleClickTime())),
      m_autoPop(static_cast<int>(GetDoubleClickTime()) * 10),
      m_reshow(static_cast<int>(GetDoubleClickTime()) / 5), m_bk(GetSysColor(COLOR_INFOBK)),
      m_textColor(GetSysColor(COLOR_INFOTEXT)) {}

// Each tool that had its window watched in AddTool gives that watch back here.
ToolTip::~ToolTip() {
    for (const Tool& tool : m_tools) {
        if ((tool.flags & TTF_SUBCLASS) != 0) {
            Unwatch(WindowOf(tool));
        }
    }
}

LRESULT ToolTip::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    // Only a reinterpretation of lParam, which many messages use for something else; it must not
    // be dereferenced before the message is known and SizeOk has passed.
    auto* info = reinterpret_cast<TOOLINFOW*>(lParam);
    switch (message) {
    case WM_CREATE:
        // Whatever the caller asked for, a tip floats above everything and never takes part in
        // activation or the taskbar, and has no size until it shows: a hidden window of the
        // default size would hold a screen's worth of pixels for nothing.
        SetWindowLongW(m_hwnd, GWL_STYLE, (GetWindowLongW(m_hwnd, GWL_STYLE) & ~WS_CHILD) | WS_POPUP);
        SetWindowLongW(m_hwnd, GWL_EXSTYLE,
                       GetWindowLongW(m_hwnd, GWL_EXSTYLE) | WS_EX_TOOLWINDOW | WS_EX_TOPMOST);
        // SWP_NOSIZE is absent, so the zero width and height take effect.
        SetWindowPos(m_hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOACTIVATE);
        return 0;
    case TTM_ACTIVATE:
        m_active = wParam != 0;
        if (!m_active) {
            Pop(Phase::Idle);
        }
        return 0;
    case TTM_ADDTOOLW:
        return AddTool(info);
    case TTM_DELTOOLW:
        return DeleteTool(info);
    case TTM_NEWTOOLRECTW:
        return NewToolRect(info);
    case TTM_GETTOOLINFOW:
        return GetToolInfo(info);
    case TTM_SETTOOLINFOW:
        return SetToolInfo(info);
    case TTM_UPDATETIPTEXTW:
        return UpdateTipText(info);
    case TTM_GETTEXTW:
        return GetText(wParam, info);
    case TTM_ENUMTOOLSW:
        return EnumTools(wParam, info);
    case TTM_GETCURRENTTOOLW: {
        // The answer is whether a tip is up; with a null or too short structure the caller still
        // gets it, just without the details.
        const Tool* tool = m_phase == Phase::Shown ? Find(m_current) : nullptr;
        if (tool != nullptr && SizeOk(info)) {
            Fill(*tool, *info);
        }
        return tool != nullptr;
    }
    case TTM_HITTESTW:
        return HitTest(reinterpret_cast<TTHITTESTINFOW*>(lParam));
    case TTM_GETTOOLCOUNT:
        return static_cast<LRESULT>(m_tools.size());
    case TTM_RELAYEVENT:
        if (lParam != 0) {
            Relay(*reinterpret_cast<const MSG*>(lParam));
        }
        return 0;
    case TTM_WINDOWFROMPOINT:
        return lParam != 0
                   ? reinterpret_cast<LRESULT>(WindowFromPoint(*reinterpret_cast<const POINT*>(lParam)))
                   : 0;
    case TTM_POP:
        Pop(Phase::Idle);
        return 0;
    case TTM_UPDATE:
        if (m_phase == Phase::Shown) {
            Show();
        }
        return 0;
    case TTM_SETDELAYTIME:
        // The cast keeps the sign of the low word, so 0xFFFF arrives as -1 and not as 65535.
        SetDelay(wParam, static_cast<short>(LOWORD(lParam)));
        return 0;
    case TTM_GETDELAYTIME:
        return GetDelay(wParam);
    case TTM_SETMAXTIPWIDTH:
        // The caller gets the previous width back.
        return std::exchange(m_maxWidth, static_cast<int>(lParam));
    case TTM_GETMAXTIPWIDTH:
        return m_maxWidth;
    case TTM_SETTIPBKCOLOR:
        m_bk = static_cast<COLORREF>(wParam);
        InvalidateRect(m_hwnd, nullptr, TRUE);
        return 0;
    case TTM_SETTIPTEXTCOLOR:
        m_textColor = static_cast<COLORREF>(wParam);
        InvalidateRect(m_hwnd, nullptr, TRUE);
        return 0;
    case TTM_GETTIPBKCOLOR:
        return m_bk;
    case TTM_GETTIPTEXTCOLOR:
        return m_textColor;
    case TTM_TRACKACTIVATE:
        return TrackActivate(static_cast<BOOL>(wParam), info);
    case TTM_TRACKPOSITION:
        // The position is remembered even when nothing is tracked; only a tracked tip already up
        // is shown again at once.
        m_trackPos = MousePoint(lParam);
        if (m_tracking && m_phase == Phase::Shown) {
            Show();
        }
        return 0;
    case WM_TIMER:
        OnTimer(wParam);
        return 0;
    case WM_NCHITTEST: {
        const Tool* tool = Find(m_current);
        if (tool != nullptr && (tool->flags & TTF_TRANSPARENT) != 0) {
            // Lets the mouse reach the window of the same thread beneath the tip.
            return HTTRANSPARENT;
        }
        return DefWindowProcW(m_hwnd, message, wParam, lParam);
    }
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        // The mouse on the tip itself means it left the tool.
        if (!m_tracking) {
            Pop(Phase::Idle);
        }
        return 0;
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_SETFONT:
        TakeFont(m_hwnd, m_font, wParam, lParam);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(m_font);
    case WM_ERASEBKGND:
        // Claims the background as erased, which leaves all drawing to Paint and avoids a flash in
        // between.
        return TRUE;
    case WM_PAINT:
        Paint();
        return 0;
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(m_shownText.size());
    case WM_GETTEXT: {
        if (wParam == 0 || lParam == 0) {
            return 0;
        }
        // wParam counts the terminator: a buffer of 5 gets 4 characters and the null. The zero
        // check above keeps the subtraction from wrapping.
        const size_t count = std::min<size_t>(m_shownText.size(), wParam - 1);
        std::wmemcpy(reinterpret_cast<LPWSTR>(lParam), m_shownText.data(), count);
        reinterpret_cast<LPWSTR>(lParam)[count] = L'\0';
        return static_cast<LRESULT>(count);
    }
    default:
        return DefWindowProcW(m_hwnd, message, wParam, lParam);
    }
}

// A text comes in one of three forms: the callback marker, a resource id disguised as a pointer,
// or a real string. The first two must be ruled out before the string is read, since neither is a
// readable address. Old text and id are cleared first, so a null text leaves the tool with none.
void ToolTip::StoreText(Tool& tool, HINSTANCE hinst, LPCWSTR text) {
    tool.callback = text == LPSTR_TEXTCALLBACKW;
    tool.resource = 0;
    tool.text.clear();
    if (tool.callback || text == nullptr) {
        return;
    }
    if (IS_INTRESOURCE(text)) {
        // Matters for TTM_UPDATETIPTEXT, which calls this without Store and may name another
        // module.
        tool.hinst = hinst;
        tool.resource = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(text));
        return;
    }
    tool.text = text;
}

void ToolTip::Store(Tool& tool, const TOOLINFOW& info) {
    tool.flags = info.uFlags;
    tool.hwnd = info.hwnd;
    tool.id = info.uId;
    tool.rect = info.rect;
    tool.hinst = info.hinst;
    StoreText(tool, info.hinst, info.lpszText);
    // SizeOk also accepts structures that end before lParam; reading it from those would go past
    // the caller's memory, so they get 0.
    tool.lParam = info.cbSize >= sizeof(TOOLINFOW) - sizeof(void*) ? info.lParam : 0;
}

// The reverse of Store. The caller's cbSize must already be set, as it decides whether lParam may
// be written.
void ToolTip::Fill(const Tool& tool, TOOLINFOW& info) {
    info.uFlags = tool.flags;
    info.hwnd = tool.hwnd;
    info.uId = tool.id;
    info.rect = tool.rect;
    info.hinst = tool.hinst;
    if (tool.callback) {
        info.lpszText = LPSTR_TEXTCALLBACKW;
    } else if (tool.resource != 0) {
        info.lpszText = MAKEINTRESOURCEW(static_cast<WORD>(tool.resource));
    }
    // Otherwise lpszText is the caller's buffer, filled by TTM_GETTEXT; here it is left alone.
    if (info.cbSize >= sizeof(TOOLINFOW) - sizeof(void*)) {
        info.lParam = tool.lParam;
    }
}

// Window and id together name a tool, and the first match in the order of adding wins. The pointer
// leads into m_tools and is good only until a tool is added or removed.
ToolTip::Tool* ToolTip::Find(const TOOLINFOW* info) {
    if (!SizeOk(info)) {
        return nullptr;
    }
    const Key key{info->hwnd, info->uId};
    auto it = std::find_if(m_tools.begin(), m_tools.end(), [&](const Tool& t) { return KeyOf(t) == key; });
    return it != m_tools.end() ? &*it : nullptr;
}

const ToolTip::Tool* ToolTip::Find(Key key) const {
    auto it = std::find_if(m_tools.begin(), m_tools.end(), [&](const Tool& t) { return KeyOf(t) == key; });
    return it != m_tools.end() ? &*it : nullptr;
}

LRESULT ToolTip::AddTool(const TOOLINFOW* info) {
    if (!SizeOk(info)) {
        return FALSE;
    }
    Tool tool;
    Store(tool, *info);
    if ((tool.flags & TTF_SUBCLASS) != 0) {
        Watch(WindowOf(tool));
    }
    m_tools.push_back(std::move(tool));
    return TRUE;
}

LRESULT ToolTip::DeleteTool(const TOOLINFOW* info) {
    Tool* tool = Find(info);
    if (tool == nullptr) {
        return 0;
    }
    // A tip on show for this tool is taken down before its entry goes, and m_current is cleared so
    // that it names no removed tool.
    if (KeyOf(*tool) == m_current) {
        Pop(Phase::Idle);
        m_current = {};
    }
    if ((tool->flags & TTF_SUBCLASS) != 0) {
        // Has to precede the erase, because WindowOf reads the tool.
        Unwatch(WindowOf(*tool));
    }
    m_tools.erase(m_tools.begin() + (tool - m_tools.data()));
    return 0;
}

LRESULT ToolTip::NewToolRect(const TOOLINFOW* info) {
    // Only the stored rectangle changes; a tip already up is not shown again.
    if (Tool* tool = Find(info)) {
        tool->rect = info->rect;
    }
    return 0;
}

LRESULT ToolTip::GetToolInfo(TOOLINFOW* info) const {
    const Tool* tool = const_cast<ToolTip*>(this)->Find(info);
    if (tool == nullptr) {
        return FALSE;
    }
    Fill(*tool, *info);
    return TRUE;
}

LRESULT ToolTip::SetToolInfo(const TOOLINFOW* info) {
    if (Tool* tool = Find(info)) {
        // The subclassing flag stays as the tool was added, so that the window is released once.
        const UINT subclass = tool->flags & TTF_SUBCLASS;
        Store(*tool, *info);
        tool->flags = (tool->flags & ~TTF_SUBCLASS) | subclass;
        if (m_phase == Phase::Shown && KeyOf(*tool) == m_current) {
            Show();
        }
    }
    return 0;
}

LRESULT ToolTip::UpdateTipText(const TOOLINFOW* info) {
    if (Tool* tool = Find(info)) {
        StoreText(*tool, info->hinst, info->lpszText);
        if (m_phase == Phase::Shown && KeyOf(*tool) == m_current) {
            Show();
        }
    }
    return 0;
}

// TextOf may send a notification to the owner, so the tool pointer is not used after it.
LRESULT ToolTip::GetText(WPARAM size, TOOLINFOW* info) {
    Tool* tool = Find(info);
    if (tool == nullptr || info->lpszText == nullptr) {
        return 0;
    }
    const std::wstring text = TextOf(*tool);
    // Without a size the caller's buffer is taken to hold the usual 80 characters.
    const size_t capacity = size != 0 ? size : 80;
    // One place is kept for the terminator: a text of 100 characters with no size given is cut to
    // 79.
    const size_t count = std::min(text.size(), capacity - 1);
    std::wmemcpy(info->lpszText, text.data(), count);
    info->lpszText[count] = L'\0';
    return static_cast<LRESULT>(count);
}

// The index follows the order of adding, and deleting a tool moves the later ones down by one.
LRESULT ToolTip::EnumTools(WPARAM index, TOOLINFOW* info) const {
    if (index >= m_tools.size() || !SizeOk(info)) {
        return FALSE;
    }
    Fill(m_tools[index], *info);
    return TRUE;
}

// The first matching tool wins. Tracking tools are passed over, since the program and not the
// mouse brings them up. A tool with TTF_IDISHWND covers its whole window, so its rectangle is not
// looked at; for others the right and bottom edges lie outside, so a rectangle from 0 to 10 takes
// 9 but not 10.
const ToolTip::Tool* ToolTip::ToolAt(HWND hwnd, POINT client) const {
    for (const Tool& tool : m_tools) {
        if ((tool.flags & TTF_TRACK) != 0) {
            continue;
        }
        if ((tool.flags & TTF_IDISHWND) != 0) {
            if (reinterpret_cast<HWND>(tool.id) == hwnd) {
                return &tool;
            }
        } else if (tool.hwnd == hwnd && PtInRect(&tool.rect, client)) {
            return &tool;
        }
    }
    return nullptr;
}

LRESULT ToolTip::HitTest(TTHITTESTINFOW* info) const {
    if (info == nullptr) {
        return FALSE;
    }
    const Tool* tool = ToolAt(info->hwnd, info->pt);
    if (tool == nullptr) {
        return FALSE;
    }
    // The hit itself counts: a structure too short to fill still gets TRUE.
    if (info->ti.cbSize >= offsetof(TOOLINFOW, lParam)) {
        Fill(*tool, info->ti);
    }
    return TRUE;
}

// Tries the resource, then the stored text, and asks the owner only for a callback tool.
std::wstring ToolTip::TextOf(Tool& tool) {
    auto load = [](HINSTANCE hinst, UINT id) {
        // Zeroed first, so that a string that fails to load gives an empty text.
        wchar_t buffer[1024] = {};
        LoadStringW(hinst, id, buffer, 1024);
        return std::wstring(buffer);
    };
    if (tool.resource != 0) {
        return load(tool.hinst, tool.resource);
    }
    if (!tool.callback) {
        return tool.text;
    }
    NMTTDISPINFOW info{};
    // The owner may write into this buffer, point lpszText at its own string, or give a module and
    // a resource id; the code below takes each of these.
    info.lpszText = info.szText;
    info.uFlags = tool.flags;
    info.lParam = tool.lParam;
    info.hdr.hwndFrom = m_hwnd;
    info.hdr.idFrom = tool.id;
    info.hdr.code = TTN_GETDISPINFOW;
    // Copied before the send, because the reference to the tool may be dangling afterwards.
    const Key key = KeyOf(tool);
    SendMessageW(tool.hwnd, WM_NOTIFY, tool.id, reinterpret_cast<LPARAM>(&info));
    // The owner may have deleted the tool while it answered.
    Tool* still = const_cast<Tool*>(Find(key));
    std::wstring text;
    if (info.hinst != nullptr && info.lpszText != nullptr && IS_INTRESOURCE(info.lpszText)) {
        text = load(info.hinst, static_cast<UINT>(reinterpret_cast<ULONG_PTR>(info.lpszText)));
    } else if (info.lpszText != nullptr && info.lpszText != LPSTR_TEXTCALLBACKW) {
        text = info.lpszText;
    }
    // With TTF_DI_SETITEM the answer is kept: the tool stops being a callback, and the next call
    // returns the stored text without asking.
    if (still != nullptr && (info.uFlags & TTF_DI_SETITEM) != 0) {
        still->callback = false;
        still->text = text;
    }
    return text;
}

} // namespace platform::controls
