#include "engine/WildcardMatch.h"

#include "platform/base/TextCodec.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct MatchCase {
    const wchar_t* subject;
    const wchar_t* pattern;
    bool exact;
    bool matches;
};

void PrintTo(const MatchCase& c, std::ostream* os) {
    *os << platform::text::WideToUtf8(c.subject) << " ~ " << platform::text::WideToUtf8(c.pattern)
        << (c.exact ? " exact" : "");
}

class WildcardMatchTable : public testing::TestWithParam<MatchCase> {};

TEST_P(WildcardMatchTable, DecidesWholeSubjectAgainstWholePattern) {
    const MatchCase& c = GetParam();
    EXPECT_EQ(WildcardMatch(c.subject, c.pattern, c.exact ? TRUE : FALSE), c.matches ? TRUE : FALSE)
        << platform::text::WideToUtf8(c.subject) << " ~ " << platform::text::WideToUtf8(c.pattern);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WildcardMatchTable,
    testing::Values(
        // Empty pattern and lone star.
        MatchCase{L"", L"", false, true}, MatchCase{L"a", L"", false, false},
        MatchCase{L"", L"*", false, true}, MatchCase{L"anything at all", L"*", false, true},
        // Case: ignored unless exact.
        MatchCase{L"MUSIC.MP3", L"music.mp3", false, true},
        MatchCase{L"MUSIC.MP3", L"music.mp3", true, false}, MatchCase{L"Ärger", L"ärger", false, true},
        MatchCase{L"Ärger", L"ärger", true, false},
        // One character.
        MatchCase{L"abc", L"a?c", false, true}, MatchCase{L"ac", L"a?c", false, false},
        MatchCase{L"abbc", L"a?c", false, false},
        // Two stars in a row are one star: the rest of the pattern still counts.
        MatchCase{L"abXYZ", L"ab**", false, true}, MatchCase{L"abXYZcd", L"ab**cd", false, true},
        MatchCase{L"abXYZ", L"ab**cd", false, false},
        // The tail after the last star anchors at the subject's end.
        MatchCase{L"report.txt", L"*.txt", false, true}, MatchCase{L"a.txt.bak", L"*.txt", false, false},
        MatchCase{L"txt", L"*txt", false, true}, MatchCase{L"tx", L"*txt", false, false},
        // Head, middles and tail must not overlap.
        MatchCase{L"abc", L"ab*bc", false, false}, MatchCase{L"abbc", L"ab*bc", false, true},
        MatchCase{L"xaybz", L"*a*b*", false, true}, MatchCase{L"xbyaz", L"*a*b*", false, false},
        // Escapes: classes, and characters standing for themselves.
        MatchCase{L"I", L"\\X", false, true}, MatchCase{L"i", L"\\X", false, false},
        MatchCase{L"v", L"\\X", false, false}, MatchCase{L"x", L"\\X", false, false},
        MatchCase{L"MCM", L"\\X\\X\\X", false, true}, MatchCase{L"b7", L"\\A\\0", false, true},
        MatchCase{L"77", L"\\A\\0", false, false}, MatchCase{L"é1", L"\\A\\0", false, true},
        MatchCase{L"*", L"\\*", false, true}, MatchCase{L"a", L"\\*", false, false},
        MatchCase{L"?", L"\\?", false, true}, MatchCase{L"x", L"\\?", false, false},
        MatchCase{L"\\", L"\\\\", false, true}, MatchCase{L"\\b", L"\\b", false, true},
        MatchCase{L"b", L"\\b", false, false}, MatchCase{L"\\", L"\\", false, true},
        MatchCase{L"\\a", L"\\a", false, true}, // the escape letters are taken exactly
        MatchCase{L"x", L"\\a", false, false},
        // A segment between two stars is found wherever it lies, also where an earlier try
        // of its class token would have taken the wrong character.
        MatchCase{L"1abfoo", L"*?\\Afoo*", false, true}, MatchCase{L"1afoo", L"*?\\Afoo*", false, true},
        MatchCase{L"1a2foo", L"*?\\Afoo*", false, false}, MatchCase{L"one two three", L"*two*", false, true},
        MatchCase{L"aaab", L"*aab", false, true}, MatchCase{L"ababac", L"*abac*", false, true}));

TEST(WildcardMatchTest, NullArgumentsMatchNothing) {
    EXPECT_FALSE(WildcardMatch(nullptr, L"*", FALSE));
    EXPECT_FALSE(WildcardMatch(L"a", nullptr, FALSE));
}

TEST(WildcardMatchTest, TakesLiteralsOfAnyLength) {
    const std::wstring literal(10000, L'q');
    const std::wstring subject = L"head" + literal + L"tail";
    EXPECT_TRUE(WildcardMatch(subject.c_str(), (L"*" + literal + L"*").c_str(), FALSE));
    EXPECT_FALSE(WildcardMatch(subject.c_str(), (L"*" + literal + L"q*").c_str(), FALSE));
}

// Backtracking matchers take exponential time here; this one finishes at once.
TEST(WildcardMatchTest, PathologicalPatternsFinish) {
    const std::wstring subject(20000, L'a');
    EXPECT_FALSE(WildcardMatch(subject.c_str(), L"*a*a*a*a*a*a*a*a*a*a*a*b", FALSE));
    EXPECT_FALSE(WildcardMatch(subject.c_str(), L"*a*a*a*a*a*a*a*a*a*a*a*b*", FALSE));
    EXPECT_TRUE(WildcardMatch((subject + L"b").c_str(), L"*a*a*a*a*a*a*a*a*a*a*a*b", FALSE));
    const std::wstring longSegment = L"*" + std::wstring(500, L'a') + L"b*";
    EXPECT_FALSE(WildcardMatch(subject.c_str(), longSegment.c_str(), FALSE));
}

TEST(WildcardPatternTest, RecognisesThePlainContainsForm) {
    EXPECT_EQ(engine::WildcardPattern(L"*Hello*", false).ContainedLiteral(), std::wstring(L"hello"));
    EXPECT_EQ(engine::WildcardPattern(L"*He\\*lo*", true).ContainedLiteral(), std::wstring(L"He*lo"));
    for (const wchar_t* notPlain : {L"Hello*", L"*Hello", L"*He?lo*", L"*a*b*", L"*\\Ab*", L"*"})
        EXPECT_FALSE(engine::WildcardPattern(notPlain, false).ContainedLiteral().has_value())
            << platform::text::WideToUtf8(notPlain);
}

} // namespace
