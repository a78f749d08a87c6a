/*
 * Draws a few controls through the Windows visual-style library and works out which colour scheme
 * is in use. The constructor takes its entry points from a substitute source if one is set,
 * otherwise from UxTheme.dll, and then opens one handle per window class into themeHandles. The
 * drawing methods all depend on that array: a null handle for their class makes them answer FALSE
 * before anything is painted. GetThemeColorScheme asks the library for the theme's file and colour
 * names and leaves the mapping to a static function that needs no library.
 */
#include "ui/foundation/WinXPThemeManager.h"

#include "platform/afx/AfxWin.h"
#include "platform/base/WinError.h"
#include "platform/gdi/DC.h"
#include "platform/user/Focus.h"
#include "ui/foundation/GlobalData.h"

#include <cwctype>

namespace {

// Indexed by ThemeClass, so the order has to match the enum; a swapped pair would draw one control
// with another's theme.
constexpr LPCWSTR themeClassNames[CQXVPWinXPThemeManager::ThemeClassCount] = {
    L"TOOLBAR",  L"REBAR",   L"BUTTON",    L"STATUS",      L"WINDOW",   L"COMBOBOX",
    L"PROGRESS", L"HEADER",  L"SCROLLBAR", L"EXPLORERBAR", L"TREEVIEW", L"STARTPANEL",
    L"TASKBAND", L"TASKBAR", L"SPIN",      L"TAB"};

// The file name of a path without its folder and extension; both separators count, since the
// theme library reports Windows paths.
CString BareFileName(LPCWSTR lpszPath) {
    CString name(lpszPath);
    // ReverseFind gives -1 when the character is absent, so the larger result is the last
    // separator of either kind. The folder is cut before the dot is sought, otherwise a dot in a
    // folder name could pass for the extension: "a.b\Luna.msstyles" becomes "Luna.msstyles", then
    // "Luna".
    int slash = std::max(name.ReverseFind(L'\\'), name.ReverseFind(L'/'));
    if (slash >= 0) {
        name = name.Mid(slash + 1);
    }
    int dot = name.ReverseFind(L'.');
    if (dot >= 0) {
        name = name.Left(dot);
    }
    return name;
}

CQXVPWinXPThemeManager::ThemeProcSource themeProcSource = nullptr;

// The module handle of a library that a source stands in for: unique, and never given to the loader.
HMODULE SourceModule() {
    return reinterpret_cast<HMODULE>(&themeProcSource);
}

template <typename Pfn> Pfn LookUp(HMODULE hModule, const char* lpszName) {
    FARPROC proc = hModule == SourceModule() ? themeProcSource(lpszName) : GetProcAddress(hModule, lpszName);
    // Through the generic function type, which converts to any other without a warning.
    return reinterpret_cast<Pfn>(reinterpret_cast<void (*)()>(proc));
}

} // namespace

void CQXVPWinXPThemeManager::SetThemeProcSource(ThemeProcSource source) {
    themeProcSource = source;
}

CQXVPWinXPThemeManager::CQXVPWinXPThemeManager() {
    // The choice is made once per object and kept in moduleUxTheme, so a source set or cleared
    // later leaves the pointers already looked up alone, and the destructor still knows whether
    // there is a library to free.
    moduleUxTheme = themeProcSource != nullptr ? SourceModule() : LoadLibraryW(L"UxTheme.dll");
    if (moduleUxTheme == nullptr) {
        return;
    }
    pfnOpenThemeData = LookUp<PFN_OpenThemeData>(moduleUxTheme, "OpenThemeData");
    pfnCloseThemeData = LookUp<PFN_CloseThemeData>(moduleUxTheme, "CloseThemeData");
    pfnDrawThemeBackground = LookUp<PFN_DrawThemeBackground>(moduleUxTheme, "DrawThemeBackground");
    pfnGetThemeColor = LookUp<PFN_GetThemeColor>(moduleUxTheme, "GetThemeColor");
    pfnGetThemeSysColor = LookUp<PFN_GetThemeSysColor>(moduleUxTheme, "GetThemeSysColor");
    pfnGetCurrentThemeName = LookUp<PFN_GetCurrentThemeName>(moduleUxTheme, "GetCurrentThemeName");
    pfnGetWindowTheme = LookUp<PFN_GetWindowTheme>(moduleUxTheme, "GetWindowTheme");
    OpenThemeHandles();
}

CQXVPWinXPThemeManager::~CQXVPWinXPThemeManager() {
    if (moduleUxTheme != nullptr) {
        // The handles go first, because pfnCloseThemeData points into the library that FreeLibrary
        // may unload.
        CloseThemeHandles();
        if (moduleUxTheme != SourceModule()) {
            FreeLibrary(moduleUxTheme);
        }
    }
}

void CQXVPWinXPThemeManager::OpenThemeHandles() {
    if (moduleUxTheme == nullptr || pfnOpenThemeData == nullptr || pfnCloseThemeData == nullptr ||
        pfnDrawThemeBackground == nullptr) {
        return;
    }
    // Reopening overwrites the array, so the old handles are closed first or they would leak.
    CloseThemeHandles();
    CWnd* pMainWnd = AfxGetMainWnd();
    // OpenThemeData accepts a null window, so this also works before a main window exists.
    HWND hWnd = pMainWnd != nullptr ? pMainWnd->GetSafeHwnd() : nullptr;
    for (int i = 0; i < ThemeClassCount; i++) {
        // A class the current style does not cover gets null, which turns off drawing for that
        // class alone.
        themeHandles[i] = pfnOpenThemeData(hWnd, themeClassNames[i]);
    }
}

void CQXVPWinXPThemeManager::CloseThemeHandles() {
    for (HTHEME& hTheme : themeHandles) {
        if (hTheme != nullptr && pfnCloseThemeData != nullptr) {
            pfnCloseThemeData(hTheme);
        }
        // A handle the library can no longer close is dead all the same once the look lets go.
        hTheme = nullptr;
    }
}

BOOL CQXVPWinXPThemeManager::DrawThemePart(ThemeClass nClass, CDC* pDC, int nPart, int nState,
                                           const CRect& rect) {
    if (themeHandles[nClass] == nullptr || pfnDrawThemeBackground == nullptr) {
        return FALSE;
    }
    return pfnDrawThemeBackground(themeHandles[nClass], pDC->GetSafeHdc(), nPart, nState, &rect, nullptr) ==
           S_OK;
}

BOOL CQXVPWinXPThemeManager::ReadThemeColor(ThemeClass nClass, int nPart, int nState, int nProp,
                                            COLORREF* pColor) const {
    if (themeHandles[nClass] == nullptr || pfnGetThemeColor == nullptr) {
        return FALSE;
    }
    COLORREF color = 0;
    if (pfnGetThemeColor(themeHandles[nClass], nPart, nState, nProp, &color) != S_OK) {
        return FALSE;
    }
    *pColor = color;
    return TRUE;
}

int CQXVPWinXPThemeManager::PushButtonThemeState(BOOL bDisabled, BOOL bPushed, BOOL bHighlighted,
                                                 BOOL bChecked, BOOL bFocused) {
    if (bDisabled) {
        return PBS_DISABLED;
    }
    // A button held down while the pointer has slid off it is not shown pressed: pushed without
    // highlighted falls through to PBS_DEFAULTED or PBS_NORMAL, according to focus. A checked
    // button stays pressed wherever the pointer is, unless it is disabled.
    if ((bPushed && bHighlighted) || bChecked) {
        return PBS_PRESSED;
    }
    if (bHighlighted) {
        return PBS_HOT;
    }
    return bFocused ? PBS_DEFAULTED : PBS_NORMAL;
}

BOOL CQXVPWinXPThemeManager::DrawPushButton(CDC* pDC, CRect rect, CWnd* pButton, UINT /*uiState*/) {
    if (themeHandles[ThemeButton] == nullptr || pButton == nullptr) {
        return FALSE;
    }
    const UINT state = static_cast<UINT>(pButton->SendMessage(BM_GETSTATE));
    const int nState =
        PushButtonThemeState(!pButton->IsWindowEnabled(), (state & BST_PUSHED) != 0, (state & BST_HOT) != 0,
                             pButton->SendMessage(BM_GETCHECK) != 0, ::GetFocus() == pButton->GetSafeHwnd());
    // The themed part may leave its corners transparent, so the parent's background has to be
    // there first.
    GlobalDataInstance().DrawParentBackground(pButton, pDC, rect);
    DrawThemePart(ThemeButton, pDC, BP_PUSHBUTTON, nState, rect);
    return TRUE;
}

BOOL CQXVPWinXPThemeManager::DrawStatusBarProgress(CDC* pDC, CWnd* /*pStatusBar*/, CRect rectProgress,
                                                   int nProgressTotal, int nProgressCurr, COLORREF /*clrBar*/,
                                                   COLORREF /*clrProgressBarDest*/,
                                                   COLORREF /*clrProgressText*/, BOOL bProgressText) {
    if (themeHandles[ThemeProgress] == nullptr) {
        return FALSE;
    }
    DrawThemePart(ThemeProgress, pDC, PP_BAR, 0, rectProgress);
    // With no total there is nothing to divide by, and MulDiv would return -1; the empty trough
    // alone counts as drawn.
    if (nProgressTotal == 0) {
        return TRUE;
    }
    CRect rectChunk = rectProgress;
    rectChunk.DeflateRect(3, 3);
    // MulDiv multiplies in 64 bits and rounds to nearest. For a bar from 0 to 206 the inset gives
    // 3 to 203, 200 wide; 30 of 120 makes the chunk 50 wide, so right is 53 and the text below
    // reads 25%.
    rectChunk.right = rectChunk.left + MulDiv(rectChunk.Width(), nProgressCurr, nProgressTotal);
    DrawThemePart(ThemeProgress, pDC, PP_CHUNK, 0, rectChunk);
    if (bProgressText) {
        CString text;
        text.Format(L"%d%%", MulDiv(nProgressCurr, 100, nProgressTotal));
        // The device context is the caller's, so its text colour and background mode are put back
        // after the text.
        const COLORREF clrOldText = pDC->SetTextColor(GlobalDataInstance().colorBtnText);
        const int nOldMode = pDC->SetBkMode(TRANSPARENT);
        pDC->DrawText(text, rectProgress, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        pDC->SetBkMode(nOldMode);
        pDC->SetTextColor(clrOldText);
    }
    return TRUE;
}

BOOL CQXVPWinXPThemeManager::DrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                                 BOOL bIsHighlighted) {
    if (themeHandles[ThemeComboBox] == nullptr) {
        return FALSE;
    }
    const int nState = bDisabled        ? CBXS_DISABLED
                       : bIsDropped     ? CBXS_PRESSED
                       : bIsHighlighted ? CBXS_HOT
                                        : CBXS_NORMAL;
    DrawThemePart(ThemeComboBox, pDC, CP_DROPDOWNBUTTON, nState, rect);
    return TRUE;
}

BOOL CQXVPWinXPThemeManager::DrawControlBorder(CDC* pDC, CRect rect, BOOL /*bDisabled*/, BOOL bIsHot,
                                               BOOL bIsPressed) {
    if (themeHandles[ThemeWindow] == nullptr) {
        return FALSE;
    }
    // The window theme's handle serves only as the sign that a style is active; the frame is a
    // plain rectangle one pixel inside rect. With neither flag set nothing is drawn, and the
    // answer is still TRUE.
    if (bIsHot || bIsPressed) {
        rect.DeflateRect(1, 1);
        const COLORREF clr = GlobalDataInstance().colorHighlight;
        pDC->Draw3dRect(rect, clr, clr);
    }
    return TRUE;
}

int CQXVPWinXPThemeManager::ColorSchemeFromThemeName(LPCWSTR lpszThemeFile, LPCWSTR lpszColorName,
                                                     BOOL bAccentValid, COLORREF clrAccent) {
    if (BareFileName(lpszThemeFile).CompareNoCase(L"Luna") != 0) {
        return 0;
    }
    if (!bAccentValid || clrAccent == 0x000001) {
        return 0;
    }
    const CString color(lpszColorName);
    if (color.CompareNoCase(L"normalcolor") == 0) {
        return 1;
    }
    if (color.CompareNoCase(L"homestead") == 0) {
        return 2;
    }
    if (color.CompareNoCase(L"metallic") == 0) {
        return 3;
    }
    return 0;
}

int CQXVPWinXPThemeManager::GetThemeColorScheme() {
    if (pfnGetCurrentThemeName == nullptr) {
        return -1;
    }
    // The library is told of 255 of the 256 zeroed characters, so the last one stays zero and both
    // strings end inside their buffers.
    WCHAR szFile[256] = {};
    WCHAR szColor[256] = {};
    if (pfnGetCurrentThemeName(szFile, 255, szColor, 255, nullptr, 0) != S_OK) {
        return -1;
    }
    // Without a way to read the accent the standard style is taken at its word.
    COLORREF clrAccent = 0;
    BOOL bAccentValid = TRUE;
    if (pfnGetThemeColor != nullptr && themeHandles[ThemeButton] != nullptr) {
        // A failed read makes bAccentValid FALSE, and the scheme becomes 0. If the read is
        // skipped, TRUE and colour 0 stand, which pass the accent test.
        bAccentValid = ReadThemeColor(ThemeButton, BP_PUSHBUTTON, 0, TMT_ACCENTCOLORHINT, &clrAccent);
    }
    return ColorSchemeFromThemeName(szFile, szColor, bAccentValid, clrAccent);
}
