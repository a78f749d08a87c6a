// Ranks of texts for sorting: for every pair of a set of texts, the ranks order them as comparing
// the lowered texts character by character does, and equal texts share a rank. The set holds what
// the slices of 16 bytes make hard: common prefixes of 8, 9, 16, 17 and more bytes, texts ending
// exactly at a slice's or a word's end, characters of two, three and four bytes, and names that
// are not UTF-8.

#include "app/SortRanks.h"
#include "platform/base/TextCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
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
    const auto ranks =
        sortranks::Rank(texts.size(), [&](std::size_t i) { return std::wstring_view(texts[i]); });
    ASSERT_EQ(ranks.size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t j = 0; j < texts.size(); ++j)
            EXPECT_EQ(Sign(static_cast<long long>(ranks[i]) - static_cast<long long>(ranks[j])),
                      Sign(Lowered(texts[i]).compare(Lowered(texts[j]))))
                << testing::PrintToString(platform::text::WideToUtf8(texts[i])) << " against "
                << testing::PrintToString(platform::text::WideToUtf8(texts[j]));
}

TEST(SortRanksTest, ManyTextsAreRankedAsTheirLoweredCharactersOrderThem) {
    // Thousands of texts, enough that they are first put in order by their leading bits: all
    // sharing a prefix longer than a slice, made of letters of one to four bytes and of both cases
    // with many alike, or differing only in their last characters.
    static const wchar_t* const letters[] = {L"a",      L"B",      L"\u00E9",     L"\u00C9", L"\u03A9",
                                             L"\u03C9", L"\u4E2D", L"\U0001F600", L".",      L"1"};
    const std::pair<const char*, std::wstring (*)(std::uint64_t, int)> shapes[] = {
        {"a long shared prefix",
         [](std::uint64_t random, int) {
             return L"/home/user/music/album " + std::to_wstring(random % 9000) + L"/";
         }},
        {"letters of every width",
         [](std::uint64_t random, int) {
             std::wstring text;
             for (std::uint64_t left = random % 7; left > 0; --left, random /= 10)
                 text += letters[random % 10];
             return text;
         }},
        {"differing at the end",
         [](std::uint64_t, int i) { return L"file" + std::to_wstring(i * 7919 % 6000) + L".txt"; }},
    };
    constexpr int kTexts = 6000;
    for (const auto& [name, shape] : shapes) {
        SCOPED_TRACE(name);
        std::vector<std::wstring> texts;
        std::uint64_t seed = 0x9E3779B97F4A7C15ULL;
        for (int i = 0; i < kTexts; ++i) {
            seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
            texts.push_back(shape(seed >> 11, i));
        }
        const auto ranks =
            sortranks::Rank(texts.size(), [&](std::size_t i) { return std::wstring_view(texts[i]); });
        ASSERT_EQ(ranks.size(), texts.size());
        std::vector<std::wstring> lowered;
        for (const std::wstring& text : texts)
            lowered.push_back(Lowered(text));
        std::vector<std::size_t> order(texts.size());
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(),
                  [&](std::size_t a, std::size_t b) { return lowered[a] < lowered[b]; });
        for (std::size_t i = 1; i < order.size(); ++i) {
            const std::size_t before = order[i - 1];
            const std::size_t after = order[i];
            if (lowered[before] == lowered[after])
                ASSERT_EQ(ranks[before], ranks[after]) << platform::text::WideToUtf8(texts[after]);
            else
                ASSERT_LT(ranks[before], ranks[after])
                    << platform::text::WideToUtf8(texts[before]) << " before "
                    << platform::text::WideToUtf8(texts[after]);
        }
    }
}

} // namespace
