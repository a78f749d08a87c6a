/*
 * Wide-character string operations on top of the std::wstring m_str, with int lengths and
 * positions at the surface. Null text pointers pass through ViewOf or a direct test, mostly to
 * count as empty text. Out-of-range positions are clamped in extraction and editing, give -1 in
 * searches, and throw in GetAt, SetAt and Truncate. Narrow text is converted from UTF-8 on the way
 * in. Writing through GetBuffer has to be followed by ReleaseBuffer, which settles the length
 * again, and LoadString depends on a lookup function installed beforehand.
 */
#include "platform/base/String.h"

#include "platform/base/Exception.h"
#include "platform/base/TextCodec.h"

#include <algorithm>
#include <atomic>
#include <cwchar>
#include <cwctype>

namespace {

// Atomic, so the lookup may be installed while another thread loads a string; null until then.
std::atomic<platform::StringResourceLookup> g_stringLookup{nullptr};

// Building a view straight from a null pointer is undefined, hence the test. The view borrows the
// caller's characters and must not outlive them.
std::wstring_view ViewOf(LPCWSTR psz) {
    return psz ? std::wstring_view(psz) : std::wstring_view();
}

// The library comparisons promise only the sign of their result; this reduces it to -1, 0 or 1.
int Sign(int v) {
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

bool InSet(wchar_t ch, std::wstring_view set) {
    return set.find(ch) != std::wstring_view::npos;
}

} // namespace

namespace platform {
void SetStringResourceLookup(StringResourceLookup lookup) {
    g_stringLookup = lookup;
}
} // namespace platform

CString::CString(LPCWSTR psz) : m_str(ViewOf(psz)) {}

// Takes exactly nLength characters, so the source needs no terminator and any nulls within it are
// kept.
CString::CString(LPCWSTR pch, int nLength) {
    if (pch && nLength > 0)
        m_str.assign(pch, static_cast<size_t>(nLength));
}

CString::CString(LPCSTR psz) {
    if (psz)
        m_str = platform::text::Utf8ToWide(psz);
}

CString::CString(wchar_t ch, int nRepeat) {
    if (nRepeat > 0)
        m_str.assign(static_cast<size_t>(nRepeat), ch);
}

CString& CString::operator=(LPCWSTR psz) {
    m_str = ViewOf(psz);
    return *this;
}

CString& CString::operator=(LPCSTR psz) {
    m_str = psz ? platform::text::Utf8ToWide(psz) : std::wstring();
    return *this;
}

CString& CString::operator=(wchar_t ch) {
    m_str.assign(1, ch);
    return *this;
}

wchar_t CString::GetAt(int nIndex) const {
    // The length itself is already out of range, so an empty string has no valid index.
    if (nIndex < 0 || nIndex >= GetLength())
        AfxThrowInvalidArgException();
    return m_str[static_cast<size_t>(nIndex)];
}

void CString::SetAt(int nIndex, wchar_t ch) {
    if (nIndex < 0 || nIndex >= GetLength())
        AfxThrowInvalidArgException();
    m_str[static_cast<size_t>(nIndex)] = ch;
}

CString& CString::operator+=(LPCWSTR psz) {
    m_str += ViewOf(psz);
    return *this;
}

void CString::Append(LPCWSTR pch, int nLength) {
    if (pch && nLength > 0)
        m_str.append(pch, static_cast<size_t>(nLength));
}

int CString::Compare(LPCWSTR psz) const {
    return Sign(m_str.compare(ViewOf(psz)));
}

int CString::CompareNoCase(LPCWSTR psz) const {
    return platform::text::CompareNoCase(m_str, ViewOf(psz));
}

// Orders by the C library's current locale, whereas Compare goes by character values. wcscoll
// stops at the first null character, so text after an embedded one is not compared.
int CString::Collate(LPCWSTR psz) const {
    return Sign(std::wcscoll(m_str.c_str(), psz ? psz : L""));
}

int CString::CollateNoCase(LPCWSTR psz) const {
    // Lowercases two copies, so neither this string nor the caller's text changes.
    CString a(*this), b(psz);
    a.MakeLower();
    b.MakeLower();
    return a.Collate(b);
}

CString CString::Mid(int iFirst) const {
    return Mid(iFirst, GetLength());
}

CString CString::Mid(int iFirst, int nCount) const {
    // A negative start becomes 0 without shortening the count: Mid(-2, 3) of "hello" is "hel".
    iFirst = std::max(iFirst, 0);
    nCount = std::max(nCount, 0);
    if (iFirst >= GetLength())
        return CString();
    // Limiting the count to what is left, rather than adding it to the start, cannot overflow:
    // Mid(3, 10) of "hello" takes min(10, 2) characters, "lo".
    nCount = std::min(nCount, GetLength() - iFirst);
    return CString(m_str.substr(static_cast<size_t>(iFirst), static_cast<size_t>(nCount)));
}

CString CString::Left(int nCount) const {
    return Mid(0, nCount);
}

CString CString::Right(int nCount) const {
    nCount = std::clamp(nCount, 0, GetLength());
    return Mid(GetLength() - nCount, nCount);
}

CString CString::SpanIncluding(LPCWSTR pszCharSet) const {
    const size_t n = m_str.find_first_not_of(ViewOf(pszCharSet));
    // If every character is in the set, n is npos and substr takes the whole string. With an empty
    // set nothing qualifies and the result is empty.
    return CString(m_str.substr(0, n));
}

CString CString::SpanExcluding(LPCWSTR pszCharSet) const {
    const size_t n = m_str.find_first_of(ViewOf(pszCharSet));
    return CString(m_str.substr(0, n));
}

// Called repeatedly with the same iStart, which carries the position between calls. For "a,,b"
// split at ",", 0 gives "a" and sets 2; the next call skips the second comma, gives "b" and sets
// 5; the one after finds nothing, returns an empty string and sets -1. Empty tokens are therefore
// never returned, and -1 marks the end.
CString CString::Tokenize(LPCWSTR pszTokens, int& iStart) const {
    if (iStart >= 0 && iStart < GetLength()) {
        const std::wstring_view tokens = ViewOf(pszTokens);
        const size_t from = m_str.find_first_not_of(tokens, static_cast<size_t>(iStart));
        if (from != std::wstring::npos) {
            size_t to = tokens.empty() ? std::wstring::npos : m_str.find_first_of(tokens, from);
            if (to == std::wstring::npos)
                to = m_str.size();
            // Steps over the delimiter. After the last token this lies beyond the length, which
            // the range test catches on the next call.
            iStart = static_cast<int>(to) + 1;
            return CString(m_str.substr(from, to - from));
        }
    }
    iStart = -1;
    return CString();
}

int CString::Find(wchar_t ch, int iStart) const {
    if (iStart < 0 || iStart > GetLength())
        return -1;
    const size_t at = m_str.find(ch, static_cast<size_t>(iStart));
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int CString::Find(LPCWSTR pszSub, int iStart) const {
    // A start equal to the length is allowed, where only an empty pszSub can match. Negative
    // starts must be refused before the cast to size_t would turn them into huge values.
    if (!pszSub || iStart < 0 || iStart > GetLength())
        return -1;
    const size_t at = m_str.find(pszSub, static_cast<size_t>(iStart));
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(wchar_t ch) const {
    const size_t at = m_str.rfind(ch);
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int CString::FindOneOf(LPCWSTR pszCharSet) const {
    const size_t at = m_str.find_first_of(ViewOf(pszCharSet));
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

CString& CString::MakeUpper() {
    // Each character is replaced by exactly one, so the length never changes.
    for (wchar_t& ch : m_str)
        ch = platform::text::ToUpper(ch);
    return *this;
}

CString& CString::MakeLower() {
    for (wchar_t& ch : m_str)
        ch = platform::text::ToLower(ch);
    return *this;
}

CString& CString::MakeReverse() {
    std::reverse(m_str.begin(), m_str.end());
    return *this;
}

CString& CString::Trim() {
    // Trimming the right end first leaves fewer characters to shift when the front is erased.
    return TrimRight().TrimLeft();
}
CString& CString::Trim(wchar_t chTarget) {
    return TrimRight(chTarget).TrimLeft(chTarget);
}
CString& CString::Trim(LPCWSTR pszTargets) {
    return TrimRight(pszTargets).TrimLeft(pszTargets);
}

CString& CString::TrimLeft() {
    auto it = std::find_if(m_str.begin(), m_str.end(), [](wchar_t c) { return !std::iswspace(c); });
    m_str.erase(m_str.begin(), it);
    return *this;
}

CString& CString::TrimLeft(wchar_t chTarget) {
    // If the string consists only of chTarget, the search gives npos and everything is erased.
    m_str.erase(0, m_str.find_first_not_of(chTarget));
    return *this;
}

CString& CString::TrimLeft(LPCWSTR pszTargets) {
    const std::wstring_view set = ViewOf(pszTargets);
    if (!set.empty())
        m_str.erase(0, m_str.find_first_not_of(set));
    return *this;
}

CString& CString::TrimRight() {
    auto it = std::find_if(m_str.rbegin(), m_str.rend(), [](wchar_t c) { return !std::iswspace(c); });
    // base() points just past the last character that is not white space; for an all-blank string
    // that is the beginning, so everything goes.
    m_str.erase(it.base(), m_str.end());
    return *this;
}

CString& CString::TrimRight(wchar_t chTarget) {
    while (!m_str.empty() && m_str.back() == chTarget)
        m_str.pop_back();
    return *this;
}

CString& CString::TrimRight(LPCWSTR pszTargets) {
    const std::wstring_view set = ViewOf(pszTargets);
    while (!m_str.empty() && InSet(m_str.back(), set))
        m_str.pop_back();
    return *this;
}

int CString::Replace(wchar_t chOld, wchar_t chNew) {
    int count = 0;
    for (wchar_t& ch : m_str)
        if (ch == chOld) {
            ch = chNew;
            ++count;
        }
    return count;
}

int CString::Replace(LPCWSTR pszOld, LPCWSTR pszNew) {
    const std::wstring_view from = ViewOf(pszOld);
    const std::wstring_view to = ViewOf(pszNew);
    // An empty search text would match at every position without moving pos, and the loop would
    // never end.
    if (from.empty())
        return 0;
    std::wstring out;
    int count = 0;
    size_t pos = 0;
    // The search resumes behind each match in the unchanged source, so inserted text is not
    // searched again: replacing "a" with "aa" in "aba" gives "aabaa" and a count of 2.
    for (size_t at; (at = m_str.find(from, pos)) != std::wstring::npos; pos = at + from.size()) {
        out.append(m_str, pos, at - pos);
        out += to;
        ++count;
    }
    if (count) {
        out.append(m_str, pos, std::wstring::npos);
        // Replaced only at the end, so pszOld and pszNew may point into this very string while the
        // loop runs.
        m_str = std::move(out);
    }
    return count;
}

int CString::Remove(wchar_t ch) {
    const auto before = m_str.size();
    std::erase(m_str, ch);
    return static_cast<int>(before - m_str.size());
}

int CString::Insert(int iIndex, wchar_t ch) {
    // A position before the start inserts at the front, one past the end appends.
    iIndex = std::clamp(iIndex, 0, GetLength());
    m_str.insert(static_cast<size_t>(iIndex), 1, ch);
    return GetLength();
}

int CString::Insert(int iIndex, LPCWSTR psz) {
    iIndex = std::clamp(iIndex, 0, GetLength());
    m_str.insert(static_cast<size_t>(iIndex), ViewOf(psz));
    return GetLength();
}

int CString::Delete(int iIndex, int nCount) {
    iIndex = std::max(iIndex, 0);
    // erase stops at the end of the string by itself: Delete(3, 10) on "hello" leaves "hel" and
    // returns 3.
    if (nCount > 0 && iIndex < GetLength())
        m_str.erase(static_cast<size_t>(iIndex), static_cast<size_t>(nCount));
    return GetLength();
}

void CString::Truncate(int nNewLength) {
    // Refuses a longer length, since resize would otherwise pad the string with null characters.
    if (nNewLength < 0 || nNewLength > GetLength())
        AfxThrowInvalidArgException();
    m_str.resize(static_cast<size_t>(nNewLength));
}

LPWSTR CString::GetBuffer() {
    return m_str.data();
}

LPWSTR CString::GetBuffer(int nMinBufferLength) {
    if (nMinBufferLength > GetLength()) {
        // The caller writes up to nMinBufferLength characters and a terminator; the length is
        // settled by ReleaseBuffer.
        const size_t oldLength = m_str.size();
        // From here until ReleaseBuffer the string reports the enlarged length. With "ab",
        // GetBuffer(10) makes it 10; after the caller writes "hello", ReleaseBuffer(-1) brings it
        // to 5.
        m_str.resize(static_cast<size_t>(nMinBufferLength), L'\0');
        m_str[oldLength] = L'\0';
    }
    return m_str.data();
}

LPWSTR CString::GetBufferSetLength(int nLength) {
    m_str.resize(static_cast<size_t>(std::max(nLength, 0)), L'\0');
    return m_str.data();
}

void CString::ReleaseBuffer(int nNewLength) {
    // A negative length means the text is null-terminated and is to be measured. The string's own
    // terminator bounds the count even if the caller filled the whole buffer.
    if (nNewLength < 0)
        nNewLength = static_cast<int>(std::wcslen(m_str.c_str()));
    // Never grows the string beyond the buffer that was handed out.
    m_str.resize(std::min(static_cast<size_t>(nNewLength), m_str.size()));
}

BOOL CString::LoadString(UINT nID) {
    // Read once into a local, so the pointer tested is the one called even if the lookup is
    // replaced meanwhile. When no text is found, the string keeps its old value.
    const platform::StringResourceLookup lookup = g_stringLookup;
    const wchar_t* text = lookup ? lookup(nID) : nullptr;
    if (!text)
        return FALSE;
    m_str = text;
    return TRUE;
}

// Appends to a copy of the left operand, so neither operand changes; the overloads below work the
// same way.
CString operator+(const CString& a, const CString& b) {
    CString r(a);
    r += b;
    return r;
}

CString operator+(const CString& a, LPCWSTR b) {
    CString r(a);
    r += b;
    return r;
}

CString operator+(LPCWSTR a, const CString& b) {
    CString r(a);
    r += b;
    return r;
}

CString operator+(const CString& a, wchar_t b) {
    CString r(a);
    r += b;
    return r;
}

CString operator+(wchar_t a, const CString& b) {
    CString r(a);
    r += b;
    return r;
}

bool operator==(const CString& a, const CString& b) {
    return a.Str() == b.Str();
}
// A null pointer compares equal to an empty string.
bool operator==(const CString& a, LPCWSTR b) {
    return a.View() == ViewOf(b);
}
bool operator==(LPCWSTR a, const CString& b) {
    return ViewOf(a) == b.View();
}
bool operator==(const CString& a, wchar_t b) {
    // The length is tested first, so the first character is read only when there is one.
    return a.GetLength() == 1 && a.Str()[0] == b;
}
// Orders by character value, without regard to locale and with case counting, so "Z" comes before
// "a".
std::strong_ordering operator<=>(const CString& a, const CString& b) {
    return a.Str() <=> b.Str();
}
std::strong_ordering operator<=>(const CString& a, LPCWSTR b) {
    return a.View() <=> ViewOf(b);
}
