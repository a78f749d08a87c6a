// Where the list view keeps its rows' texts: every text kept whole through growth in place, moves
// to the end, a row's change to wide characters, copies into a fresh store and releases, with the
// store's count of bytes held and left behind exact all the while.

#include "platform/controls/ListViewTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

using platform::controls::ListViewTexts;
using Record = ListViewTexts::Record;

// What a row should hold, sub-item by sub-item, beside the record that holds it.
struct Row {
    Record record;
    std::map<int, std::wstring> texts;
};

std::size_t BytesOf(const Record& record) {
    return record.size * (record.wide ? sizeof(wchar_t) : 1);
}

void ExpectTexts(const Row& row, int subItems) {
    for (int subItem = 0; subItem < subItems; ++subItem) {
        const auto wanted = row.texts.find(subItem);
        EXPECT_EQ(ListViewTexts::Get(row.record, subItem).Str(),
                  wanted != row.texts.end() ? wanted->second : std::wstring())
            << "sub-item " << subItem;
    }
}

TEST(ListViewTextsTest, RowsKeepEveryTextThroughGrowthMovesAndWideCharacters) {
    ListViewTexts store;
    std::vector<Row> rows(300);
    // Rows set in turn, each the newest for a while, then again out of turn, so texts both grow in
    // place and move; some take characters beyond a byte, one a lone surrogate from a file name.
    const std::wstring samples[] = {L"song.mp3",
                                    L"/srv/music/album 7/",
                                    L"1.50 KB",
                                    L"na\u00efve caf\u00e9",
                                    L"\u0416\u0443\u043a.txt",
                                    L"\u6587\u4ef6",
                                    std::wstring(1, wchar_t(0xDC80)),
                                    std::wstring(300, L'p'),
                                    L""};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (const int subItem : {0, 1, 3}) {
            const std::wstring& text = samples[(i + static_cast<std::size_t>(subItem)) % 3];
            store.Set(rows[i].record, subItem, text);
            rows[i].texts[subItem] = text;
        }
    }
    for (std::size_t i = 0; i < rows.size(); i += 7) {
        for (const int subItem : {2, 0, 5}) {
            const std::wstring& text =
                samples[(i / 7 + static_cast<std::size_t>(subItem)) % std::size(samples)];
            store.Set(rows[i].record, subItem, text);
            rows[i].texts[subItem] = text;
        }
    }
    std::size_t held = 0;
    for (const Row& row : rows) {
        ExpectTexts(row, 7);
        held += BytesOf(row.record);
        const bool needsWide = std::any_of(row.texts.begin(), row.texts.end(), [](const auto& text) {
            return std::any_of(text.second.begin(), text.second.end(), [](wchar_t c) { return c > 0xFF; });
        });
        EXPECT_EQ(row.record.wide != 0, needsWide) << "a byte a character while every character fits one";
    }
    EXPECT_EQ(store.Held(), held);
    EXPECT_GT(store.Unused(), 0u) << "texts that moved left their old place behind";

    // A text ends at its first NUL; a text larger than any chunk gets one of its own.
    store.Set(rows[1].record, 0, std::wstring(L"cut\0off", 7));
    rows[1].texts[0] = L"cut";
    const std::wstring huge(700'000, L'h');
    store.Set(rows[2].record, 4, huge);
    rows[2].texts[4] = huge;
    store.Set(rows[3].record, 0, L"after the large text");
    rows[3].texts[0] = L"after the large text";
    for (const Row& row : rows)
        ExpectTexts(row, 7);

    // Copied into a fresh store, the rows hold the same texts and nothing is left behind.
    ListViewTexts fresh;
    held = 0;
    for (Row& row : rows) {
        row.record = fresh.Copy(row.record);
        held += BytesOf(row.record);
    }
    store.Reset();
    for (const Row& row : rows)
        ExpectTexts(row, 7);
    EXPECT_EQ(fresh.Held(), held);
    EXPECT_EQ(fresh.Unused(), 0u);
}

TEST(ListViewTextsTest, WholeRowsAddedAtOnceReadLikeRowsSetTextByText) {
    ListViewTexts store;
    const std::wstring whole(L"name.txt\0/home/a/\0\0Mar, 04, 2025\0", 33);
    Record added = store.Add(whole);
    Record set;
    store.Set(set, 0, L"name.txt");
    store.Set(set, 1, L"/home/a/");
    store.Set(set, 3, L"Mar, 04, 2025");
    for (int subItem = 0; subItem < 5; ++subItem)
        EXPECT_EQ(ListViewTexts::Get(added, subItem).Str(), ListViewTexts::Get(set, subItem).Str());
    EXPECT_EQ(added.size, set.size);
    EXPECT_EQ(added.wide, 0u);
    Record wide = store.Add(std::wstring(L"\u0416\0", 2));
    EXPECT_EQ(wide.wide, 1u);
    EXPECT_EQ(ListViewTexts::Get(wide, 0).Str(), L"\u0416");

    // The newest texts give their room back; older ones leave it behind.
    const std::size_t held = store.Held();
    store.Release(wide);
    EXPECT_EQ(store.Unused(), 0u);
    EXPECT_EQ(store.Held(), held - 2 * sizeof(wchar_t));
    store.Release(added);
    EXPECT_EQ(store.Unused(), whole.size());
    EXPECT_EQ(ListViewTexts::Get(added, 0).Str(), L"") << "a released record holds nothing";
}

TEST(ListViewTextsTest, TextsOfEverySizeKeepTheirOwnRoomFromTheFirstOn) {
    // Each size first in a fresh store, where the first chunk is the smallest, then rows after it
    // that share the chunks: a long text must not spill over the texts that come next.
    for (const std::size_t length : {std::size_t{1}, std::size_t{16'000}, std::size_t{40'000},
                                     std::size_t{100'000}, std::size_t{3'000'000}}) {
        SCOPED_TRACE(length);
        ListViewTexts store;
        std::vector<Row> rows(40);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const std::wstring text = i == 0
                                          ? std::wstring(length, L'w')
                                          : std::wstring(length / 8 + i, static_cast<wchar_t>(L'a' + i % 26));
            store.Set(rows[i].record, 0, text);
            rows[i].texts[0] = text;
            store.Set(rows[i].record, 1, L"after");
            rows[i].texts[1] = L"after";
        }
        std::size_t held = 0;
        for (const Row& row : rows) {
            ExpectTexts(row, 2);
            held += BytesOf(row.record);
        }
        EXPECT_EQ(store.Held(), held);
    }
}

TEST(ListViewTextsTest, TextsCopyIntoBuffersOfAnySize) {
    ListViewTexts store;
    Record narrow;
    store.Set(narrow, 0, L"caf\u00e9");
    Record wide;
    store.Set(wide, 0, L"\u6587\u4ef6\u540d");
    for (const Record* record : {&narrow, &wide}) {
        const ListViewTexts::Text text = ListViewTexts::Get(*record, 0);
        wchar_t buffer[8] = {};
        EXPECT_EQ(text.CopyTo(buffer, 2), 2u);
        EXPECT_EQ(std::wstring(buffer, 2), text.Str().substr(0, 2));
        EXPECT_EQ(text.CopyTo(buffer, 8), text.size());
        EXPECT_EQ(text[text.size() - 1], text.Str().back());
    }
}

} // namespace
