// Ranks of texts for sorting: for every pair of a set of texts, the ranks order them as comparing
// the lowered texts character by character does, and equal texts share a rank. The set holds what
// the slices of 16 bytes make hard: common prefixes of 8, 9, 16, 17 and more bytes, texts ending
// exactly at a slice's or a word's end, characters of two, three and four bytes, and names that
// are not UTF-8.

#include "app/SortRanks.h"
#include "platform/base/TextCodec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::wstring Lowered(std::wstring_view text) {
    std::wstring lowered;
    for (const wchar_t ch : text)
        lowered += platform::text::ToLower(ch);
    return lowered;
}

int Sign(long long value) {
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

TEST(SortRanksTest, RanksOrderTextsAsTheirLoweredCharactersDo) {
    const std::vector<std::wstring> texts = {
        L"track 1.mp3",
        L"Track 1.mp3",
        L"track 10.mp3",
        L"track 1.mp",
        L"track 1",
        L"track 12",
        L"TRACK 12",
        L"track 123",
        L"track 12345678.mp3",
        L"track 12345679.mp3",
        L"abcdefgh",
        L"abcdefghi",
        L"abcdefgh i",
        L"abcdefgg",
        L"abcdefghabcdefgh",
        L"abcdefghabcdefgi",
        L"abcdefghabcdefgh ",
        L"abcdefghabcdefghabcdefghabcdefgh",
        L"abcdefghabcdefghabcdefghabcdefgg",
        L"abcdefghabcdefghabcdefghabcdefghA",
        L"",
        L"a",
        L"\u00E9t\u00E9",
        L"\u00C9T\u00C9",
        L"zed",
        L"\u00FF",
        L"\u0100",
        L"\u07FF",
        L"\u0800",
        L"\uFFFD",
        L"\U0001F600",
        L"\U0001F601",
        L"caf\xDCE9",
        L"caf\xDCFF",
        L"caf\u00E9",
        L"/home/user/music/album 12/",
        L"/home/user/music/album 1/",
        L"/home/user/music/album 12/",
    };
    std::vector<std::wstring_view> views(texts.begin(), texts.end());
    const std::vector<std::uint32_t> ranks = sortranks::Rank(views);
    ASSERT_EQ(ranks.size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t j = 0; j < texts.size(); ++j)
            EXPECT_EQ(Sign(static_cast<long long>(ranks[i]) - static_cast<long long>(ranks[j])),
                      Sign(Lowered(texts[i]).compare(Lowered(texts[j]))))
                << testing::PrintToString(platform::text::WideToUtf8(texts[i])) << " against "
                << testing::PrintToString(platform::text::WideToUtf8(texts[j]));
}

} // namespace
