#pragma once
// A dialog template read out of its stored form: the RT_DIALOG bytes the resource compiler
// writes (DLGTEMPLATE) or the extended form (DLGTEMPLATEEX) built elsewhere. The dialog code
// creates the dialog and its controls from this.

#include "platform/user/ResourceTypes.h"

#include <optional>
#include <string>
#include <vector>

namespace platform::user {

// A template's menu, class, or control text: a number, or a text (maybe empty).
struct DialogName {
    bool isNumber = false;
    WORD number = 0;
    std::wstring text;

    bool operator==(const DialogName&) const = default;
};

struct DialogItemTemplate {
    DWORD helpId = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    DWORD id = 0;
    // The window system's classes stored as numbers come back as their names ("Button", "Edit",
    // "Static", "ListBox", "ScrollBar", "ComboBox"); other numbers as "#" and the number.
    std::wstring className;
    DialogName text;
    std::vector<BYTE> creationData;
};

struct DialogTemplate {
    bool extended = false;
    DWORD helpId = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0; // dialog units
    DialogName menu;
    DialogName windowClass;
    std::wstring caption;
    // Only with DS_SETFONT; weight, italic and character set only in the extended form.
    WORD pointSize = 0;
    WORD weight = 0;
    BYTE italic = 0;
    BYTE charSet = 0;
    std::wstring fontName;
    std::vector<DialogItemTemplate> items;

    // Nothing when the bytes break off or a count or name runs past them.
    static std::optional<DialogTemplate> Parse(const BYTE* data, size_t size);
    // The RT_DIALOG resource `name` of the module; nothing (with the last error set) when missing
    // or malformed (ERROR_INVALID_DATA).
    static std::optional<DialogTemplate> Load(HINSTANCE module, LPCWSTR name);
};

} // namespace platform::user
