/*
 * Reads the system's colours, metrics and version into one shared object and makes the brushes,
 * pens and fonts that depend on them. The constructor fills everything once; later,
 * UpdateSysColors and UpdateFonts repeat their part when the system's settings change. A colour
 * refresh also drops the coloured glyphs and raises smartDockingStale, while a font refresh
 * measures the new fonts and then runs the FontsChanged steps. The remaining methods answer
 * questions from this state or wrap entry points that may be absent. CleanUp releases the
 * libraries and can run before the destructor, which calls it again.
 */
#include "ui/foundation/GlobalData.h"

#include "platform/afx/AfxWin.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Rgn.h"
#include "platform/kernel/Library.h"
#include "platform/user/PaintApi.h"
#include "platform/user/SystemApi.h"
#include "platform/user/WinUser.h"
#include "platform/user/WindowApi.h"
#include "ui/foundation/FrameworkSteps.h"
#include "ui/foundation/GlyphImages.h"

#include <cwchar>
#include <cwctype>

BOOL smartDockingStale = FALSE;

namespace {

// A DC on the whole screen for the span of one query.
class ScreenDC {
public:
    ScreenDC() : m_hDC(GetDC(nullptr)) {}
    ~ScreenDC() { ReleaseDC(nullptr, m_hDC); }
    // Copying is barred because two owners would release the same DC twice.
    ScreenDC(const ScreenDC&) = delete;
    ScreenDC& operator=(const ScreenDC&) = delete;
    operator HDC() const { return m_hDC; }

private:
    HDC m_hDC;
};

int FindTahoma(const LOGFONTW* logFont, const TEXTMETRICW*, DWORD, LPARAM) {
    // Answering 0 stops the enumeration: the caller reads that as "found".
    return ::wcscasecmp(logFont->lfFaceName, qxvFontTahoma) == 0 ? 0 : 1;
}

// The enumeration returns the callback's last answer, so 0 here means that FindTahoma stopped it
// at a match.
BOOL IsTahomaInstalled(HDC hDC) {
    return EnumFontFamiliesW(hDC, nullptr, FindTahoma, 0) == 0;
}

// wcsncpy leaves a name of 31 characters or more unterminated, so the last place is set by hand.
// It pads shorter names with zeros, which wipes out the rest of a longer name set before.
void SetFaceName(LOGFONTW& logFont, LPCWSTR face) {
    std::wcsncpy(logFont.lfFaceName, face, LF_FACESIZE - 1);
    logFont.lfFaceName[LF_FACESIZE - 1] = L'\0';
}

// The old brush is deleted first because the wrapper holds one handle at a time. A raw handle
// taken from it earlier is dead after this call, so drawing code should fetch the handle when it
// needs it.
void RebuildSolidBrush(CBrush& brush, COLORREF color) {
    brush.DeleteObject();
    brush.CreateSolidBrush(color);
}

void RebuildPen(CPen& pen, COLORREF color) {
    pen.DeleteObject();
    pen.CreatePen(PS_SOLID, 1, color);
}

NONCLIENTMETRICSW ReadNonClientMetrics() {
    NONCLIENTMETRICSW metrics{};
    // The system tells the structure's version by its size, so this is set before the call. If the
    // call fails, the other fields stay zero.
    metrics.cbSize = sizeof(metrics);
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0);
    return metrics;
}

// Returns the full cell height, ascent plus descent. A font that could not be made counts as 0,
// and the DC gets its former font back before it is released.
int CharacterHeight(HDC hDC, CFont& font) {
    if (font.GetSafeHandle() == nullptr)
        return 0;
    HGDIOBJ old = SelectObject(hDC, font.GetSafeHandle());
    TEXTMETRICW metrics{};
    GetTextMetricsW(hDC, &metrics);
    SelectObject(hDC, old);
    return metrics.tmHeight;
}

} // namespace

QXVGlobalData::QXVGlobalData() {
    // No glyph can be built before this object, so there is nothing to refresh yet.
    ReadSysColors();
    UpdateFonts();

    smallIconWidth = GetSystemMetrics(SM_CXSMICON);
    smallIconHeight = GetSystemMetrics(SM_CYSMICON);

    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof(version);
    GetVersionExW(&version);
    isWindowsNT4 = version.dwPlatformId == VER_PLATFORM_WIN32_NT && version.dwMajorVersion < 5;
    isWindows9x = version.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS;
    // Layered windows need a version above 4.0 that is not NT 4: Windows 98 (4.10) and Windows
    // 2000 (5.0) pass, Windows 95 (4.0) does not.
    canUseLayered =
        (version.dwMajorVersion > 4 || (version.dwMajorVersion == 4 && version.dwMinorVersion > 0)) &&
        !isWindowsNT4;
    // The remote session metric is asked for from NT version 5 on; older systems count as local.
    isRemoteSession = version.dwPlatformId == VER_PLATFORM_WIN32_NT && version.dwMajorVersion > 4
                          ? GetSystemMetrics(SM_REMOTESESSION)
                          : 0;

    // Layered windows are our own window manager's rather than a library's found at run time, so
    // every system new enough to have had them gets the entry point.
    if (canUseLayered)
        pfnSetLayeredWindowAttributes = &::SetLayeredWindowAttributes;

    // Stays FALSE if the query fails, so menus then do not animate.
    BOOL animation = FALSE;
    SystemParametersInfoW(SPI_GETMENUANIMATION, 0, &animation, 0);
    isMenuAnimation = animation;
}

QXVGlobalData::~QXVGlobalData() {
    CleanUp();
}

void QXVGlobalData::UpdateSysColors() {
    ReadSysColors();
    // The glyphs are coloured from the system colours: the next use builds them again.
    CQXVPGlyphImages::CleanUp();
}

// Resets the bar colours to the button colours, so a look that overrides them has to apply its own
// again after each refresh. The brushes and pens are remade from the members just read, and the
// light brush comes last because it also needs the colour depth.
void QXVGlobalData::ReadSysColors() {
    colorBtnFace = colorBarFace = GetSysColor(COLOR_BTNFACE);
    colorBtnShadow = colorBarShadow = GetSysColor(COLOR_BTNSHADOW);
    colorBtnDarkShadow = colorBarDarkShadow = GetSysColor(COLOR_3DDKSHADOW);
    colorBtnLight = colorBarLight = GetSysColor(COLOR_3DLIGHT);
    colorBtnHighlight = colorBarHighlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    colorBtnText = colorBarText = GetSysColor(COLOR_BTNTEXT);
    colorGrayText = GetSysColor(COLOR_GRAYTEXT);
    colorWindowFrame = GetSysColor(COLOR_WINDOWFRAME);
    colorHighlight = GetSysColor(COLOR_HIGHLIGHT);
    colorHighlightText = GetSysColor(COLOR_HIGHLIGHTTEXT);
    colorWindow = colorControlWindow = GetSysColor(COLOR_WINDOW);
    colorWindowText = GetSysColor(COLOR_WINDOWTEXT);
    colorCaptionText = GetSysColor(COLOR_CAPTIONTEXT);
    colorMenuText = GetSysColor(COLOR_MENUTEXT);
    colorActiveCaption = GetSysColor(COLOR_ACTIVECAPTION);
    colorInactiveCaption = GetSysColor(COLOR_INACTIVECAPTION);
    colorActiveBorder = GetSysColor(COLOR_ACTIVEBORDER);
    colorInactiveBorder = GetSysColor(COLOR_INACTIVEBORDER);
    colorInactiveCaptionText = GetSysColor(COLOR_INACTIVECAPTIONTEXT);
    colorHotText = RGB(0, 0, 255);

    // These three belong to the system, so they are neither deleted here nor in CleanUp.
    sysBrushBtnHighlight = GetSysColorBrush(COLOR_BTNHIGHLIGHT);
    sysBrushBtnShadow = GetSysColorBrush(COLOR_BTNSHADOW);
    sysBrushWindow = GetSysColorBrush(COLOR_WINDOW);

    RebuildSolidBrush(brushBtnFace, colorBtnFace);
    RebuildSolidBrush(brushBarFace, colorBarFace);
    RebuildSolidBrush(brushActiveCaption, colorActiveCaption);
    RebuildSolidBrush(brushInactiveCaption, colorInactiveCaption);
    RebuildSolidBrush(brushHighlight, colorHighlight);
    RebuildSolidBrush(brushDarkShadow, colorBtnDarkShadow);
    RebuildSolidBrush(brushWindow, colorWindow);
    RebuildPen(penHighlight, colorHighlight);
    RebuildPen(penBarFace, colorBarFace);
    RebuildPen(penBarShadow, colorBarShadow);

    {
        ScreenDC screen;
        bitsPerPixel = ::GetDeviceCaps(screen, BITSPIXEL);
    }
    // Has to follow the depth query above, which decides between a solid tone and a pattern.
    UpdateBrushLight();

    // Recognised by its colours, white 3D light on a black button face, not by the system's high
    // contrast setting.
    highContrastBlack = GetSysColor(COLOR_3DLIGHT) == RGB(255, 255, 255) && GetSysColor(COLOR_BTNFACE) == 0;
    smartDockingStale = TRUE;
}

// Makes the tone halfway between button face and highlight. Above 8 bits per pixel it is a solid
// colour, otherwise a pattern of the two.
void QXVGlobalData::UpdateBrushLight() {
    brushLight.DeleteObject();
    if (bitsPerPixel > 8) {
        const auto mid = [](BYTE face, BYTE highlight) {
            // The difference is taken as int since the highlight may be darker than the face: 200
            // and 255 give 227, 240 and 200 give 220.
            return static_cast<BYTE>(face + (static_cast<int>(highlight) - static_cast<int>(face)) / 2);
        };
        brushLight.CreateSolidBrush(RGB(mid(GetRValue(colorBtnFace), GetRValue(colorBtnHighlight)),
                                        mid(GetGValue(colorBtnFace), GetGValue(colorBtnHighlight)),
                                        mid(GetBValue(colorBtnFace), GetBValue(colorBtnHighlight))));
        return;
    }
    // Few colours: a checkerboard of face and highlight reads as the tone between them.
    const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    DWORD bits[8 * 8];
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // Neighbours differ in both directions, and the even side of 8 lets the tiles join
            // without a seam.
            const COLORREF color = (x + y) % 2 == 0 ? highlight : colorBtnFace;
            bits[y * 8 + x] =
                (DWORD{GetRValue(color)} << 16) | (DWORD{GetGValue(color)} << 8) | GetBValue(color);
        }
    CBitmap pattern;
    pattern.CreateBitmap(8, 8, 1, 32, bits);
    brushLight.CreatePatternBrush(&pattern);
}

// Remakes the fonts from the menu font, the status font and the stock GUI font. One LOGFONT is
// carried from font to font with a few fields changed between them, so moving a block changes what
// the later ones inherit.
void QXVGlobalData::UpdateFonts() {
    for (CFont* font : {&fontRegular, &fontStatusWeight, &fontBold, &fontGuiBold, &fontUnderline,
                        &fontGuiUnderline, &fontVert, &fontVertUp, &fontGlyph, &fontTooltip})
        font->DeleteObject();

    ScreenDC screen;
    const NONCLIENTMETRICSW metrics = ReadNonClientMetrics();
    LOGFONTW logFont{};
    logFont.lfHeight = metrics.lfMenuFont.lfHeight;
    logFont.lfWeight = metrics.lfMenuFont.lfWeight;
    logFont.lfItalic = metrics.lfMenuFont.lfItalic;
    logFont.lfCharSet = static_cast<BYTE>(GetTextCharsetInfo(screen, nullptr, 0));
    SetFaceName(logFont, metrics.lfMenuFont.lfFaceName);
    // Character sets 0 to 2 (ANSI, default and symbol) get a fixed face in place of the menu
    // font's own: Tahoma if installed, else MS Sans Serif.
    if (metrics.lfMenuFont.lfCharSet <= SYMBOL_CHARSET)
        SetFaceName(logFont, IsTahomaInstalled(screen) ? qxvFontTahoma : qxvFontSansSerif);
    fontRegular.CreateFontIndirect(&logFont);

    const NONCLIENTMETRICSW status = ReadNonClientMetrics();
    // Keeps the menu font's face and height and takes just weight and slant from the status font.
    logFont.lfWeight = status.lfStatusFont.lfWeight;
    logFont.lfItalic = status.lfStatusFont.lfItalic;
    fontStatusWeight.CreateFontIndirect(&logFont);

    // Puts the menu font's weight and slant back after the status font, so that the underlined
    // font matches the regular one.
    logFont.lfWeight = metrics.lfMenuFont.lfWeight;
    logFont.lfItalic = metrics.lfMenuFont.lfItalic;
    logFont.lfUnderline = TRUE;
    fontUnderline.CreateFontIndirect(&logFont);
    logFont.lfUnderline = FALSE;
    logFont.lfWeight = FW_BOLD;
    fontBold.CreateFontIndirect(&logFont);

    const BYTE charSet = logFont.lfCharSet;
    logFont.lfCharSet = SYMBOL_CHARSET;
    logFont.lfWeight = 0;
    // A positive height asks for the whole cell, so a menu check mark 15 pixels high gives a glyph
    // font of 14.
    logFont.lfHeight = GetSystemMetrics(SM_CYMENUCHECK) - 1;
    SetFaceName(logFont, qxvFontMarlett);
    fontGlyph.CreateFontIndirect(&logFont);
    logFont.lfCharSet = charSet;

    fontTooltip.CreateFontIndirect(&status.lfStatusFont);

    LOGFONTW guiFont{};
    HGDIOBJ stockGui = GetStockObject(DEFAULT_GUI_FONT);
    // Without the stock font the two vertical and the two GUI fonts stay empty, and
    // UpdateTextMetrics measures the vertical one as 0.
    if (stockGui != nullptr && GetObjectW(stockGui, sizeof(guiFont), &guiFont) != 0) {
        // Works on a copy, so that the GUI fonts made below keep the stock face and height. Arial
        // is an outline font, which can be rotated; a raster face may not be.
        LOGFONTW vert = guiFont;
        vert.lfHeight = metrics.lfMenuFont.lfHeight;
        vert.lfItalic = metrics.lfMenuFont.lfItalic;
        vert.lfWeight = metrics.lfMenuFont.lfWeight;
        SetFaceName(vert, qxvFontArial);
        vert.lfOrientation = 900;
        // Escapement counts tenths of a degree counterclockwise: 2700 runs the text downwards, 900
        // upwards.
        vert.lfEscapement = 2700;
        fontVert.CreateFontIndirect(&vert);
        vert.lfEscapement = 900;
        fontVertUp.CreateFontIndirect(&vert);

        guiFont.lfUnderline = TRUE;
        fontGuiUnderline.CreateFontIndirect(&guiFont);
        guiFont.lfUnderline = FALSE;
        guiFont.lfWeight = FW_BOLD;
        fontGuiBold.CreateFontIndirect(&guiFont);
    }

    // Measured before the steps run, so that a step laying out its bars reads the new heights.
    UpdateTextMetrics();
    // The bars hand the new fonts to what they hold.
    CQXVPFrameworkSteps::Run(QXVStepRun::FontsChanged);
}

// Derives the text heights and the menu items' lower bounds from the current fonts, so it has to
// run again after either font is replaced. It overwrites the bounds, and a value set elsewhere
// lasts until the next call.
void QXVGlobalData::UpdateTextMetrics() {
    ScreenDC screen;
    // Two pixels are added to the cell height: 16 gives 18, and a missing font gives 2.
    textHeight = CharacterHeight(screen, fontRegular) + 2;
    textHeightVert = CharacterHeight(screen, fontVert) + 2;
    // A menu item is never lower than its text.
    menuItemMinHeight = textHeight;
    menuItemMinHeightVert = textHeightVert;
}

// Answers from the members, so a colour changed there since the last refresh wins over the
// system's. COLOR_3DFACE, COLOR_3DSHADOW and COLOR_3DHIGHLIGHT share their numbers with the button
// indexes and land in the same cases.
COLORREF QXVGlobalData::GetColor(int nColor) const {
    switch (nColor) {
    case COLOR_ACTIVECAPTION:
        return colorActiveCaption;
    case COLOR_INACTIVECAPTION:
        return colorInactiveCaption;
    case COLOR_WINDOW:
        return colorWindow;
    case COLOR_WINDOWFRAME:
        return colorWindowFrame;
    case COLOR_MENUTEXT:
        return colorMenuText;
    case COLOR_WINDOWTEXT:
        return colorWindowText;
    case COLOR_CAPTIONTEXT:
        return colorCaptionText;
    case COLOR_ACTIVEBORDER:
        return colorActiveBorder;
    case COLOR_INACTIVEBORDER:
        return colorInactiveBorder;
    case COLOR_HIGHLIGHT:
        return colorHighlight;
    case COLOR_HIGHLIGHTTEXT:
        return colorHighlightText;
    case COLOR_BTNFACE:
        return colorBtnFace;
    case COLOR_BTNSHADOW:
        return colorBtnShadow;
    case COLOR_GRAYTEXT:
        return colorGrayText;
    case COLOR_BTNTEXT:
        return colorBtnText;
    case COLOR_INACTIVECAPTIONTEXT:
        return colorInactiveCaptionText;
    case COLOR_BTNHIGHLIGHT:
        return colorBtnHighlight;
    case COLOR_3DDKSHADOW:
        return colorBtnDarkShadow;
    case COLOR_3DLIGHT:
        return colorBtnLight;
    default:
        return GetSysColor(nColor);
    }
}

// Returns FALSE and leaves the window alone where the constructor found layered windows
// unsupported.
BOOL QXVGlobalData::SetLayeredAttrib(HWND hwnd, COLORREF crKey, BYTE bAlpha, DWORD dwFlags) {
    return pfnSetLayeredWindowAttributes != nullptr
               ? pfnSetLayeredWindowAttributes(hwnd, crKey, bAlpha, dwFlags)
               : FALSE;
}

// Answers 0 while no hook is set, which is also the state after CleanUp.
LRESULT QXVGlobalData::CallAccessibilityHook(void* pRecord, LPARAM lChildId) {
    return accessibilityHook != nullptr ? accessibilityHook(pRecord, lChildId) : FALSE;
}

// Paints what lies behind a child window, first through the theme library and, if that is absent
// or fails, by having the parent erase itself into the child's DC. FALSE means that neither did
// it. When a rectangle is given, the DC is left without a clip region, including one selected
// before the call.
BOOL QXVGlobalData::DrawParentBackground(CWnd* pWnd, CDC* pDC, LPRECT lpRect) {
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr || pDC == nullptr)
        return FALSE;
    CRgn clip;
    if (lpRect != nullptr) {
        clip.CreateRectRgnIndirect(lpRect);
        pDC->SelectClipRgn(&clip);
    }
    // Loaded on first use and kept until CleanUp; after a failed load the next call tries again.
    if (moduleUxTheme == nullptr)
        moduleUxTheme = LoadLibraryW(L"UxTheme.dll");
    using DrawThemeParentBackgroundProc = LONG (*)(HWND, HDC, const RECT*);
    const auto drawThemeParent = moduleUxTheme != nullptr
                                     ? reinterpret_cast<DrawThemeParentBackgroundProc>(
                                           GetProcAddress(moduleUxTheme, "DrawThemeParentBackground"))
                                     : nullptr;
    // The theme function returns an HRESULT, so 0 is success.
    if (drawThemeParent != nullptr && drawThemeParent(pWnd->GetSafeHwnd(), pDC->GetSafeHdc(), lpRect) == 0) {
        if (lpRect != nullptr)
            pDC->SelectClipRgn(nullptr);
        return TRUE;
    }

    BOOL result = FALSE;
    CWnd* pParent = pWnd->GetParent();
    if (pParent != nullptr) {
        POINT origin{0, 0};
        MapWindowPoints(pWnd->GetSafeHwnd(), pParent->GetSafeHwnd(), &origin, 1);
        // Shifts the DC so that the parent draws in its own coordinates: for a child at (10, 20)
        // in its parent, the parent's point (10, 20) lands on the child's (0, 0). The shift is
        // undone after the message.
        pDC->OffsetWindowOrg(origin.x, origin.y);
        result = static_cast<BOOL>(
            pParent->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(pDC->GetSafeHdc()), 0));
        pDC->OffsetWindowOrg(-origin.x, -origin.y);
    }
    if (lpRect != nullptr)
        pDC->SelectClipRgn(nullptr);
    return result;
}

// Climbs from the window to the nearest frame that is not a mini-frame, or returns null when the
// chain ends first. The search starts at the parent, so a frame passed in is not its own answer.
// For a bar in a floating mini-frame it goes from the bar to its parent, the mini-frame, and from
// there to the owner.
CFrameWnd* QXVGlobalData::GetTopLevelFrame(const CWnd* pWnd) const {
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
        return nullptr;
    // A floating mini-frame is passed over to the frame that owns it: a bar that floats still
    // belongs to that frame.
    const auto isMiniFrame = [](const CWnd* pCandidate) {
        return pCandidate->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd));
    };
    const CWnd* pCurrent = pWnd;
    for (;;) {
        const CWnd* pNext = isMiniFrame(pCurrent) ? pCurrent->GetOwner() : pCurrent->GetParent();
        if (pNext == nullptr || pNext->GetSafeHwnd() == nullptr)
            return nullptr;
        if (pNext->IsFrameWnd() && !isMiniFrame(pNext))
            return static_cast<CFrameWnd*>(const_cast<CWnd*>(pNext));
        pCurrent = pNext;
    }
}

// Answers FALSE while there is no main window, as during start-up.
BOOL QXVGlobalData::IsMainWindowRTL() const {
    CWnd* pMain = AfxGetMainWnd();
    return pMain != nullptr && pMain->GetSafeHwnd() != nullptr &&
           (pMain->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
}

void QXVGlobalData::CleanUp() {
    // Only the libraries go. The fonts and brushes free themselves with this object, and the
    // layered-window entry point is our window manager's, not a freed library's: a program that
    // starts again in this process keeps its titles and its translucent windows.
    if (moduleUxTheme != nullptr)
        FreeLibrary(moduleUxTheme);
    if (moduleUser32 != nullptr)
        FreeLibrary(moduleUser32);
    // Cleared so that a second call, such as the destructor's, does not free a library twice, and
    // so that DrawParentBackground can load its library again.
    moduleUxTheme = nullptr;
    moduleUser32 = nullptr;
    accessibilityHook = nullptr;
}

QXVGlobalData& GlobalDataInstance() {
    static QXVGlobalData instance;
    return instance;
}
