#pragma once
// The combo box ("ComboBox"): a field over a list that keeps the items; the combo box forwards its
// item messages to the list and speaks to the parent. The drop-down list kind shows the selection
// in the field, and the drop-down kind an edit the user types in; both have a button that drops
// the list, of class "ComboLBox", as an owned topmost popup below (or above) the field. The
// simple kind has the edit over a list that always shows.

#include "platform/controls/ListBoxApi.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Text.h"
#include "platform/user/User.h"

namespace platform::controls {

// Where a dropped list of the size goes for a field at `field` (screen): below it when it fits in
// the work area, else above when it fits there, else on the roomier side cut to the room there;
// moved left as needed to stay inside the work area.
RECT DroppedListRect(const RECT& field, int width, int height, const RECT& workArea);

class ComboBox {
public:
    ComboBox(HWND hwnd, const CREATESTRUCTW& cs);
    ComboBox(const ComboBox&) = delete;
    ComboBox& operator=(const ComboBox&) = delete;

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

private:
    static constexpr int kEdge = 2;

    LRESULT List(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return SendMessageW(m_list, message, wParam, lParam);
    }
    int CurSel() const { return static_cast<int>(List(LB_GETCURSEL)); }
    bool OwnerDraw() const { return (m_style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0; }
    bool HasEdit() const { return (m_style & CBS_TYPEMASK) != CBS_DROPDOWNLIST; }
    bool Simple() const { return (m_style & CBS_TYPEMASK) == CBS_SIMPLE; }
    int FieldHeight() const { return m_fieldItemHeight + 2 * (kEdge + 1); }
    void Notify(UINT code) const;

    // Set-up and items (ComboBox.cpp).
    LRESULT OnCreate();
    void MeasureField();
    void FitHeight();
    LRESULT SetCurSel(int index);
    LRESULT GetText(int length, LPWSTR buffer) const;
    LRESULT SetText(LPCWSTR text);
    LRESULT ComboInfo(COMBOBOXINFO* info) const;
    RECT ButtonRect() const;
    RECT FieldRect() const;

    // Dropping and closing (ComboBoxDrop.cpp).
    RECT DropRect() const;
    void Drop();
    void Close(bool chosen);
    void OnKeyDown(UINT vk);
    void OnChar(wchar_t ch);
    // A selection the user made: the list shows it and the parent hears of it.
    void UserSelect(int index);

    // The edit of the simple and drop-down kinds (ComboBoxEdit.cpp).
    bool CreateEdit();
    // The edit over the field; a simple combo box's list below it.
    void PlaceChildren();
    // The edit shows the item's text (nothing for -1), all of it selected while focused.
    void ShowInEdit(int index);
    // What the user typed: the list follows, and the parent hears.
    void OnEditChange(UINT code);
    // The keys the combo box takes from its edit; true when taken.
    bool OnEditKey(UINT vk, bool system);
    void OnEditFocus(bool gained, HWND other);
    // What a simple combo box's list says, as the combo box says it.
    void OnListCommand(UINT code);
    LRESULT ForwardOwnerItem(UINT message, WPARAM wParam, LPARAM lParam) const;
    static LRESULT EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    // Painting (ComboBoxPaint.cpp).
    void Paint();
    void PaintField(HDC dc);

    HWND m_hwnd;
    HWND m_list = nullptr;
    HWND m_edit = nullptr;
    bool m_quietEdit = false; // the edit's text changes by the combo box's hand, not the user's
    DWORD m_style;
    HFONT m_font = nullptr;
    int m_fieldItemHeight = 15;
    int m_droppedHeight;
    int m_droppedWidth = 0;
    int m_textLimit = 0;
    int m_heardSel = -1; // the selection the parent last heard of
    bool m_dropped = false;
    bool m_focused = false;
    bool m_sizing = false;
};

} // namespace platform::controls
