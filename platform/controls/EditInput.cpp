/*
 * Turns typed characters, keys and mouse events into caret moves, selection changes and edits.
 * Positions are indices into m_text from 0 to Length(). Caret moves go through MoveCaret, while a
 * deletion first stretches the selection over one character and then replaces it with nothing.
 * Copy, cut, paste and undo are sent to the control's own window as messages, so a shortcut takes
 * the same path as a request from the parent.
 */
#include "platform/controls/Edit.h"

#include <cwctype>

namespace platform::controls {

namespace {

// The high bit marks a held key and makes the returned SHORT negative.
bool Down(int key) {
    return GetKeyState(key) < 0;
}

// Control characters that WM_CHAR brings for the editing shortcuts.
constexpr wchar_t kSelectAll = 0x01;
constexpr wchar_t kCopy = 0x03;
constexpr wchar_t kBackspace = 0x08;
constexpr wchar_t kPaste = 0x16;
constexpr wchar_t kCut = 0x18;
constexpr wchar_t kUndo = 0x1A;

} // namespace

// Skips spaces first and then the word before them: from 8 in "one two " it passes 7 and stops at
// 4.
int Edit::WordBefore(int from) const {
    int i = from;
    while (i > 0 && std::iswspace(m_text[static_cast<std::size_t>(i - 1)])) {
        --i;
    }
    while (i > 0 && !std::iswspace(m_text[static_cast<std::size_t>(i - 1)])) {
        --i;
    }
    return i;
}

// Skips the rest of the word and then its spaces, so from 0 in "one two" it stops at 4.
int Edit::WordAfter(int from) const {
    int i = from;
    while (i < Length() && !std::iswspace(m_text[static_cast<std::size_t>(i)])) {
        ++i;
    }
    while (i < Length() && std::iswspace(m_text[static_cast<std::size_t>(i)])) {
        ++i;
    }
    return i;
}

void Edit::MoveCaret(int to, bool extend) {
    SetSelection(extend ? m_anchor : to, to);
}

void Edit::OnChar(wchar_t ch) {
    const bool writable = !Has(ES_READONLY);
    switch (ch) {
    case kSelectAll:
        SetSelection(0, Length());
        return;
    case kCopy:
        SendMessageW(m_hwnd, WM_COPY, 0, 0);
        return;
    case kCut:
        SendMessageW(m_hwnd, WM_CUT, 0, 0);
        return;
    case kPaste:
        SendMessageW(m_hwnd, WM_PASTE, 0, 0);
        return;
    case kUndo:
        SendMessageW(m_hwnd, WM_UNDO, 0, 0);
        return;
    case kBackspace:
        if (writable) {
            // With nothing selected, the anchor steps back so that the replacement removes the
            // character before the caret. At position 0 the selection stays empty and no change is
            // made.
            if (SelMin() == SelMax() && m_caret > 0) {
                m_anchor = m_caret - 1;
            }
            if (SelMin() != SelMax()) {
                ReplaceSelection(L"", true);
            }
        }
        return;
    default:
        break;
    }
    if (ch < L' ' || !writable) {
        return;
    }
    if (Has(ES_NUMBER) && !std::iswdigit(ch)) {
        MessageBeep(MB_OK);
        return;
    }
    ReplaceSelection(std::wstring(1, ch), true);
}

void Edit::OnArrow(bool forward, bool shift, bool control) {
    // A plain arrow collapses a selection instead of moving on: with 2 to 5 selected, forward
    // lands on 5 and back on 2.
    if (!shift && !control && SelMin() != SelMax()) {
        MoveCaret(forward ? SelMax() : SelMin(), false);
    } else if (forward) {
        MoveCaret(control ? WordAfter(m_caret) : std::min(m_caret + 1, Length()), shift);
    } else {
        MoveCaret(control ? WordBefore(m_caret) : std::max(m_caret - 1, 0), shift);
    }
}

bool Edit::OnKeyDown(WPARAM key) {
    const bool shift = Down(VK_SHIFT);
    const bool control = Down(VK_CONTROL);
    switch (key) {
    case VK_LEFT:
    case VK_RIGHT:
        // In a right-to-left box the test flips, so Left gives false != true and goes forward.
        OnArrow((key == VK_RIGHT) != ReadsRightToLeft(), shift, control);
        return true;
    case VK_HOME:
        MoveCaret(0, shift);
        return true;
    case VK_END:
        MoveCaret(Length(), shift);
        return true;
    case VK_DELETE:
        if (shift) {
            SendMessageW(m_hwnd, WM_CUT, 0, 0);
        } else if (!Has(ES_READONLY)) {
            if (SelMin() == SelMax() && m_caret < Length()) {
                m_anchor = m_caret + 1;
            }
            if (SelMin() != SelMax()) {
                ReplaceSelection(L"", true);
            }
        }
        return true;
    case VK_INSERT:
        if (control) {
            SendMessageW(m_hwnd, WM_COPY, 0, 0);
        } else if (shift) {
            SendMessageW(m_hwnd, WM_PASTE, 0, 0);
        }
        return true;
    default:
        return false;
    }
}

void Edit::OnButtonDown(POINT pt, bool doubleClick) {
    SetFocus(m_hwnd);
    const int at = CharFromX(pt.x);
    if (doubleClick) {
        // The word under the pointer, with the spaces after it.
        int start = at;
        while (start > 0 && !std::iswspace(m_text[static_cast<std::size_t>(start - 1)])) {
            --start;
        }
        SetSelection(start, WordAfter(start));
        return;
    }
    MoveCaret(at, Down(VK_SHIFT));
    // Capture keeps the moves coming once the pointer leaves the box, so a drag can go on
    // selecting there.
    SetCapture(m_hwnd);
    m_tracking = true;
}

void Edit::OnMouseMove(POINT pt) {
    if (m_tracking) {
        MoveCaret(CharFromX(pt.x), true);
    }
}

} // namespace platform::controls
