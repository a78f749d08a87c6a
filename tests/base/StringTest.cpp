/*
 * Checks CString from construction through searching, editing, tokenizing, direct buffer access,
 * formatting and resource strings. Text is held as wide characters, and narrow input is decoded as
 * UTF-8. Extraction clamps positions and searches return -1 when nothing is found, while GetAt and
 * SetAt throw outside the text. Several tests edit one string step by step, so their checks depend
 * on the order of the calls.
 */
#include "platform/base/String.h"
#include "platform/base/Exception.h"
#include "tests/support/Printers.h"

#include <gtest/gtest.h>

#include <vector>

TEST(StringTest, ConstructsFromWideNarrowAndRepeatedCharacters) {
    EXPECT_EQ(CString(L"abc"), L"abc");
    EXPECT_EQ(CString(static_cast<LPCWSTR>(nullptr)), L"");
    EXPECT_EQ(CString("gr\xC3\xBC\xC3\x9F"), L"gr\u00FC\u00DF");
    EXPECT_EQ(CString(L'x', 3), L"xxx");
    EXPECT_EQ(CString(L"abcdef", 3), L"abc");
}

TEST(StringTest, ExtractsWithClampedPositions) {
    const CString s(L"Hello, world");
    EXPECT_EQ(s.Mid(7), L"world");
    EXPECT_EQ(s.Mid(7, 2), L"wo");
    // The negative start is moved to 0 and the count stays 5; it is not shortened by the three
    // places before the string.
    EXPECT_EQ(s.Mid(-3, 5), L"Hello");
    EXPECT_EQ(s.Mid(100), L"");
    EXPECT_EQ(s.Mid(10, 100), L"ld");
    EXPECT_EQ(s.Left(5), L"Hello");
    EXPECT_EQ(s.Left(-1), L"");
    EXPECT_EQ(s.Right(5), L"world");
    EXPECT_EQ(s.Right(100), s);
    EXPECT_EQ(s.SpanIncluding(L"HEle"), L"Hell");
    EXPECT_EQ(s.SpanExcluding(L",;"), L"Hello");
}

TEST(StringTest, FindsCharactersAndSubstrings) {
    const CString s(L"\\\\host\\share\\dir\\file.mp3");
    EXPECT_EQ(s.Find(L'\\'), 0);
    // The second argument says where to start, but the result still counts from the beginning of
    // the string.
    EXPECT_EQ(s.Find(L'\\', 2), 6);
    EXPECT_EQ(s.Find(L"share"), 7);
    EXPECT_EQ(s.Find(L"nothing"), -1);
    EXPECT_EQ(s.Find(L'x', 1000), -1);
    EXPECT_EQ(s.ReverseFind(L'\\'), 16);
    EXPECT_EQ(s.ReverseFind(L'#'), -1);
    EXPECT_EQ(s.FindOneOf(L".x"), 21);
}

TEST(StringTest, TrimsCaseAndReplaces) {
    CString s(L"  \t padded \n");
    EXPECT_EQ(s.Trim(), L"padded");
    EXPECT_EQ(CString(L"xxabcxx").Trim(L'x'), L"abc");
    EXPECT_EQ(CString(L";,a;b,;").TrimLeft(L";,"), L"a;b,;");
    EXPECT_EQ(CString(L";,a;b,;").TrimRight(L";,"), L";,a;b");
    EXPECT_EQ(CString(L"MiXeD \u00C4").MakeUpper(), L"MIXED \u00C4");
    EXPECT_EQ(CString(L"MiXeD \u00C4").MakeLower(), L"mixed \u00E4");
    EXPECT_EQ(CString(L"\u00C4BC").CompareNoCase(L"\u00E4bc"), 0);
    EXPECT_LT(CString(L"abc").CompareNoCase(L"ABD"), 0);
    EXPECT_GT(CString(L"b").Compare(L"a"), 0);

    CString r(L"a.b.c");
    EXPECT_EQ(r.Replace(L".", L"::"), 2);
    EXPECT_EQ(r, L"a::b::c");
    // An empty search text matches nowhere, so the string stays as it is.
    EXPECT_EQ(r.Replace(L"", L"x"), 0);
    EXPECT_EQ(r.Replace(L':', L'-'), 4);
    EXPECT_EQ(r.Remove(L'-'), 4);
    EXPECT_EQ(r, L"abc");
    // Insert and Delete return the new length: abc becomes aXYbc with 5 characters, then loses its
    // first two and keeps 3.
    EXPECT_EQ(r.Insert(1, L"XY"), 5);
    EXPECT_EQ(r.Delete(0, 2), 3);
    EXPECT_EQ(r, L"Ybc");
}

TEST(StringTest, TokenizeSkipsRepeatedDelimitersAndEnds) {
    const CString s(L";;*.mp3;*.avi,,*.txt;");
    std::vector<CString> tokens;
    int pos = 0;
    // pos carries the state from call to call and turns -1 on the call that finds no further
    // token, so it is tested after the call and before the token is stored.
    for (CString t = s.Tokenize(L";,", pos); pos != -1; t = s.Tokenize(L";,", pos))
        tokens.push_back(t);
    ASSERT_EQ(tokens.size(), 3u);
    EXPECT_EQ(tokens[0], L"*.mp3");
    EXPECT_EQ(tokens[1], L"*.avi");
    EXPECT_EQ(tokens[2], L"*.txt");
}

TEST(StringTest, BufferAccessSettlesTheLength) {
    CString s(L"abc");
    wchar_t* p = s.GetBuffer(10);
    wcscpy(p, L"abcdefgh");
    // Without an argument the length is taken from the first terminator, which gives 8 here and 2
    // after the zero is written at index 2 below.
    s.ReleaseBuffer();
    EXPECT_EQ(s, L"abcdefgh");
    p = s.GetBuffer(20);
    p[2] = 0;
    s.ReleaseBuffer();
    EXPECT_EQ(s, L"ab");
    s.GetBufferSetLength(4)[3] = L'z';
    // The explicit length is needed because a zero may still stand at index 2, where a search for
    // the terminator would stop.
    s.ReleaseBuffer(4);
    EXPECT_EQ(s.GetLength(), 4);
    EXPECT_EQ(s[3], L'z');
}

TEST(StringTest, IndexOutsideTheStringThrows) {
    CString s(L"ab");
    // Index 2 is where the terminator would be, and it is refused as well.
    EXPECT_THROW(s.GetAt(2), CInvalidArgException);
    EXPECT_THROW(s.SetAt(-1, L'x'), CInvalidArgException);
}

struct FormatCase {
    const wchar_t* expected;
    CString actual;
};

TEST(StringTest, FormatFollowsTheFrameworkConventions) {
    auto f = [](const wchar_t* fmt, const auto&... args) {
        CString s;
        s.Format(fmt, args...);
        return s;
    };
    const CString name(L"share");
    // Here %s takes wide text and %S narrow text, and a CString can be passed as it is. The
    // specifier decides the sign, so a DWORD of 0xFFFFFFFF prints as -1 under %d. Missing
    // arguments print as 0 or (null), and in %*d the first 5 is the width and the second the
    // value.
    const FormatCase cases[] = {
        {L"Search in \\\\host\\share", f(L"Search in %s", L"\\\\host\\share")},
        {L"[share]", f(L"[%s]", name)},
        {L"narrow", f(L"%S", "narrow")},
        {L"42 -7", f(L"%d %i", 42, -7)},
        {L"ff FF 0x1f", f(L"%x %X %#x", 255, 255, 31)},
        {L"deadbeef", f(L"%lx", static_cast<DWORD>(0xDEADBEEF))},
        {L"-1", f(L"%d", static_cast<DWORD>(0xFFFFFFFF))},
        {L"ffffffff", f(L"%x", -1)},
        {L"5000000000", f(L"%I64d", 5000000000LL)},
        {L"5000000000", f(L"%lld", 5000000000LL)},
        {L"18446744073709551615", f(L"%I64u", ~0ULL)},
        {L"QXVToolbarButton1a2b", f(L"QXVToolbarButton%lx", 0x1a2bu)},
        {L"  7|7  |007", f(L"%3d|%-3d|%03d", 7, 7, 7)},
        {L"3.14 2.5e+00", f(L"%.2f %.1e", 3.14159, 2.5)},
        {L"ab   |  abc|ab", f(L"%-5s|%5s|%.2s", L"ab", L"abc", L"abc")},
        {L"x%y", f(L"x%%y")},
        {L"c", f(L"%c", L'c')},
        {L"(null)", f(L"%s", static_cast<const wchar_t*>(nullptr))},
        {L"0 (null)", f(L"%d %s")},
        {L"    5", f(L"%*d", 5, 5)},
        {L"QXVControlBar:1:2:3:4", f(L"QXVControlBar:%x:%x:%x:%x", 1, 2u, 3L, 4UL)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.actual, c.expected);
}

TEST(StringTest, FormatHandlesLongArgumentsAndAppends) {
    // Long enough to show up a small fixed buffer: 5000 characters plus the two brackets make
    // 5002.
    CString longText(L'x', 5000);
    CString s;
    s.Format(L"<%s>", longText);
    EXPECT_EQ(s.GetLength(), 5002);
    s.AppendFormat(L"%d items", 3);
    EXPECT_EQ(s.Right(7), L"3 items");
}

namespace {
// Knows the single id 7. LoadString must take the null given for other ids as not found and leave
// the string unchanged.
const wchar_t* FakeStrings(UINT id) {
    return id == 7 ? L"Ready" : nullptr;
}
} // namespace

TEST(StringTest, LoadStringReadsThroughTheResourceHook) {
    CString s(L"old");
    // This fails because no lookup is installed yet, so it relies on other tests leaving none
    // behind.
    EXPECT_FALSE(s.LoadString(7));
    platform::SetStringResourceLookup(&FakeStrings);
    EXPECT_TRUE(s.LoadString(7));
    EXPECT_EQ(s, L"Ready");
    EXPECT_FALSE(s.LoadString(8));
    EXPECT_EQ(s, L"Ready");
    // The lookup is not tied to the string, so it is removed here before other tests run.
    platform::SetStringResourceLookup(nullptr);
}

TEST(StringTest, ConcatenatesAndCompares) {
    CString a(L"ab");
    EXPECT_EQ(a + L"cd", L"abcd");
    // The chain starts with a literal, so it needs an operator that accepts wide text on the left.
    EXPECT_EQ(L"<" + a + L'>', L"<ab>");
    EXPECT_TRUE(a < CString(L"b"));
    EXPECT_TRUE(a != L"abc");
    EXPECT_TRUE(a == L"ab");
}
