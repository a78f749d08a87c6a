#pragma once
// CString: the framework's growable string of wchar_t. Indexes and counts are in characters;
// out-of-range positions are clamped the way the framework clamps them, and only GetAt, SetAt and
// operator[] throw (CInvalidArgException) for an index outside the string.

#include "platform/base/StringFormat.h"
#include "platform/base/WinTypes.h"

#include <compare>
#include <functional>
#include <string>
#include <string_view>

class CString {
public:
    CString() = default;
    CString(const CString&) = default;
    CString(CString&&) noexcept = default;
    CString(LPCWSTR psz);                  // nullptr gives an empty string
    CString(LPCWSTR pch, int nLength);     // the first nLength characters
    CString(LPCSTR psz);                   // UTF-8, the program's ANSI code page
    CString(wchar_t ch, int nRepeat = 1);
    explicit CString(std::wstring_view sv) : m_str(sv) {}
    explicit CString(std::wstring&& s) noexcept : m_str(std::move(s)) {}

    CString& operator=(const CString&) = default;
    CString& operator=(CString&&) noexcept = default;
    CString& operator=(LPCWSTR psz);
    CString& operator=(LPCSTR psz);
    CString& operator=(wchar_t ch);

    // Access
    int GetLength() const { return static_cast<int>(m_str.size()); }
    bool IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }
    LPCWSTR GetString() const { return m_str.c_str(); }
    operator LPCWSTR() const { return m_str.c_str(); }
    wchar_t GetAt(int nIndex) const;
    void SetAt(int nIndex, wchar_t ch);
    wchar_t operator[](int nIndex) const { return GetAt(nIndex); }
    const std::wstring& Str() const { return m_str; }
    std::wstring_view View() const { return m_str; }

    // Concatenation
    CString& operator+=(const CString& s) { m_str += s.m_str; return *this; }
    CString& operator+=(LPCWSTR psz);
    CString& operator+=(wchar_t ch) { m_str += ch; return *this; }
    CString& operator+=(LPCSTR psz) { return *this += CString(psz); }
    void Append(LPCWSTR psz) { *this += psz; }
    void Append(LPCWSTR pch, int nLength);
    void AppendChar(wchar_t ch) { m_str += ch; }

    // Comparison: ordinal (Compare), case-insensitive (CompareNoCase), by the user's locale
    // (Collate, CollateNoCase). Each returns <0, 0 or >0.
    int Compare(LPCWSTR psz) const;
    int CompareNoCase(LPCWSTR psz) const;
    int Collate(LPCWSTR psz) const;
    int CollateNoCase(LPCWSTR psz) const;

    // Extraction
    CString Mid(int iFirst) const;
    CString Mid(int iFirst, int nCount) const;
    CString Left(int nCount) const;
    CString Right(int nCount) const;
    CString SpanIncluding(LPCWSTR pszCharSet) const;
    CString SpanExcluding(LPCWSTR pszCharSet) const;
    // The next token after iStart, skipping leading delimiters; at the end, an empty string and
    // iStart = -1.
    CString Tokenize(LPCWSTR pszTokens, int& iStart) const;

    // Search: -1 when not found or when iStart lies beyond the string.
    int Find(wchar_t ch, int iStart = 0) const;
    int Find(LPCWSTR pszSub, int iStart = 0) const;
    int ReverseFind(wchar_t ch) const;
    int FindOneOf(LPCWSTR pszCharSet) const;

    // Changes
    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();
    CString& Trim();
    CString& Trim(wchar_t chTarget);
    CString& Trim(LPCWSTR pszTargets);
    CString& TrimLeft();
    CString& TrimLeft(wchar_t chTarget);
    CString& TrimLeft(LPCWSTR pszTargets);
    CString& TrimRight();
    CString& TrimRight(wchar_t chTarget);
    CString& TrimRight(LPCWSTR pszTargets);
    int Replace(wchar_t chOld, wchar_t chNew);
    int Replace(LPCWSTR pszOld, LPCWSTR pszNew);
    int Remove(wchar_t ch);
    int Insert(int iIndex, wchar_t ch);
    int Insert(int iIndex, LPCWSTR psz);
    int Delete(int iIndex, int nCount = 1);
    void Truncate(int nNewLength);

    // Direct buffer access: the buffer holds at least nMinBufferLength characters plus a
    // terminator; ReleaseBuffer(-1) takes the length up to the first terminator.
    LPWSTR GetBuffer();
    LPWSTR GetBuffer(int nMinBufferLength);
    LPWSTR GetBufferSetLength(int nLength);
    void ReleaseBuffer(int nNewLength = -1);
    void ReleaseBufferSetLength(int nNewLength) { ReleaseBuffer(nNewLength); }
    void Preallocate(int nLength) { m_str.reserve(nLength > 0 ? static_cast<size_t>(nLength) : 0); }

    // printf-style formatting with the framework's conventions: %s and %c take wide text,
    // %S and %C narrow text, the h, l, ll and I64 size prefixes are accepted. Arguments are
    // checked by type, so a CString may be passed for %s directly.
    template <typename... Args> void Format(LPCWSTR pszFormat, const Args&... args) {
        const platform::FormatArg argv[] = {platform::FormatArg(args)..., platform::FormatArg()};
        m_str = platform::FormatString(pszFormat, argv, sizeof...(Args));
    }
    template <typename... Args> void Format(UINT nFormatId, const Args&... args) {
        CString format;
        if (format.LoadString(nFormatId))
            Format(format.GetString(), args...);
        else
            Empty();
    }
    template <typename... Args> void AppendFormat(LPCWSTR pszFormat, const Args&... args) {
        const platform::FormatArg argv[] = {platform::FormatArg(args)..., platform::FormatArg()};
        m_str += platform::FormatString(pszFormat, argv, sizeof...(Args));
    }

    // Loads a string resource through the resource hook; FALSE (and the string unchanged) when the
    // id names no string.
    BOOL LoadString(UINT nID);

private:
    std::wstring m_str;
};

namespace platform {
// The resource hook that CString::LoadString reads: answers the text of a string id, or nullptr
// when there is none. The resource layer installs it; until then no string loads.
using StringResourceLookup = const wchar_t* (*)(UINT nID);
void SetStringResourceLookup(StringResourceLookup lookup);

inline FormatArg::FormatArg(const CString& s) : kind(Kind::WideText), wideText(s.GetString()) {}
} // namespace platform

CString operator+(const CString& a, const CString& b);
CString operator+(const CString& a, LPCWSTR b);
CString operator+(LPCWSTR a, const CString& b);
CString operator+(const CString& a, wchar_t b);
CString operator+(wchar_t a, const CString& b);

bool operator==(const CString& a, const CString& b);
bool operator==(const CString& a, LPCWSTR b);
bool operator==(LPCWSTR a, const CString& b);
bool operator==(const CString& a, wchar_t b);
std::strong_ordering operator<=>(const CString& a, const CString& b);
std::strong_ordering operator<=>(const CString& a, LPCWSTR b);

template <> struct std::hash<CString> {
    size_t operator()(const CString& s) const noexcept { return std::hash<std::wstring>()(s.Str()); }
};
