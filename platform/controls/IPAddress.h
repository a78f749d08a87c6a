#pragma once
// The IP address control ("SysIPAddress32"): four number fields, each an edit control of its own
// between painted dots, that make one 32-bit address with the first field in the high byte. The
// keys a user types an address with move between the fields; a field left with a value outside
// its range is brought back into it, and the parent hears IPN_FIELDCHANGED for every field left
// and EN_CHANGE for every change of the text.

#include "platform/controls/CommCtrl.h"
#include "platform/user/User.h"

#include <array>

namespace platform::controls {

class IPAddress {
public:
    IPAddress(HWND hwnd, const CREATESTRUCTW& cs);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

    static constexpr int kFields = 4;

    // What the fields' own procedure hands over (IPAddressFields.cpp). The key handlers answer
    // true when they used the key, which the field then does not see.
    bool OnFieldChar(int field, wchar_t ch);
    void AfterFieldChar(int field, wchar_t ch);
    bool OnFieldKey(int field, WPARAM key);
    void OnFieldFocus(int field, HWND other, bool gained);

private:
    struct Field {
        HWND edit = nullptr;
        BYTE low = 0;
        BYTE high = 255;
    };

    bool CreateFields();
    // -1 for a blank field; typed digits beyond the range count as the range's end.
    int Value(int field) const;
    int Typed(int field) const; // the digits as typed, -1 when blank
    void SetValue(int field, int value);
    // Changes made by messages rather than the user tell the parent once, after all of them.
    template <class Change> void Quietly(Change change);
    LRESULT GetAddress(DWORD* address) const;
    bool IsBlank() const;
    bool SetRange(int field, BYTE low, BYTE high);
    // Focus to the field with the selection from anchor to caret (-1: its end).
    void FocusField(int field, int anchor, int caret);
    void FocusFieldEnd(int field);
    void FieldLeft(int field);
    RECT FieldRect(int field) const; // client coordinates
    int FieldAt(int x) const;

    void Layout();
    void Paint();

    HWND m_hwnd;
    std::array<Field, kFields> m_fields{};
    HFONT m_font = nullptr;
    bool m_focused = false; // one of the fields has the focus
    bool m_quiet = false;
};

// Gives an edit the keys and focus handling of the control's field (IPAddressFields.cpp).
void SubclassIPAddressField(HWND field, HWND control);

} // namespace platform::controls
