#pragma once
// CQXVPWinXPThemeManager: the looks' door to the system's visual styles, opened at run time.
//
// It loads the theme library by name, keeps one theme handle per window class, draws a few controls
// through the theme and tells which colour scheme of the standard style is in use. When the library,
// an entry point or a handle is missing, each drawing operation answers FALSE and the scheme query -1
// or 0, and the caller draws on its own. The 2003 look carries one of these as its second base.
// User-interface thread only.

#include "platform/afx/Wnd.h"
#include "platform/base/Rect.h"
#include "platform/kernel/Library.h"
#include "ui/foundation/ThemeApi.h"

class CDC;

class CQXVPWinXPThemeManager {
public:
    // The window classes whose themes are kept open, in the order they are opened.
    enum ThemeClass {
        ThemeToolBar,
        ThemeRebar,
        ThemeButton,
        ThemeStatus,
        ThemeWindow,
        ThemeComboBox,
        ThemeProgress,
        ThemeHeader,
        ThemeScrollBar,
        ThemeExplorerBar,
        ThemeTreeView,
        ThemeStartPanel,
        ThemeTaskBand,
        ThemeTaskBar,
        ThemeSpin,
        ThemeTab,
        ThemeClassCount
    };

    CQXVPWinXPThemeManager();
    virtual ~CQXVPWinXPThemeManager();
    CQXVPWinXPThemeManager(const CQXVPWinXPThemeManager&) = delete;
    CQXVPWinXPThemeManager& operator=(const CQXVPWinXPThemeManager&) = delete;

    // The button's pushed and hot flags are read with BM_GETSTATE (BST_PUSHED, BST_HOT), its check
    // with BM_GETCHECK, so any push button window that answers those can be drawn.
    virtual BOOL DrawPushButton(CDC* pDC, CRect rect, CWnd* pButton, UINT uiState);
    // The three colours are the caller's own drawing's; the theme has its own.
    virtual BOOL DrawStatusBarProgress(CDC* pDC, CWnd* pStatusBar, CRect rectProgress, int nProgressTotal,
                                       int nProgressCurr, COLORREF clrBar, COLORREF clrProgressBarDest,
                                       COLORREF clrProgressText, BOOL bProgressText);
    virtual BOOL DrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                     BOOL bIsHighlighted);
    virtual BOOL DrawControlBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsHot, BOOL bIsPressed);
    // 1 blue, 2 olive, 3 silver of the standard style; 0 any other theme; -1 no theme at all.
    virtual int GetThemeColorScheme();

    // Reopens every handle, so that a change of visual style reaches them; does nothing without the
    // library or its open, close and draw entry points.
    void OpenThemeHandles();
    void CloseThemeHandles();

    HTHEME GetThemeHandle(ThemeClass nClass) const { return themeHandles[nClass]; }

    // Stands in for the system's loader, which finds no theme library here: while a source is set,
    // wrappers made afterwards take their entry points from it by name. Tests reach the themed path
    // with it; null gives the system's loader back.
    using ThemeProcSource = FARPROC (*)(LPCSTR lpszProcName);
    static void SetThemeProcSource(ThemeProcSource source);

    // The state the push-button theme part is drawn in, from the button's facts.
    static int PushButtonThemeState(BOOL bDisabled, BOOL bPushed, BOOL bHighlighted, BOOL bChecked,
                                    BOOL bFocused);
    // The colour scheme from the current theme's file path and colour name; an accent colour of
    // 0x000001 (or none readable) marks a theme that only pretends to be the standard one.
    static int ColorSchemeFromThemeName(LPCWSTR lpszThemeFile, LPCWSTR lpszColorName, BOOL bAccentValid,
                                        COLORREF clrAccent);

protected:
    HTHEME themeHandles[ThemeClassCount] = {};
    HMODULE moduleUxTheme = nullptr;
    PFN_OpenThemeData pfnOpenThemeData = nullptr;
    PFN_CloseThemeData pfnCloseThemeData = nullptr;
    PFN_DrawThemeBackground pfnDrawThemeBackground = nullptr;
    PFN_GetThemeColor pfnGetThemeColor = nullptr;
    PFN_GetThemeSysColor pfnGetThemeSysColor = nullptr;
    PFN_GetCurrentThemeName pfnGetCurrentThemeName = nullptr;
    PFN_GetWindowTheme pfnGetWindowTheme = nullptr;

    // DrawThemeBackground through the handle of nClass; FALSE when either is missing or it fails.
    BOOL DrawThemePart(ThemeClass nClass, CDC* pDC, int nPart, int nState, const CRect& rect);
    // GetThemeColor through the handle of nClass; FALSE (and *pColor untouched) when it cannot.
    BOOL ReadThemeColor(ThemeClass nClass, int nPart, int nState, int nProp, COLORREF* pColor) const;
};
