/*
 * Creates the font a CFont owns, from a LOGFONTW, from separate attributes or from a point size.
 * The point-size methods convert to a pixel height and end in CreateFontIndirect.
 */
#include "platform/gdi/Font.h"

#include <cmath>
#include <cwchar>

IMPLEMENT_DYNAMIC(CFont, CGdiObject)

namespace {

constexpr int kScreenDpi = 96;

} // namespace

// The result is null when the wrapper found for the handle is not a CFont.
CFont* CFont::FromHandle(HFONT hFont) {
    return DYNAMIC_DOWNCAST(CFont, CGdiObject::FromHandle(hFont));
}

// The test for a held font comes first, so no second HFONT is created that nothing would own.
BOOL CFont::CreateFontIndirect(const LOGFONTW* logFont) {
    return !m_hObject && AttachNew(CreateFontIndirectW(logFont));
}

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                       BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                       BYTE quality, BYTE pitchAndFamily, LPCWSTR faceName) {
    return !m_hObject &&
           AttachNew(CreateFontW(height, width, escapement, orientation, weight, italic, underline, strikeOut,
                                 charSet, outPrecision, clipPrecision, quality, pitchAndFamily, faceName));
}

BOOL CFont::CreatePointFont(int pointSizeTenths, LPCWSTR faceName, CDC* dc) {
    LOGFONTW logFont{};
    logFont.lfCharSet = DEFAULT_CHARSET;
    logFont.lfHeight = pointSizeTenths;
    // At most LF_FACESIZE - 1 characters are copied into the zeroed array, which leaves a
    // terminator after a long name.
    if (faceName)
        std::wcsncpy(logFont.lfFaceName, faceName, LF_FACESIZE - 1);
    return CreatePointFontIndirect(&logFont, dc);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONTW* logFont, CDC*) {
    if (!logFont)
        return FALSE;
    // Works on a copy, leaving the caller's structure unchanged. A height of 90, or 9 points,
    // becomes -12; the sign of the input does not matter.
    LOGFONTW pixels = *logFont;
    // Tenths of a point to a character height in pixels, negative for the em size.
    pixels.lfHeight = -std::lround(std::labs(logFont->lfHeight) * kScreenDpi / 720.0);
    return CreateFontIndirect(&pixels);
}
