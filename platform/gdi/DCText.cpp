// CDC: fonts, text output and measuring.

#include "platform/gdi/DC.h"

using platform::gdi::HandleOf;

// The handle of the font being replaced comes back through CFont::FromHandle, so a caller can keep
// the result and select it again when done.
CFont* CDC::SelectObject(CFont* pFont) {
    return CFont::FromHandle(static_cast<HFONT>(::SelectObject(m_hDC, HandleOf(pFont))));
}

CFont* CDC::GetCurrentFont() const {
    return CFont::FromHandle(static_cast<HFONT>(::GetCurrentObject(m_hDC, OBJ_FONT)));
}

UINT CDC::SetTextAlign(UINT nFlags) {
    return ::SetTextAlign(m_hDC, nFlags);
}

UINT CDC::GetTextAlign() const {
    return ::GetTextAlign(m_hAttribDC);
}

BOOL CDC::TextOut(int x, int y, LPCWSTR lpszString, int nCount) {
    return ::TextOutW(m_hDC, x, y, lpszString, nCount);
}

// The length is passed explicitly, so a null character inside the string does not cut the output
// short.
BOOL CDC::TextOut(int x, int y, const CString& str) {
    return TextOut(x, y, str, str.GetLength());
}

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCWSTR lpszString, UINT nCount,
                     const INT* lpDxWidths) {
    return ::ExtTextOutW(m_hDC, x, y, nOptions, lpRect, lpszString, nCount, lpDxWidths);
}

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, const CString& str, const INT* lpDxWidths) {
    return ExtTextOut(x, y, nOptions, lpRect, str, static_cast<UINT>(str.GetLength()), lpDxWidths);
}

int CDC::DrawText(LPCWSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat) {
    return ::DrawTextW(m_hDC, lpszString, nCount, lpRect, nFormat);
}

int CDC::DrawText(const CString& str, LPRECT lpRect, UINT nFormat) {
    return DrawText(str, str.GetLength(), lpRect, nFormat);
}

// Measures with the font of the attribute DC, m_hAttribDC. GetOutputTextExtent asks m_hDC instead,
// so the two can differ when the handles name different DCs.
CSize CDC::GetTextExtent(LPCWSTR lpszString, int nCount) const {
    // The call's result is not checked: if it fails without writing, the caller gets this 0 by 0
    // size.
    CSize size(0, 0);
    ::GetTextExtentPoint32W(m_hAttribDC, lpszString, nCount, &size);
    return size;
}

CSize CDC::GetTextExtent(const CString& str) const {
    return GetTextExtent(str, str.GetLength());
}

CSize CDC::GetOutputTextExtent(LPCWSTR lpszString, int nCount) const {
    CSize size(0, 0);
    ::GetTextExtentPoint32W(m_hDC, lpszString, nCount, &size);
    return size;
}

CSize CDC::GetOutputTextExtent(const CString& str) const {
    return GetOutputTextExtent(str, str.GetLength());
}

BOOL CDC::GetTextMetrics(LPTEXTMETRICW lpMetrics) const {
    return ::GetTextMetricsW(m_hAttribDC, lpMetrics);
}

// lpBuffer must hold nLastChar - nFirstChar + 1 entries, as both ends are included: 65 to 90 needs
// 26.
BOOL CDC::GetCharWidth(UINT nFirstChar, UINT nLastChar, INT* lpBuffer) const {
    return ::GetCharWidthW(m_hAttribDC, nFirstChar, nLastChar, lpBuffer);
}
