/*
 * Translates the store's paths into descriptions a user can read. SettingNames passes each path to
 * NameOf, which tries its names from the last one backwards against the prefixes in kKinds, and
 * keeps a description only the first time it turns up.
 */
#include "app/SettingNames.h"

#include "platform/base/TextCodec.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace {

struct Kind {
    std::wstring_view prefix; // of a key's or a value's name, in any case
    const wchar_t* name;
};

// The first kind whose prefix begins a name of the path, read from its end, names it: a bar's key
// holds values of other names.
constexpr Kind kKinds[] = {
    {L"QXVToolBar", L"the toolbars' buttons"},
    {L"QXVToolbarParameters", L"the toolbars' buttons"},
    {L"QXVCommandManager", L"the toolbars' buttons"},
    {L"QXVContextMenuManager", L"the menus as customised"},
    {L"QXVKeyboardManager", L"the keyboard shortcuts"},
    {L"QXVMouseManager", L"the mouse's commands"},
    {L"QXVP", L"the layout of bars and panes"},
    {L"QXVControlBar", L"the layout of bars and panes"},
    {L"ControlBars", L"the layout of bars and panes"},
    {L"WindowPlacement", L"the window's place and size"},
    {L"active_radio", L"the search area's page"},
    {L"active_tab", L"the search area's page"},
    {L"additional_list", L"the address ranges searched and left out"},
    {L"excluded_list", L"the address ranges searched and left out"},
    {L"thread", L"search options"},
    {L"search_", L"search options"},
    {L"ShowIconInTray", L"the notification icon's options"},
    {L"MinimizeToTray", L"the notification icon's options"},
};

// The length test comes first, so a name shorter than the prefix never matches on its part alone.
bool BeginsWith(std::wstring_view name, std::wstring_view prefix) {
    return name.size() >= prefix.size() &&
           platform::text::CompareNoCase(name.substr(0, prefix.size()), prefix) == 0;
}

// For "SOFTWARE\Orvane\Orvane\Settings\QXVPControlBar-59393" the last name already begins with
// "QXVP" and gives the layout. When a value's own name matches nothing, it is cut off and the key
// above it is tried.
const wchar_t* NameOf(std::wstring_view path) {
    while (!path.empty()) {
        const std::size_t cut = path.rfind(L'\\');
        const std::wstring_view last = cut == std::wstring_view::npos ? path : path.substr(cut + 1);
        for (const Kind& kind : kKinds)
            if (BeginsWith(last, kind.prefix))
                return kind.name;
        // A path without a backslash left becomes empty here, which ends the loop.
        path = cut == std::wstring_view::npos ? std::wstring_view() : path.substr(0, cut);
    }
    return L"other settings";
}

} // namespace

std::vector<std::wstring> SettingNames(const std::vector<std::wstring>& paths) {
    std::vector<std::wstring> names;
    for (const std::wstring& path : paths) {
        std::wstring name = NameOf(path);
        // The linear search keeps the order of first appearance; two toolbar keys yield one entry.
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(std::move(name));
    }
    return names;
}
