#pragma once
// QXVGlobalData: what every part of the framework shares about the system — the system colours and
// the brushes and pens made from them, the fonts derived from the menu font, a few cursors, screen
// and version facts, layout constants and entry points looked up at run time.
//
// Every drawing routine reads its colours and fonts here rather than asking the system, so that one
// refresh brings the whole user interface up to date and a look can override the bar colours for
// everybody. There is one object, built on first use by GlobalDataInstance() so that no static
// initialiser can read it before it exists. User-interface thread only.

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/Pen.h"

class CDC;
class CFrameWnd;
class CWnd;

// The face names the fonts are built with.
inline constexpr LPCWSTR qxvFontTahoma = L"Tahoma";
inline constexpr LPCWSTR qxvFontSansSerif = L"MS Sans Serif";
inline constexpr LPCWSTR qxvFontArial = L"Arial";
inline constexpr LPCWSTR qxvFontMarlett = L"Marlett";

// Raised when the system colours or the look change; the dock manager rebuilds its smart-docking
// markers when it finds it set, then clears it.
extern BOOL smartDockingStale;

class QXVGlobalData {
public:
    using SetLayeredWindowAttributesProc = BOOL (*)(HWND, COLORREF, BYTE, DWORD);
    using AccessibilityHookProc = LRESULT (*)(void*, LPARAM);

    QXVGlobalData();
    ~QXVGlobalData();
    QXVGlobalData(const QXVGlobalData&) = delete;
    QXVGlobalData& operator=(const QXVGlobalData&) = delete;

    void UpdateSysColors();
    void UpdateFonts();
    void UpdateTextMetrics();

    // The member that mirrors a COLOR_ index (button members, not bar members); the system answers
    // any index without one.
    COLORREF GetColor(int nColor) const;

    BOOL SetLayeredAttrib(HWND hwnd, COLORREF crKey, BYTE bAlpha, DWORD dwFlags);
    LRESULT CallAccessibilityHook(void* pRecord, LPARAM lChildId);
    BOOL DrawParentBackground(CWnd* pWnd, CDC* pDC, LPRECT lpRect = nullptr);
    CFrameWnd* GetTopLevelFrame(const CWnd* pWnd) const;

    // Whether the application's main window is laid out right to left.
    BOOL IsMainWindowRTL() const;

    void CleanUp();

    HBRUSH sysBrushBtnHighlight = nullptr;
    HBRUSH sysBrushBtnShadow = nullptr;
    HBRUSH sysBrushWindow = nullptr;

    COLORREF colorBtnFace = 0;
    COLORREF colorBtnShadow = 0;
    COLORREF colorBtnHighlight = 0;
    COLORREF colorBtnText = 0;
    COLORREF colorWindowFrame = 0;
    COLORREF colorBtnDarkShadow = 0;
    COLORREF colorBtnLight = 0;
    COLORREF colorGrayText = 0;
    COLORREF colorHighlight = 0;
    COLORREF colorHighlightText = 0;
    COLORREF colorHotText = 0;
    COLORREF colorControlWindow = 0;
    COLORREF colorBarFace = 0;
    COLORREF colorBarShadow = 0;
    COLORREF colorBarHighlight = 0;
    COLORREF colorBarDarkShadow = 0;
    COLORREF colorBarLight = 0;
    COLORREF colorBarText = 0;
    COLORREF colorWindow = 0;
    COLORREF colorWindowText = 0;
    COLORREF colorCaptionText = 0;
    COLORREF colorMenuText = 0;
    COLORREF colorActiveCaption = 0;
    COLORREF colorInactiveCaption = 0;
    COLORREF colorInactiveCaptionText = 0;
    COLORREF colorActiveBorder = 0;
    COLORREF colorInactiveBorder = 0;

    CBrush brushBtnFace;
    CBrush brushHighlight;
    CBrush brushLight;
    CBrush brushDarkShadow;
    CBrush brushActiveCaption;
    CBrush brushInactiveCaption;
    CBrush brushWindow;
    CBrush brushBarFace;

    CPen penHighlight;
    CPen penBarFace;
    CPen penBarShadow;

    HCURSOR cursorStretchHorz = nullptr;
    HCURSOR cursorStretchVert = nullptr;
    HCURSOR cursorLink = nullptr;
    HCURSOR cursorSizeAll = nullptr;
    HCURSOR cursorMoveTab = nullptr;
    HCURSOR cursorNoMoveTab = nullptr;
    HICON iconTool = nullptr;

    int smallIconWidth = 0;
    int smallIconHeight = 0;

    CFont fontRegular;
    CFont fontStatusWeight;
    CFont fontBold;
    CFont fontGuiBold;
    CFont fontUnderline;
    CFont fontGuiUnderline;
    CFont fontVert;
    CFont fontVertUp;
    CFont fontGlyph;
    // The system's tooltip font, given to the framework's tooltip controls.
    CFont fontTooltip;

    BOOL isWindowsNT4 = FALSE;
    BOOL isWindows9x = FALSE;
    int bitsPerPixel = 0;
    BOOL isRemoteSession = FALSE;
    BOOL canUseLayered = FALSE;
    int dragThicknessFloat = 4;
    int dragThicknessDock = 3;
    int autoHideStripSpacing = 14;
    int autoHideStripMargin = 4;
    int dockedMaxPercent = 50;
    int maxTipWidth = -1;
    BOOL highContrastBlack = FALSE;
    BOOL useHiColorImages = TRUE;
    int textHeight = 0;
    int textHeightVert = 0;

    // Lower bounds of a popup menu item's height, on horizontal and vertical menus: the text
    // heights, kept by UpdateTextMetrics.
    int menuItemMinHeight = 0;
    int menuItemMinHeightVert = 0;
    // The framework's main frame, when the application has told it; NULL otherwise.
    CFrameWnd* mainFrame = nullptr;
    // Whether popup menus and menu bars answer accessibility queries.
    BOOL isAccessibilitySupport = FALSE;
    // Whether the system animates menus (the user's setting); popup menus animate only when it is on.
    BOOL isMenuAnimation = FALSE;
    // Whether a status bar placed in a dialog leaves out its size grip.
    BOOL statusBarNoGripInDialog = FALSE;

    HMODULE moduleUxTheme = nullptr;
    HMODULE moduleUser32 = nullptr;
    SetLayeredWindowAttributesProc pfnSetLayeredWindowAttributes = nullptr;
    AccessibilityHookProc accessibilityHook = nullptr;

private:
    void ReadSysColors();
    void UpdateBrushLight();
};

// The one object, built on first use.
QXVGlobalData& GlobalDataInstance();

// The framework's clean-up, run by the application's ExitInstance before the platform framework's:
// the clean-up steps the framework's folders registered (FrameworkSteps.h), in their places.
void QXVCleanUp();
