#pragma once
// The list box ("ListBox"), and the same control as a combo box's dropped list ("ComboLBox"):
// items of text or of item data alone, single, multiple or extended selection, owner drawing
// with fixed or per-item heights, and the standard vertical scroll bar.

#include "platform/controls/ListBoxApi.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Text.h"
#include "platform/user/User.h"

#include <string>
#include <vector>

namespace platform::controls {

// A message the dropped list sends its combo box: the user chose (wParam TRUE) or dismissed
// (FALSE) the list with the mouse.
constexpr UINT kComboListDone = WM_USER + 0x100;

class ListBox {
public:
    ListBox(HWND hwnd, const CREATESTRUCTW& cs);
    ListBox(const ListBox&) = delete;
    ListBox& operator=(const ListBox&) = delete;

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

private:
    struct Item {
        std::wstring text;
        ULONG_PTR data = 0;
        int height = 0;
        bool selected = false;
    };

    int Count() const { return static_cast<int>(m_items.size()); }
    bool Valid(int index) const { return index >= 0 && index < Count(); }
    DWORD Style() const { return m_style; }
    bool OwnerDraw() const { return (m_style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0; }
    bool Variable() const { return (m_style & LBS_OWNERDRAWVARIABLE) != 0; }
    bool HasStrings() const { return !OwnerDraw() || (m_style & LBS_HASSTRINGS) != 0; }
    bool MultiSel() const { return (m_style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }
    bool Extended() const { return (m_style & LBS_EXTENDEDSEL) != 0; }
    bool InCombo() const { return m_combo != nullptr; }

    // Who hears about items: the parent, or for a dropped list the combo box's parent.
    HWND Owner() const;
    UINT OwnerId() const;
    UINT OwnerType() const { return InCombo() ? ODT_COMBOBOX : ODT_LISTBOX; }
    HWND OwnerItemWindow() const { return InCombo() ? m_combo : m_hwnd; }
    void NotifyParent(UINT code) const;

    // Items (ListBox.cpp).
    LRESULT Insert(int index, LPARAM value);
    int SortedPosition(const Item& item) const;
    int Compare(const Item& a, const Item& b) const;
    void Measure(int index);
    void MeasureFixed();
    LRESULT Delete(int index);
    void ResetContent();
    void SendDeleteItem(int index);
    LRESULT GetText(int index, LPWSTR buffer) const;
    LRESULT TextLength(int index) const;
    LRESULT Find(int start, LPARAM value, bool exact) const;
    bool Matches(const Item& item, LPARAM value, bool exact) const;
    void FontChanged();

    // Selection (ListBox.cpp).
    LRESULT SetCurSel(int index);
    LRESULT SetSel(bool select, int index);
    void SelectRange(int from, int to, bool select);
    bool SetItemSelected(int index, bool select);
    int SelCount() const;
    LRESULT GetSelItems(int max, int* out) const;
    void SetCaret(int index);

    // Geometry and scrolling (ListBoxGeometry.cpp).
    int ItemHeight(int index) const;
    int CountPerPage() const;
    RECT ItemRect(int index) const;
    LRESULT ItemFromPoint(POINT pt) const;
    void SetTopIndex(int top);
    void EnsureVisible(int index);
    void UpdateScrollBar();
    void OnScroll(WORD request);

    // Painting (ListBoxPaint.cpp).
    void Paint();
    void PaintItem(HDC dc, int index, UINT action);
    void RedrawItem(int index, UINT action);

    // Keyboard and mouse (ListBoxInput.cpp).
    void OnKeyDown(UINT vk);
    void OnChar(wchar_t ch);
    void ToggleCaret();
    int KeyTarget(UINT vk) const;
    void MoveTo(int index, bool shift, bool control);
    void OnButtonDown(POINT pt, UINT keys, bool doubleClick);
    void OnMouseMove(POINT pt);
    void OnButtonUp(POINT pt);
    void TrackTo(int index);
    void ShowInCombo(bool show);

    HWND m_hwnd;
    HWND m_combo = nullptr;
    DWORD m_style;
    std::vector<Item> m_items;
    HFONT m_font = nullptr;
    int m_itemHeight = 16;
    int m_top = 0;
    int m_cur = -1;    // the selection of a single-selection list
    int m_caret = 0;   // the item with the focus rectangle
    int m_anchor = -1; // where Shift extends an extended selection from
    int m_horizontalExtent = 0;
    bool m_focused = false;
    bool m_tracking = false;   // the left button went down in the list and is held
    bool m_trackSelect = true; // an extended drag selects (or, from a deselected Ctrl click, clears)
    bool m_updatingBar = false;
};

} // namespace platform::controls
