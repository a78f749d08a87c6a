// Rows kept in chunks: their order, runs that never cross a chunk, and what Truncate and Clear keep.
#include "engine/RowChunks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Copies the characters out of the view, so the result does not depend on the row staying in its
// chunk.
std::wstring PathOf(const CFoundItem& row) {
    return std::wstring(row.GetPathView());
}

// Run may return fewer rows than asked for, since it stops at the end of a chunk. The loop
// therefore moves on by the size it got and asks again for the rest.
std::vector<std::wstring> Paths(CRowChunks& rows, std::size_t first, std::size_t end) {
    std::vector<std::wstring> paths;
    while (first < end) {
        const std::span<CFoundItem> run = rows.Run(first, end - first);
        EXPECT_FALSE(run.empty());
        // The offset of the run's first row within its chunk plus the run's length may reach the
        // chunk size but not pass it.
        EXPECT_LE(first % CRowChunks::kChunkRows + run.size(), CRowChunks::kChunkRows)
            << "a run crossed a chunk";
        for (const CFoundItem& row : run)
            paths.push_back(PathOf(row));
        first += run.size();
    }
    return paths;
}

std::vector<std::wstring> Numbered(std::size_t first, std::size_t end) {
    std::vector<std::wstring> paths;
    for (std::size_t i = first; i < end; ++i)
        paths.push_back(L"/r" + std::to_wstring(i));
    return paths;
}

// Names each row after its index, just as Numbered does, so a lost, repeated or misplaced row
// shows up as a mismatch.
void Fill(CRowChunks& rows, std::size_t first, std::size_t end) {
    for (std::size_t i = first; i < end; ++i)
        rows.PushBack(CFoundItem::NameOnly(CString((L"/r" + std::to_wstring(i)).c_str())));
}

TEST(RowChunksTest, RowsComeBackInOrderInRunsWithinAChunk) {
    // Three full chunks and a partly filled fourth.
    constexpr std::size_t kRows = 3 * CRowChunks::kChunkRows + 17;
    CRowChunks rows;
    Fill(rows, 0, kRows);
    ASSERT_EQ(rows.Size(), kRows);
    EXPECT_EQ(Paths(rows, 0, kRows), Numbered(0, kRows));
    // From inside a chunk, at most up to its end.
    EXPECT_EQ(rows.Run(CRowChunks::kChunkRows - 3, 100).size(), 3u);
    EXPECT_EQ(Paths(rows, 1000, 2100), Numbered(1000, 2100));
}

TEST(RowChunksTest, TruncateAndClearKeepWhatCameBeforeAndTakeNewRowsAfterIt) {
    constexpr std::size_t kChunk = CRowChunks::kChunkRows;
    // The cuts fall at zero, inside the first chunk, exactly on a boundary, just past it, and one
    // row short of the end.
    for (const std::size_t cut : {std::size_t{0}, std::size_t{5}, kChunk, kChunk + 1, 2 * kChunk + 9}) {
        SCOPED_TRACE(cut);
        CRowChunks rows;
        Fill(rows, 0, 2 * kChunk + 10);
        rows.Truncate(cut);
        ASSERT_EQ(rows.Size(), cut);
        // Numbering resumes at the cut, so the whole sequence is unbroken only if the first rows
        // survived and new ones follow directly. Adding a chunk's worth and 3 more crosses at
        // least one boundary after each cut.
        Fill(rows, cut, cut + kChunk + 3);
        EXPECT_EQ(Paths(rows, 0, rows.Size()), Numbered(0, cut + kChunk + 3));
    }
    CRowChunks rows;
    Fill(rows, 0, 10);
    CRowChunks other;
    rows.Swap(other);
    EXPECT_TRUE(rows.Empty());
    // The rows came in through Swap; after Clear, numbering restarts at zero, so a leftover row
    // would show.
    other.Clear();
    EXPECT_TRUE(other.Empty());
    Fill(other, 0, 3);
    EXPECT_EQ(Paths(other, 0, 3), Numbered(0, 3));
}

} // namespace
