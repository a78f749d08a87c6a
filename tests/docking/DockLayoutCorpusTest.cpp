// Replays the saved docking layout's fuzzing corpus through the fuzz entry with the normal build, so
// that what the fuzzer once found stays fixed without clang. Every seed loads and stores again to the
// same bytes; every prefix is refused; flipped bytes load or are refused, never half-way (the entry
// aborts then).

#include "tests/fuzz/DockLayoutFuzzEntry.h"
#include "tests/support/FuzzCorpus.h"

#include <gtest/gtest.h>

#include <vector>

using fuzzcorpus::ReadAll;

TEST(DockLayoutCorpusTest, EverySeedLoads) {
    const auto files = fuzzcorpus::CorpusFiles("docklayout");
    ASSERT_GE(files.size(), 4u);
    for (const auto& path : files) {
        SCOPED_TRACE(path.filename().string());
        const std::vector<BYTE> bytes = ReadAll(path);
        EXPECT_TRUE(docklayoutfuzz::LoadLayoutValue(bytes.data(), bytes.size()));
    }
}

TEST(DockLayoutCorpusTest, DamagedSeedsAreRefusedOrReadWhole) {
    for (const auto& path : fuzzcorpus::CorpusFiles("docklayout")) {
        SCOPED_TRACE(path.filename().string());
        const std::vector<BYTE> bytes = ReadAll(path);
        for (size_t cut = 0; cut < bytes.size(); ++cut)
            EXPECT_FALSE(docklayoutfuzz::LoadLayoutValue(bytes.data(), cut)) << "cut at " << cut;
        for (size_t i = 0; i < bytes.size(); ++i) {
            for (const BYTE flip : {BYTE{0x01}, BYTE{0x80}, BYTE{0xFF}}) {
                std::vector<BYTE> damaged = bytes;
                damaged[i] ^= flip;
                docklayoutfuzz::LoadLayoutValue(damaged.data(), damaged.size());
            }
        }
    }
}
