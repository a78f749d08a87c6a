/*
 * Stands in for the visual-styles functions, so that themed drawing can be tested without the real
 * library. Installing a ScopedFakeTheme resets the shared record and hands Resolve to the theme
 * manager, which then gets these functions by name. They answer from the record that current
 * points to and log opens, closes and draws into it for the test to read. A test should therefore
 * set up the record before the code under test resolves functions or opens themes.
 */
#include "tests/uifoundation/FakeThemeLibrary.h"

#include "platform/base/WinError.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/SystemApi.h"
#include "ui/foundation/WinXPThemeManager.h"

#include <algorithm>
#include <cwchar>

namespace looktest {

namespace {

// Null until the first ScopedFakeTheme is made; the functions below use it without a check. It is
// not cleared afterwards, so handles closed late still have a record to be logged in.
FakeTheme* current = nullptr;

// Works only for handles from OpenThemeData below, which are pointers to the class name's own
// characters.
std::wstring ClassOf(HTHEME hTheme) {
    return static_cast<const wchar_t*>(hTheme);
}

HTHEME OpenThemeData(HWND, LPCWSTR pszClassList) {
    if (!current->stylesOn) {
        return nullptr;
    }
    // Logged before the lookup, so a class the table lacks shows up as opened although the caller
    // gets null. With styles off nothing is logged.
    current->opened.emplace_back(pszClassList);
    // The handle is the class name itself, kept alive by the static table below.
    static const std::vector<std::wstring> names = {L"TOOLBAR",   L"REBAR",       L"BUTTON",   L"STATUS",
                                                    L"WINDOW",    L"COMBOBOX",    L"PROGRESS", L"HEADER",
                                                    L"SCROLLBAR", L"EXPLORERBAR", L"TREEVIEW", L"STARTPANEL",
                                                    L"TASKBAND",  L"TASKBAR",     L"SPIN",     L"TAB"};
    for (const std::wstring& name : names) {
        // The whole string has to match, including case; a list of several classes is not split
        // up.
        if (name == pszClassList) {
            return const_cast<wchar_t*>(name.c_str());
        }
    }
    return nullptr;
}

HRESULT CloseThemeData(HTHEME hTheme) {
    current->closed.push_back(ClassOf(hTheme));
    return S_OK;
}

HRESULT DrawThemeBackground(HTHEME hTheme, HDC hdc, int iPartId, int iStateId, const RECT* pRect,
                            const RECT*) {
    // Logged with the rectangle as passed in. The clip rectangle is ignored, so the fill below
    // covers all of it.
    current->draws.push_back({ClassOf(hTheme), iPartId, iStateId, *pRect});
    HBRUSH brush = CreateSolidBrush(PartColor(iPartId, iStateId));
    FillRect(hdc, pRect, brush);
    DeleteObject(brush);
    return S_OK;
}

HRESULT GetThemeColor(HTHEME hTheme, int iPartId, int iStateId, int iPropId, COLORREF* pColor) {
    auto it = current->colors.find({ClassOf(hTheme), iPartId, iStateId, iPropId});
    if (it == current->colors.end()) {
        // A failure code, with the output colour left as it was, so the caller has to check the
        // result before using the colour.
        return static_cast<HRESULT>(0x80004005);
    }
    *pColor = it->second;
    return S_OK;
}

COLORREF GetThemeSysColor(HTHEME hTheme, int iColorId) {
    auto it = current->sysColors.find({ClassOf(hTheme), iColorId});
    // This function returns the colour itself and cannot report failure, so a missing entry falls
    // back to the plain system colour.
    return it != current->sysColors.end() ? it->second : GetSysColor(iColorId);
}

HRESULT GetCurrentThemeName(LPWSTR pszFile, int cchFile, LPWSTR pszColor, int cchColor, LPWSTR, int) {
    if (!current->nameAvailable) {
        return static_cast<HRESULT>(0x80004005);
    }
    // Only the file and the colour scheme are written; the size name buffer, the last pair of
    // parameters, is ignored.
    std::wcsncpy(pszFile, current->themeFile.c_str(), static_cast<size_t>(cchFile));
    std::wcsncpy(pszColor, current->colorName.c_str(), static_cast<size_t>(cchColor));
    return S_OK;
}

HTHEME GetWindowTheme(HWND) {
    return nullptr;
}

FARPROC Resolve(LPCSTR lpszName) {
    const std::string name = lpszName;
    // Checked first, so a test can make a function that exists here look absent, as on a system
    // whose library lacks it.
    if (std::find(current->missingProcs.begin(), current->missingProcs.end(), name) !=
        current->missingProcs.end()) {
        return nullptr;
    }
    // Any function type is cast to FARPROC by way of void (*)(). The caller has to cast back to
    // the exact signature before calling.
    auto proc = [](auto function) {
        return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(function));
    };
    if (name == "OpenThemeData")
        return proc(&OpenThemeData);
    if (name == "CloseThemeData")
        return proc(&CloseThemeData);
    if (name == "DrawThemeBackground")
        return proc(&DrawThemeBackground);
    if (name == "GetThemeColor")
        return proc(&GetThemeColor);
    if (name == "GetThemeSysColor")
        return proc(&GetThemeSysColor);
    if (name == "GetCurrentThemeName")
        return proc(&GetCurrentThemeName);
    if (name == "GetWindowTheme")
        return proc(&GetWindowTheme);
    return nullptr;
}

} // namespace

COLORREF PartColor(int part, int state) {
    // Part 5 in state 2 gives RGB(200, 60, 200), and part 7 wraps round: 280 % 256 = 24. Parts
    // that differ by 32 share a colour, so a test should compare parts closer together than that.
    return RGB(40 * part % 256, 30 * state % 256, 200);
}

ScopedFakeTheme::ScopedFakeTheme() {
    // One record for the whole run: wrappers made while a fake was installed may outlive it and
    // still close their handles into it.
    static FakeTheme record;
    // Wipes what an earlier fake logged or was told. Since all fakes share this record, two of
    // them alive at once would overwrite each other.
    record = FakeTheme{};
    theme = current = &record;
    CQXVPWinXPThemeManager::SetThemeProcSource(&Resolve);
}

ScopedFakeTheme::~ScopedFakeTheme() {
    // Only the source of functions is taken away. The record and current stay for wrappers that
    // close their handles later.
    CQXVPWinXPThemeManager::SetThemeProcSource(nullptr);
}

void AddLunaColors(FakeTheme& theme) {
    auto color = [&](const wchar_t* cls, int part, int state, int prop, COLORREF value) {
        // Assignment replaces an entry already there, so a test can call this first and then
        // change single colours.
        theme.colors[{cls, part, state, prop}] = value;
    };
    color(L"BUTTON", 1, 0, TMT_ACCENTCOLORHINT, RGB(255, 176, 80));
    color(L"BUTTON", 2, 0, TMT_ACCENTCOLORHINT, RGB(248, 179, 48));
    color(L"WINDOW", 18, 0, TMT_FILLCOLORHINT, RGB(255, 244, 204));
    color(L"BUTTON", 2, 0, TMT_BORDERCOLORHINT, RGB(0, 45, 150));
    color(L"BUTTON", 1, 5, TMT_ACCENTCOLORHINT, RGB(196, 211, 255));
    color(L"EXPLORERBAR", 0, 0, TMT_GRADIENTCOLOR1, RGB(123, 162, 231));
    color(L"EXPLORERBAR", 0, 0, TMT_GRADIENTCOLOR2, RGB(99, 117, 214));
    color(L"EXPLORERBAR", 5, 0, TMT_FILLCOLOR, RGB(214, 223, 247));
    color(L"EXPLORERBAR", 12, 0, TMT_FILLCOLOR, RGB(33, 93, 198));
    color(L"EXPLORERBAR", 9, 0, TMT_FILLCOLORHINT, RGB(239, 243, 255));
    color(L"EXPLORERBAR", 5, 0, TMT_BORDERCOLOR, RGB(255, 255, 255));
    theme.sysColors[{L"WINDOW", 29}] = RGB(0, 84, 227);
}

} // namespace looktest
