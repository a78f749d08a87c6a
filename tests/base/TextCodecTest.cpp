/*
 * Checks the conversions between UTF-8, wide and UTF-16 text and the case functions, mostly by
 * converting there and back. Fixed expected values stand beside the round trips, because two
 * conversions with matching errors would still agree with each other.
 */
#include "platform/base/TextCodec.h"

#include <gtest/gtest.h>

using namespace platform::text;

TEST(TextCodecTest, Utf8RoundTripsValidText) {
    const std::wstring text = L"Gr\u00FC\u00DFe \u4E16\u754C \U0001F600";
    EXPECT_EQ(Utf8ToWide(WideToUtf8(text)), text);
    EXPECT_EQ(WideToUtf8(L"\u00E9"), "\xC3\xA9");
}

TEST(TextCodecTest, InvalidUtf8BytesSurviveARoundTrip) {
    const std::string names[] = {
        "caf\xE9.mp3",        // Latin-1 byte
        "\xC3",               // truncated sequence
        "\xE0\x80\xAF",       // overlong
        "\xED\xA0\x80",       // encoded surrogate
        "\xF4\x90\x80\x80",   // beyond U+10FFFF
        "ok\xFF\xFE\x80tail", // stray bytes
    };
    for (const std::string& name : names) {
        const std::wstring wide = Utf8ToWide(name);
        EXPECT_EQ(WideToUtf8(wide), name);
    }
    // The undecodable byte 0xE9 becomes 0xDC00 + 0xE9 = 0xDCE9, a lone low surrogate. Valid UTF-8
    // never yields one, so the way back can tell it from real text.
    EXPECT_EQ(Utf8ToWide("caf\xE9"), std::wstring(L"caf") + static_cast<wchar_t>(0xDCE9));
}

TEST(TextCodecTest, Utf16UsesSurrogatePairsBeyondTheBasicPlane) {
    const std::wstring text = L"a\U0001F600b";
    const std::u16string utf16 = WideToUtf16(text);
    // One unit each for a and b, two for the emoji: 0x1F600 - 0x10000 = 0xF600, whose upper bits
    // 0x3D give 0xD83D and lower ten bits 0x200 give 0xDE00.
    ASSERT_EQ(utf16.size(), 4u);
    EXPECT_EQ(utf16[1], 0xD83D);
    EXPECT_EQ(utf16[2], 0xDE00);
    EXPECT_EQ(Utf16ToWide(utf16), text);
    const std::u16string lone = {u'x', static_cast<char16_t>(0xDC80)};
    EXPECT_EQ(WideToUtf16(Utf16ToWide(lone)), lone);
}

TEST(TextCodecTest, CaseFoldingIsIndependentOfTheLocale) {
    EXPECT_EQ(ToLower(L'\u00C4'), L'\u00E4');
    EXPECT_EQ(ToUpper(L'z'), L'Z');
    // Characters beyond the first plane: letters with cases, and an emoji that has none.
    EXPECT_EQ(ToLower(L'\U00010400'), L'\U00010428');
    EXPECT_EQ(ToUpper(L'\U00010428'), L'\U00010400');
    EXPECT_EQ(ToLower(L'\U0001F680'), L'\U0001F680');
    EXPECT_EQ(CompareNoCase(L"MP3", L"mp3"), 0);
    EXPECT_LT(CompareNoCase(L"a", L"B"), 0);
    EXPECT_GT(CompareNoCase(L"ab", L"A"), 0);
}
