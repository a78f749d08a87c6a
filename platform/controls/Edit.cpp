/*
 * Runs a single-line text box. Handle receives the window's messages and works on the text, a
 * selection held as an anchor and a caret, and a one-step undo buffer. Insertions and deletions
 * handled here go through ReplaceSelection, which fits the new text to the limit and the box. It,
 * SetText and Undo all finish in Changed, which brings the window's text, the scroll position, the
 * screen and the parent up to date.
 */
#include "platform/controls/Edit.h"

#include "platform/controls/BasicControls.h"
#include "platform/controls/ControlWindow.h"
#include "platform/kernel/GlobalMemory.h"
#include "platform/user/Clipboard.h"

#include <cstring>
#include <cwctype>
#include <utility>

namespace platform::controls {

namespace {

constexpr int kDefaultLimit = 0x7FFE;

} // namespace

Edit::Edit(HWND hwnd, const CREATESTRUCTW& cs) : m_hwnd(hwnd), m_limit(kDefaultLimit) {
    if ((static_cast<DWORD>(cs.style) & ES_PASSWORD) != 0) {
        m_password = L'*';
    }
}

// Read from the window each time, so a bit changed by EM_SETREADONLY counts from the next call.
DWORD Edit::Style() const {
    return static_cast<DWORD>(GetWindowLongW(m_hwnd, GWL_STYLE));
}

DWORD Edit::ExStyle() const {
    return static_cast<DWORD>(GetWindowLongW(m_hwnd, GWL_EXSTYLE));
}

void Edit::NotifyParent(UINT code) const {
    NotifyCommand(m_hwnd, code);
}

void Edit::Changed(bool modified) {
    m_modified = modified;
    // Stores a copy as the window's own text, from which the default procedure answers WM_GETTEXT.
    // Sending WM_SETTEXT to the window instead would come back through SetText and recurse.
    DefWindowProcW(m_hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(m_text.c_str()));
    ScrollToCaret();
    // The parent hears EN_UPDATE before the new text is painted and EN_CHANGE once it is on
    // screen.
    NotifyParent(EN_UPDATE);
    InvalidateRect(m_hwnd, nullptr, TRUE);
    UpdateWindow(m_hwnd);
    PlaceCaret();
    NotifyParent(EN_CHANGE);
}

// Replaces the selection, or inserts at the caret when nothing is selected. False means there was
// nothing to insert or delete, and the text is as it was.
bool Edit::ReplaceSelection(std::wstring text, bool undoable) {
    if (Has(ES_UPPERCASE) || Has(ES_LOWERCASE)) {
        for (wchar_t& ch : text) {
            ch = static_cast<wchar_t>(Has(ES_UPPERCASE) ? std::towupper(ch) : std::towlower(ch));
        }
    }
    // One line: a pasted text ends at its first line break.
    text = text.substr(0, text.find_first_of(L"\r\n"));
    const int from = SelMin();
    const int to = SelMax();
    // The selected characters make room for new ones: with a limit of 10, 8 characters and 3 of
    // them selected, room is 10 - (8 - 3) = 5, so a paste of 7 keeps 5. A limit lowered below the
    // present length makes room negative, which counts as 0.
    const int room = m_limit - (Length() - (to - from));
    bool full = static_cast<int>(text.size()) > std::max(room, 0);
    text.resize(static_cast<std::size_t>(std::clamp(room, 0, static_cast<int>(text.size()))));
    std::wstring next =
        m_text.substr(0, static_cast<std::size_t>(from)) + text + m_text.substr(static_cast<std::size_t>(to));
    if (!Has(ES_AUTOHSCROLL)) {
        // Without scrolling the text stops at the width of the box.
        const RECT format = FormatRect();
        // The width is measured on m_text, so the candidate stands in for it while characters are
        // dropped from the end of the inserted part. The old text is put back afterwards, because
        // the undo buffer still has to take it.
        const std::wstring saved = std::exchange(m_text, next);
        while (!text.empty() && ShownWidth() > format.right - format.left) {
            text.pop_back();
            full = true;
            m_text = saved.substr(0, static_cast<std::size_t>(from)) + text +
                     saved.substr(static_cast<std::size_t>(to));
        }
        next = std::exchange(m_text, saved);
    }
    if (full) {
        NotifyParent(EN_MAXTEXT);
    }
    // Empty text over a selection goes on, since that is a deletion; WM_CUT and WM_CLEAR rely on
    // it.
    if (text.empty() && from == to) {
        return false;
    }
    if (undoable) {
        m_undoText = m_text;
        m_undoAnchor = m_anchor;
        m_undoCaret = m_caret;
        m_canUndo = true;
    }
    m_text = std::move(next);
    m_anchor = m_caret = from + static_cast<int>(text.size());
    Changed(true);
    return true;
}

// Replaces everything, with null taken as empty. The result counts as unmodified and cannot be
// undone, yet the parent is still notified through Changed.
void Edit::SetText(LPCWSTR text) {
    m_text = text != nullptr ? text : L"";
    if (Length() > m_limit) {
        m_text.resize(static_cast<std::size_t>(m_limit));
    }
    m_anchor = m_caret = 0;
    m_scroll = 0;
    m_canUndo = false;
    Changed(false);
}

// The anchor may lie after the caret; readers use SelMin and SelMax for the ordered range.
// Positions outside the text are moved to its ends.
void Edit::SetSelection(int anchor, int caret) {
    m_anchor = std::clamp(anchor, 0, Length());
    m_caret = std::clamp(caret, 0, Length());
    ScrollToCaret();
    InvalidateRect(m_hwnd, nullptr, TRUE);
    PlaceCaret();
}

void Edit::Undo() {
    if (!m_canUndo) {
        return;
    }
    // Undoing twice redoes: the undo buffer takes what the undo replaced.
    std::swap(m_text, m_undoText);
    std::swap(m_anchor, m_undoAnchor);
    std::swap(m_caret, m_undoCaret);
    Changed(true);
}

void Edit::Copy() const {
    // With a password character set, nothing is put on the clipboard.
    if (SelMin() == SelMax() || m_password != 0) {
        return;
    }
    const std::wstring part =
        m_text.substr(static_cast<std::size_t>(SelMin()), static_cast<std::size_t>(SelMax() - SelMin()));
    if (!OpenClipboard(m_hwnd)) {
        return;
    }
    EmptyClipboard();
    const SIZE_T bytes = (part.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (memory != nullptr) {
        std::memcpy(GlobalLock(memory), part.c_str(), bytes);
        GlobalUnlock(memory);
        // The clipboard owns a block it accepts, so it is not freed here.
        SetClipboardData(CF_UNICODETEXT, memory);
    }
    CloseClipboard();
}

void Edit::Paste() {
    if (!OpenClipboard(m_hwnd)) {
        return;
    }
    std::wstring text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT); data != nullptr) {
        // Copied while the clipboard is open, as the block belongs to it. The clipboard is closed
        // before the text goes in, so a parent notified of the change can open it.
        text = static_cast<const wchar_t*>(GlobalLock(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    if (!text.empty()) {
        ReplaceSelection(std::move(text), true);
    }
}

LRESULT Edit::GetSel(WPARAM wParam, LPARAM lParam) const {
    if (wParam != 0) {
        *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(SelMin());
    }
    if (lParam != 0) {
        *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(SelMax());
    }
    // The result has 16 bits for each end, so a selection from 2 to 5 gives 0x00050002; larger
    // positions come whole only through the pointers.
    return MAKELONG(SelMin(), SelMax());
}

LRESULT Edit::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    const bool writable = !Has(ES_READONLY);
    switch (message) {
    case WM_CREATE: {
        const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        // Set directly and not through SetText, so the parent gets no change notifications during
        // creation.
        m_text = cs->lpszName != nullptr ? cs->lpszName : L"";
        return 0;
    }
    case WM_GETDLGCODE:
        return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_SETTEXT:
        SetText(reinterpret_cast<LPCWSTR>(lParam));
        return TRUE;
    case WM_ENABLE:
        InvalidateRect(m_hwnd, nullptr, TRUE);
        return 0;
    case WM_SETFOCUS:
        m_focused = true;
        CreateCaret(m_hwnd, nullptr, 1, LineHeight());
        PlaceCaret();
        ShowCaret(m_hwnd);
        InvalidateRect(m_hwnd, nullptr, TRUE);
        NotifyParent(EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        m_focused = false;
        DestroyCaret();
        InvalidateRect(m_hwnd, nullptr, TRUE);
        NotifyParent(EN_KILLFOCUS);
        return 0;
    case WM_CHAR:
        OnChar(static_cast<wchar_t>(wParam));
        return 0;
    case WM_KEYDOWN:
        if (OnKeyDown(wParam)) {
            return 0;
        }
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        OnButtonDown(MousePoint(lParam), message == WM_LBUTTONDBLCLK);
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(MousePoint(lParam));
        return 0;
    case WM_LBUTTONUP:
        if (m_tracking) {
            // Releasing the capture brings WM_CAPTURECHANGED, which clears m_tracking; losing the
            // capture in another way ends the drag by the same path.
            ReleaseCapture();
        }
        return 0;
    case WM_CAPTURECHANGED:
        m_tracking = false;
        return 0;
    case EM_GETSEL:
        return GetSel(wParam, lParam);
    case EM_SETSEL: {
        const int start = static_cast<int>(static_cast<INT_PTR>(wParam));
        const int end = static_cast<int>(lParam);
        // A start of -1 drops the selection and leaves the caret in place; a negative end means
        // the end of the text, so 0 and -1 select everything.
        if (start == -1) {
            SetSelection(m_caret, m_caret);
        } else {
            SetSelection(start, end < 0 ? Length() : end);
        }
        return 0;
    }
    case EM_REPLACESEL:
        if (lParam != 0) {
            // Read-only is not tested here, so the program can still change a box whose user
            // cannot.
            ReplaceSelection(reinterpret_cast<LPCWSTR>(lParam), wParam != 0);
        }
        return 0;
    case EM_LIMITTEXT:
        // Zero restores the default, and the cap keeps the value positive as an int. Text already
        // longer is not cut.
        m_limit = wParam == 0 ? kDefaultLimit : static_cast<int>(std::min<WPARAM>(wParam, 0x7FFFFFFE));
        return 0;
    case EM_GETLIMITTEXT:
        return m_limit;
    case EM_SETREADONLY: {
        const DWORD style = wParam != 0 ? Style() | ES_READONLY : Style() & ~ES_READONLY;
        SetWindowLongW(m_hwnd, GWL_STYLE, static_cast<LONG>(style));
        InvalidateRect(m_hwnd, nullptr, TRUE);
        return TRUE;
    }
    case EM_GETMODIFY:
        return m_modified;
    case EM_SETMODIFY:
        m_modified = wParam != 0;
        return 0;
    case EM_CANUNDO:
        return m_canUndo;
    case EM_UNDO:
    case WM_UNDO:
        if (writable && m_canUndo) {
            Undo();
            return TRUE;
        }
        return FALSE;
    case EM_EMPTYUNDOBUFFER:
        m_canUndo = false;
        return 0;
    case WM_COPY:
        Copy();
        return 0;
    case WM_CUT:
    case WM_CLEAR:
        if (writable && SelMin() != SelMax()) {
            if (message == WM_CUT) {
                Copy();
            }
            ReplaceSelection(L"", true);
        }
        return 0;
    case WM_PASTE:
        if (writable) {
            Paste();
        }
        return 0;
    case EM_SETPASSWORDCHAR:
        m_password = static_cast<wchar_t>(wParam);
        InvalidateRect(m_hwnd, nullptr, TRUE);
        return 0;
    case EM_GETPASSWORDCHAR:
        return m_password;
    case EM_SCROLLCARET:
        ScrollToCaret();
        return TRUE;
    case EM_SETMARGINS:
        if ((wParam & EC_LEFTMARGIN) != 0) {
            // A margin taken from the font is a quarter of the line height, 4 for a line of 16.
            m_leftMargin = LOWORD(lParam) == EC_USEFONTINFO ? LineHeight() / 4 : LOWORD(lParam);
        }
        if ((wParam & EC_RIGHTMARGIN) != 0) {
            m_rightMargin = HIWORD(lParam) == EC_USEFONTINFO ? LineHeight() / 4 : HIWORD(lParam);
        }
        InvalidateRect(m_hwnd, nullptr, TRUE);
        return 0;
    case EM_GETMARGINS:
        return MAKELONG(m_leftMargin, m_rightMargin);
    case EM_POSFROMCHAR: {
        const int index = static_cast<int>(wParam);
        // The position just after the last character also gives -1.
        if (index < 0 || index >= Length()) {
            return -1;
        }
        return MAKELONG(static_cast<WORD>(XOfChar(index)), static_cast<WORD>(FormatRect().top));
    }
    case EM_CHARFROMPOS:
        return MAKELONG(static_cast<WORD>(CharFromX(GET_X_LPARAM(lParam))), 0);
    case EM_GETLINECOUNT:
        return 1;
    case EM_LINEINDEX:
    case EM_LINEFROMCHAR:
        return 0;
    default:
        break;
    }
    // Painting and the font are dealt with there, and what remains, such as a key OnKeyDown did
    // not take, gets the default handling.
    return HandleDrawnControlMessage(m_hwnd, m_font, message, wParam, lParam, [this](HDC dc) { Paint(dc); });
}

} // namespace platform::controls
