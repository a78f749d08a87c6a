#pragma once
// The single-line edit control ("Edit"): one line of text with a selection, a caret, the
// clipboard and one level of undo. It tells its parent EN_UPDATE once a change is made and before
// it shows, and EN_CHANGE after it shows. The window's own text store holds the text too, so that
// other threads read it without a message.

#include "platform/user/User.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace platform::controls {

class Edit {
public:
    Edit(HWND hwnd, const CREATESTRUCTW& cs);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

private:
    DWORD Style() const;
    bool Has(DWORD style) const { return (Style() & style) != 0; }
    DWORD ExStyle() const;
    // The line reads right to left: its first character stands at the right, where Home goes,
    // and Left moves on through the text.
    bool ReadsRightToLeft() const { return (ExStyle() & WS_EX_RTLREADING) != 0; }
    bool AlignsRight() const { return Has(ES_RIGHT) || (ExStyle() & WS_EX_RIGHT) != 0; }
    int SelMin() const { return std::min(m_anchor, m_caret); }
    int SelMax() const { return std::max(m_anchor, m_caret); }
    int Length() const { return static_cast<int>(m_text.size()); }

    // Changes (Edit.cpp).
    // Replaces the selection with what fits of the text; answers false when nothing could go in.
    bool ReplaceSelection(std::wstring text, bool undoable);
    void SetText(LPCWSTR text);
    void SetSelection(int anchor, int caret);
    void Undo();
    void Copy() const;
    void Paste();
    // Stores the new text and tells the parent, around showing it.
    void Changed(bool modified);
    void NotifyParent(UINT code) const;
    LRESULT GetSel(WPARAM wParam, LPARAM lParam) const;

    // Keys and the mouse (EditInput.cpp).
    void OnChar(wchar_t ch);
    bool OnKeyDown(WPARAM key);
    void MoveCaret(int to, bool extend);
    // Left or Right, in the direction of the text's order that the key goes in this box.
    void OnArrow(bool forward, bool shift, bool control);
    int WordBefore(int from) const;
    int WordAfter(int from) const;
    void OnButtonDown(POINT pt, bool doubleClick);
    void OnMouseMove(POINT pt);

    // Where the shown text stands as drawn, from its left end. Right-to-left and mixed text puts
    // characters in another order on screen than in the text, so the caret, the selection and
    // the mouse go by this rather than by the widths of the text's beginnings.
    struct Layout {
        std::wstring text;
        HFONT font = nullptr;
        bool rightToLeft = false;
        std::vector<int> carets;                // for each caret position, 0 to the length, its x
        std::vector<std::pair<int, int>> cells; // for each character its cluster's left and right
        std::vector<int> byX;                   // the caret positions from left to right
        int width = 0;
    };

    // Geometry and painting (EditPaint.cpp).
    std::wstring Shown() const; // the text as drawn: masked by the password character
    // Asks the text layer once for each text and font: shaping a line costs too much to repeat
    // on every paint and mouse move.
    const Layout& LaidOut() const;
    int ShownWidth() const { return LaidOut().width; }
    // The selection's rectangles in the client area, left to right: one a stretch of adjacent
    // selected glyphs, as a selection across both directions lies in pieces.
    std::vector<RECT> SelectionBands() const;
    int LineHeight() const;
    RECT FormatRect() const;
    int Origin() const; // the x of the first character
    int XOfChar(int index) const;
    int CharFromX(int x) const;
    // Scrolls so that the caret is in view, with ES_AUTOHSCROLL.
    void ScrollToCaret();
    void PlaceCaret() const;
    HBRUSH Background(HDC dc) const;
    void Paint(HDC dc) const;

    HWND m_hwnd;
    std::wstring m_text;
    int m_anchor = 0;
    int m_caret = 0;
    int m_limit;
    bool m_modified = false;
    std::wstring m_undoText;
    int m_undoAnchor = 0;
    int m_undoCaret = 0;
    bool m_canUndo = false;
    wchar_t m_password = 0;
    int m_scroll = 0; // pixels scrolled off the left
    int m_leftMargin = 0;
    int m_rightMargin = 0;
    HFONT m_font = nullptr;
    bool m_focused = false;
    bool m_tracking = false;
    mutable Layout m_layout;
};

} // namespace platform::controls
