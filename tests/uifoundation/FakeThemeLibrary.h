#pragma once
// A stand-in for the visual-styles library, installed through the theme wrapper's proc source so
// that the themed paths run. Each class opens as its own handle; drawing a part fills its rectangle
// with a colour made of the part and state, so pixel tests can tell what was drawn where.

#include "ui/foundation/ThemeApi.h"

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace looktest {

struct ThemeDraw {
    std::wstring themeClass;
    int part;
    int state;
    RECT rect;
};

struct FakeTheme {
    bool stylesOn = true;      // OpenThemeData answers 0 when off
    bool nameAvailable = true; // GetCurrentThemeName fails when false
    std::wstring themeFile = L"C:\\WINDOWS\\Resources\\Themes\\Luna\\Luna.msstyles";
    std::wstring colorName = L"NormalColor";
    // (class, part, state, property) -> colour; a missing entry makes GetThemeColor fail.
    std::map<std::tuple<std::wstring, int, int, int>, COLORREF> colors;
    // (class, index) -> colour; a missing entry answers the system's.
    std::map<std::pair<std::wstring, int>, COLORREF> sysColors;
    std::vector<std::string> missingProcs;

    std::vector<std::wstring> opened;
    std::vector<std::wstring> closed;
    std::vector<ThemeDraw> draws;
};

// The colour a fake draw of (part, state) fills with.
COLORREF PartColor(int part, int state);

// Installs a fresh fake for its lifetime and removes it afterwards.
class ScopedFakeTheme {
public:
    ScopedFakeTheme();
    ~ScopedFakeTheme();
    ScopedFakeTheme(const ScopedFakeTheme&) = delete;
    ScopedFakeTheme& operator=(const ScopedFakeTheme&) = delete;

    FakeTheme& operator*() { return *theme; }
    FakeTheme* operator->() { return theme; }

private:
    FakeTheme* theme;
};

// The Luna theme colours a themed 2003 look reads, in the blue scheme.
void AddLunaColors(FakeTheme& theme);

} // namespace looktest
