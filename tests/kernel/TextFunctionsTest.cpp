/*
 * Checks conversion between UTF-8 and wide text, the guess whether bytes are UTF-16, and the small
 * string helpers. The conversion tests follow one pattern: a call with no output gives the size,
 * and a second one with exactly that size must fill it. An input length of -1 means terminated
 * text, whose terminator is counted and written too. Failures return 0 and are told apart by the
 * last error.
 */
#include "platform/kernel/CodePage.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/StringFunctions.h"
#include "platform/kernel/TextUnicode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(CodePageTest, TerminatedInputCountsAndWritesTheTerminator) {
    const char* text = "gr\xC3\xBC\xC3\x9F"; // 4 characters in 6 bytes
    // The three code pages must agree, as each of them is treated as UTF-8 here.
    for (UINT codePage : {CP_ACP, CP_UTF8, CP_OEMCP}) {
        EXPECT_EQ(MultiByteToWideChar(codePage, 0, text, -1, nullptr, 0), 5);
        wchar_t wide[5];
        ASSERT_EQ(MultiByteToWideChar(codePage, 0, text, -1, wide, 5), 5);
        EXPECT_EQ(std::wstring(wide), L"gr\u00FC\u00DF");

        // Back in bytes, the four characters take 6, and the terminator makes 7.
        EXPECT_EQ(WideCharToMultiByte(codePage, 0, wide, -1, nullptr, 0, nullptr, nullptr), 7);
        char bytes[7];
        ASSERT_EQ(WideCharToMultiByte(codePage, 0, wide, -1, bytes, 7, nullptr, nullptr), 7);
        EXPECT_STREQ(bytes, text);
    }
    EXPECT_EQ(GetACP(), CP_UTF8);
}

TEST(CodePageTest, CountedInputIsNotTerminated) {
    wchar_t wide[8] = {L'x', L'x', L'x', L'x'};
    ASSERT_EQ(MultiByteToWideChar(CP_UTF8, 0, "abc", 2, wide, 8), 2);
    EXPECT_EQ(wide[0], L'a');
    // Two characters were asked for, so the filler after them must survive where a terminator
    // would have gone.
    EXPECT_EQ(wide[2], L'x');
}

TEST(CodePageTest, TooSmallAnOutputFails) {
    wchar_t wide[3];
    SetLastError(0);
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "abc", -1, wide, 3), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
    char bytes[2];
    // The letter takes two bytes, which fill the buffer and leave no room for the terminator.
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, L"\u00FC", -1, bytes, 2, nullptr, nullptr), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
}

TEST(CodePageTest, BadArgumentsFail) {
    wchar_t wide[4];
    EXPECT_EQ(MultiByteToWideChar(1252, 0, "a", -1, wide, 4), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    // Zero is not taken as empty text; a length must be positive or -1.
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "a", 0, wide, 4), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, nullptr, -1, wide, 4), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    BOOL usedDefault = FALSE;
    char bytes[4];
    // Asking whether a default character was used is refused for UTF-8.
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, L"a", -1, bytes, 4, nullptr, &usedDefault), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
}

TEST(CodePageTest, InvalidBytesRoundTripUnlessStrictnessIsAsked) {
    // The byte E9 followed by a dot is not valid UTF-8, as in a file name from an older encoding.
    // It must survive the trip to wide text and back unchanged.
    const std::string name = "caf\xE9.mp3";
    const int size = static_cast<int>(name.size());
    std::vector<wchar_t> wide(static_cast<std::size_t>(size));
    const int length = MultiByteToWideChar(CP_ACP, 0, name.data(), size, wide.data(), size);
    // One wide character for each of the 8 bytes, the invalid one included.
    ASSERT_EQ(length, size);
    std::string back(name.size(), '\0');
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, wide.data(), length, back.data(), size, nullptr, nullptr), size);
    EXPECT_EQ(back, name);

    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, name.data(), size, wide.data(), size), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_NO_UNICODE_TRANSLATION));
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), length, back.data(), size,
                                  nullptr, nullptr),
              0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_NO_UNICODE_TRANSLATION));
}

TEST(IsTextUnicodeTest, HeuristicCases) {
    struct Case {
        std::string bytes;
        BOOL unicode;
        INT results;
    };
    // Bytes with zeros inside need an explicit length, or the string would end at the first zero.
    const Case cases[] = {
        {std::string("\xFF\xFE", 2), TRUE, IS_TEXT_UNICODE_SIGNATURE},
        {std::string("\xFE\xFF\0a", 4), FALSE, IS_TEXT_UNICODE_REVERSE_SIGNATURE},
        {std::string("a\0b\0c", 5), FALSE, IS_TEXT_UNICODE_ODD_LENGTH},
        {std::string("H\0e\0l\0l\0o\0\r\0\n\0", 14), TRUE, IS_TEXT_UNICODE_STATISTICS},
        {std::string("\0H\0e\0l\0l\0o", 10), FALSE, IS_TEXT_UNICODE_REVERSE_STATISTICS},
        {"plain ASCII text", FALSE, 0},
        {"gr\xC3\xBC\xC3\x9F"
         "e!",
         FALSE, 0},
        {std::string("a\0\0\0b\0c\0", 8), TRUE, IS_TEXT_UNICODE_STATISTICS | IS_TEXT_UNICODE_NULL_BYTES},
        {"x", FALSE, 0},
    };
    for (const Case& c : cases) {
        // Zero going in asks for every test, so what comes out is the full set of findings.
        INT results = 0;
        EXPECT_EQ(IsTextUnicode(c.bytes.data(), static_cast<int>(c.bytes.size()), &results), c.unicode)
            << testing::PrintToString(c.bytes);
        EXPECT_EQ(results, c.results) << testing::PrintToString(c.bytes);
    }
}

TEST(IsTextUnicodeTest, ResultsAreFilteredByTheCallersMask) {
    // The literal is split because a hex escape takes in each hex digit after it, and the letter a
    // is one.
    const std::string text("\xFF\xFE"
                           "a\0",
                           4);
    // The mask leaves out the signature, so no finding is reported, yet the answer is still TRUE
    // on account of it.
    INT results = IS_TEXT_UNICODE_STATISTICS;
    EXPECT_TRUE(IsTextUnicode(text.data(), 4, &results));
    EXPECT_EQ(results, 0);
    EXPECT_TRUE(IsTextUnicode(text.data(), 4, nullptr));
}

TEST(StringFunctionsTest, ComparisonsAndLengths) {
    EXPECT_EQ(lstrcmpiW(L"ABC.mp3", L"abc.MP3"), 0);
    EXPECT_LT(lstrcmpiW(L"abc", L"ABD"), 0);
    EXPECT_GT(lstrcmpW(L"abc", L"ABC"), 0);
    EXPECT_EQ(lstrcmpW(L"abc", L"abc"), 0);
    // A null string sorts before an empty one, although lstrlenW gives 0 for null.
    EXPECT_LT(lstrcmpW(nullptr, L""), 0);
    EXPECT_EQ(lstrcmpiW(nullptr, nullptr), 0);
    EXPECT_EQ(lstrlenW(nullptr), 0);
    EXPECT_EQ(lstrlenW(L"\u00FCber"), 4);
}

TEST(StringFunctionsTest, CharStepsStopAtTheEnds) {
    const wchar_t* text = L"ab";
    EXPECT_EQ(CharNextW(text), text + 1);
    // text + 2 is the terminator, and stepping on from there must not leave the string.
    EXPECT_EQ(CharNextW(text + 2), text + 2);
    EXPECT_EQ(CharPrevW(text, text + 2), text + 1);
    EXPECT_EQ(CharPrevW(text, text), text);
}

TEST(StringFunctionsTest, CaseConversionInPlaceOverCharactersOfEveryPlane) {
    // An array rather than a pointer to a literal, because the conversion writes into it. The
    // sharp s stays as it is, since its usual capital form is two letters and the length cannot
    // change. The last character has a case pair outside the basic plane.
    wchar_t text[] = L"Stra\u00DFe \u00C4rger \U0001F680\U00010428";
    EXPECT_EQ(CharUpperW(text), text);
    EXPECT_EQ(std::wstring(text), L"STRA\u00DFE \u00C4RGER \U0001F680\U00010400");
    CharLowerW(text);
    EXPECT_EQ(std::wstring(text), L"stra\u00DFe \u00E4rger \U0001F680\U00010428");
    EXPECT_EQ(CharUpperW(nullptr), nullptr);
}
