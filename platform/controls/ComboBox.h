#pragma once
// The combo box ("ComboBox") as a drop-down list: a selection field with a button, and a list of
// class "ComboLBox" that drops as an owned topmost popup below (or above) the field. The list
// keeps the items; the combo box forwards its item messages there and speaks to the parent.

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

    // Painting (ComboBoxPaint.cpp).
    void Paint();
    void PaintField(HDC dc);

    HWND m_hwnd;
    HWND m_list = nullptr;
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
