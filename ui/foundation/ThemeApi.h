#pragma once
// The visual-styles interface as the looks reach it: the handle type, the entry points looked up by
// name at run time, and the schema numbers of the parts, states and properties drawn and read.
// Nothing here links to a theme library; a missing library simply leaves every entry point null.

#include "platform/base/WinTypes.h"
#include "platform/gdi/GdiTypes.h"

using HTHEME = HANDLE;

using PFN_OpenThemeData = HTHEME (*)(HWND hWnd, LPCWSTR pszClassList);
using PFN_CloseThemeData = HRESULT (*)(HTHEME hTheme);
using PFN_DrawThemeBackground = HRESULT (*)(HTHEME hTheme, HDC hdc, int iPartId, int iStateId,
                                            const RECT* pRect, const RECT* pClipRect);
using PFN_GetThemeColor = HRESULT (*)(HTHEME hTheme, int iPartId, int iStateId, int iPropId,
                                      COLORREF* pColor);
using PFN_GetThemeSysColor = COLORREF (*)(HTHEME hTheme, int iColorId);
using PFN_GetCurrentThemeName = HRESULT (*)(LPWSTR pszThemeFileName, int cchMaxNameChars, LPWSTR pszColorBuff,
                                            int cchMaxColorChars, LPWSTR pszSizeBuff, int cchMaxSizeChars);
using PFN_GetWindowTheme = HTHEME (*)(HWND hWnd);

constexpr int BP_PUSHBUTTON = 1;
constexpr int PBS_NORMAL = 1;
constexpr int PBS_HOT = 2;
constexpr int PBS_PRESSED = 3;
constexpr int PBS_DISABLED = 4;
constexpr int PBS_DEFAULTED = 5;

constexpr int CP_DROPDOWNBUTTON = 1;
constexpr int CBXS_NORMAL = 1;
constexpr int CBXS_HOT = 2;
constexpr int CBXS_PRESSED = 3;
constexpr int CBXS_DISABLED = 4;

constexpr int PP_BAR = 1;
constexpr int PP_CHUNK = 3;

constexpr int SBP_SIZEBOX = 10;
constexpr int HP_HEADERITEM = 1;
constexpr int HIS_NORMAL = 1;
constexpr int HIS_HOT = 2;
constexpr int HIS_PRESSED = 3;
constexpr int TVP_GLYPH = 2;
constexpr int GLPS_CLOSED = 1;
constexpr int GLPS_OPENED = 2;

constexpr int TMT_BORDERCOLOR = 3801;
constexpr int TMT_FILLCOLOR = 3802;
constexpr int TMT_GRADIENTCOLOR1 = 3810;
constexpr int TMT_GRADIENTCOLOR2 = 3811;
constexpr int TMT_FILLCOLORHINT = 3821;
constexpr int TMT_BORDERCOLORHINT = 3822;
constexpr int TMT_ACCENTCOLORHINT = 3823;

// The hot bit of a push button's BM_GETSTATE answer.
constexpr UINT BST_HOT = 0x0200;
