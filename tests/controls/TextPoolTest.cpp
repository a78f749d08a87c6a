// The pool of row texts: blocks of each size come back to the next request of that size, large
// ones go to the allocator, and rows keep their texts through growth, moves and the pool's reuse.

#include "platform/controls/TextPool.h"
#include "platform/controls/RowTexts.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using platform::controls::RowTexts;
using platform::controls::TextPool;

TEST(TextPoolTest, AFreedBlockServesTheNextRequestOfItsSizeOnly) {
    TextPool pool;
    wchar_t* small = pool.Allocate(16);
    wchar_t* medium = pool.Allocate(64);
    ASSERT_NE(small, nullptr);
    ASSERT_NE(medium, nullptr);
    small[15] = L'x';
    medium[63] = L'y';
    pool.Release(small, 16);
    EXPECT_NE(pool.Allocate(64), small) << "another size does not take it";
    EXPECT_EQ(pool.Allocate(16), small);
    wchar_t* large = pool.Allocate(1 << 20); // beyond the pool's sizes: from the allocator
    ASSERT_NE(large, nullptr);
    large[(1 << 20) - 1] = L'z';
    pool.Release(large, 1 << 20);
    // Many blocks span several chunks, each block its own.
    std::vector<wchar_t*> blocks;
    for (int i = 0; i < 20'000; ++i) {
        blocks.push_back(pool.Allocate(128));
        blocks.back()[0] = static_cast<wchar_t>(i);
        blocks.back()[127] = static_cast<wchar_t>(i);
    }
    for (int i = 0; i < 20'000; ++i) {
        ASSERT_EQ(blocks[static_cast<size_t>(i)][0], static_cast<wchar_t>(i));
        ASSERT_EQ(blocks[static_cast<size_t>(i)][127], static_cast<wchar_t>(i));
    }
    pool.Reset();
    EXPECT_NE(pool.Allocate(16), nullptr) << "a reset pool starts again";
}

TEST(TextPoolTest, RowsKeepTheirTextsThroughGrowthAndMoves) {
    TextPool pool;
    std::vector<RowTexts> rows;
    for (int i = 0; i < 1000; ++i) {
        RowTexts row(&pool);
        row.Set(0, L"name " + std::to_wstring(i));
        row.Set(3, std::wstring(static_cast<size_t>(i % 300), L'p'));
        row.Set(1, L"folder");
        rows.push_back(std::move(row));
    }
    std::swap(rows[0], rows[999]);
    rows.erase(rows.begin() + 500);
    RowTexts shrunk(&pool);
    shrunk.Set(0, std::wstring(5000, L'a'));
    shrunk.Set(0, L"short");
    EXPECT_EQ(shrunk.Get(0), L"short");
    EXPECT_EQ(rows[0].Get(0), L"name 999");
    EXPECT_EQ(rows[0].Get(2), L"");
    EXPECT_EQ(rows[0].Get(3).size(), 999u % 300);
    EXPECT_EQ(rows[999 - 1].Get(0), L"name 0");
    EXPECT_EQ(rows[500].Get(0), L"name 501");
    EXPECT_EQ(rows[500].Get(1), L"folder");
}

} // namespace
