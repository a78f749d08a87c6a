#pragma once
// Fonts and text output on our raster, with glyphs from FreeType and faces found by fontconfig.

#include "platform/gdi/Gdi.h"
#include "platform/gdi/TextTypes.h"

HFONT CreateFontIndirectW(const LOGFONTW* font);
HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                  DWORD quality, DWORD pitchAndFamily, LPCWSTR faceName);
inline HFONT CreateFontIndirect(const LOGFONTW* font) {
    return CreateFontIndirectW(font);
}

UINT SetTextAlign(HDC dc, UINT align);
UINT GetTextAlign(HDC dc);

BOOL TextOutW(HDC dc, int x, int y, LPCWSTR text, int count);
BOOL ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count,
                 const INT* dx);
inline BOOL TextOut(HDC dc, int x, int y, LPCWSTR text, int count) {
    return TextOutW(dc, x, y, text, count);
}
inline BOOL ExtTextOut(HDC dc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count,
                       const INT* dx) {
    return ExtTextOutW(dc, x, y, options, rect, text, count, dx);
}

BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, LPSIZE size);
// With `fit`, how many characters fit in `maxExtent`; with `dx`, for each character the extent of
// the text up to and including it. Both count whole clusters: the characters of one shaped
// cluster (a letter and its marks, a surrogate pair) share their extent and fit or not together.
BOOL GetTextExtentExPointW(HDC dc, LPCWSTR text, int count, int maxExtent, INT* fit, INT* dx, LPSIZE size);
// Where the characters of a line stand as drawn. Of the results, fills lpCaretPos (for each
// character the leading edge of its cluster, its right end in right-to-left text, so an edit's
// caret lands beside the letter it follows in reading order; given room for count + 1, the last
// is the caret after the line's last character), lpOrder (each character's place from the left
// as drawn, a cluster's characters in consecutive places), lpDx (each cluster's advance at its
// first character, 0 for the rest of it) and nGlyphs (the characters described); the other
// fields are left as they are, the flags are not read. Answers the line's width in the low word
// and its height in the high word, 0 on failure.
DWORD GetCharacterPlacementW(HDC dc, LPCWSTR text, int count, int maxExtent, GCP_RESULTSW* results,
                             DWORD flags);
BOOL GetTextMetricsW(HDC dc, LPTEXTMETRICW metrics);
BOOL GetCharWidth32W(HDC dc, UINT first, UINT last, INT* widths);
BOOL GetCharWidthW(HDC dc, UINT first, UINT last, INT* widths);
int GetTextFaceW(HDC dc, int count, LPWSTR faceName);
// The character set of the DC's font (DEFAULT_CHARSET for a bad DC); a signature asked for is
// left empty, as faces here carry none.
int GetTextCharsetInfo(HDC dc, LPFONTSIGNATURE signature, DWORD flags);
inline BOOL GetTextExtentPoint32(HDC dc, LPCWSTR text, int count, LPSIZE size) {
    return GetTextExtentPoint32W(dc, text, count, size);
}
inline BOOL GetTextExtentExPoint(HDC dc, LPCWSTR text, int count, int maxExtent, INT* fit, INT* dx,
                                 LPSIZE size) {
    return GetTextExtentExPointW(dc, text, count, maxExtent, fit, dx, size);
}
inline BOOL GetTextMetrics(HDC dc, LPTEXTMETRICW metrics) {
    return GetTextMetricsW(dc, metrics);
}
inline int GetTextFace(HDC dc, int count, LPWSTR faceName) {
    return GetTextFaceW(dc, count, faceName);
}

// Calls `proc` for each installed family in order of name (only for `family` when one is named)
// until it answers 0, and answers what it last answered, 1 when there was nothing to enumerate.
// Every family is scalable; its LOGFONT names it at no particular size, and its metrics describe
// the family (weight, pitch, character set) without measuring a face.
int EnumFontFamiliesW(HDC dc, LPCWSTR family, FONTENUMPROCW proc, LPARAM data);
inline int EnumFontFamilies(HDC dc, LPCWSTR family, FONTENUMPROCW proc, LPARAM data) {
    return EnumFontFamiliesW(dc, family, proc, data);
}

// Returns the height of the text drawn (or measured, with DT_CALCRECT), 0 on failure.
int DrawTextW(HDC dc, LPCWSTR text, int count, LPRECT rect, UINT format);
// The margins of the parameters narrow the rectangle; their tab length is not honoured.
int DrawTextExW(HDC dc, LPWSTR text, int count, LPRECT rect, UINT format, DRAWTEXTPARAMS* params);
inline int DrawText(HDC dc, LPCWSTR text, int count, LPRECT rect, UINT format) {
    return DrawTextW(dc, text, count, rect, format);
}
