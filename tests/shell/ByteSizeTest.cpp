/*
 * Checks how StrFormatByteSizeW turns byte counts into short texts, and how it treats a small or
 * null buffer. It returns the buffer it was given.
 */
#include "platform/shell/ShlwApi.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ByteSizeTest, SizesShowThreeDigitsOfTheirUnitCutNotRounded) {
    struct Case {
        LONGLONG bytes;
        const wchar_t* text;
    };
    // Digits are cut, not rounded: 2047 / 1024 is 1.999 and shows as 1.99. Whole digits are never
    // dropped, so 1048575 shows four of them, and a negative size counts as zero.
    const Case cases[] = {
        {0, L"0 bytes"},
        {1, L"1 bytes"},
        {532, L"532 bytes"},
        {1023, L"1023 bytes"},
        {1024, L"1.00 KB"},
        {1340, L"1.30 KB"},
        {2047, L"1.99 KB"},
        {23506, L"22.9 KB"},
        {155648, L"152 KB"},
        {1048575, L"1023 KB"},
        {1048576, L"1.00 MB"},
        {2400016, L"2.28 MB"},
        {2400000000LL, L"2.23 GB"},
        {1LL << 40, L"1.00 TB"},
        {1LL << 50, L"1.00 PB"},
        {0x7FFFFFFFFFFFFFFFLL, L"7.99 EB"},
        {-5, L"0 bytes"},
    };
    for (const Case& c : cases) {
        wchar_t text[50];
        EXPECT_EQ(StrFormatByteSizeW(c.bytes, text, 50), text);
        EXPECT_EQ(std::wstring(text), c.text) << "for " << c.bytes;
    }
}

TEST(ByteSizeTest, TheTextIsCutToTheBuffer) {
    wchar_t text[5] = {L'x', L'x', L'x', L'x', L'x'};
    EXPECT_EQ(StrFormatByteSizeW(23506, text, 5), text);
    // Four characters and the NUL fill the five places.
    EXPECT_EQ(std::wstring(text), L"22.9");
    EXPECT_EQ(StrFormatByteSizeW(1, text, 1), text);
    EXPECT_EQ(std::wstring(text), L"");
    EXPECT_EQ(StrFormatByteSizeW(1, nullptr, 50), nullptr);
}

} // namespace
