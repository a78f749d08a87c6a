// Replays the rebar band layout's fuzzing corpus through the fuzz entry with the normal build, so
// that what the fuzzer once found stays fixed without clang. Every seed loads and stores again to
// the same layout; every prefix is refused; flipped bytes load whole or are refused, never half-way
// (the entry aborts then).

#include "tests/fuzz/RebarStateFuzzEntry.h"
#include "tests/support/FuzzCorpus.h"

#include <gtest/gtest.h>

#include <vector>

using fuzzcorpus::ReadAll;

TEST(RebarBandStateCorpusTest, EverySeedLoads) {
    const auto files = fuzzcorpus::CorpusFiles("rebarstate");
    ASSERT_GE(files.size(), 4u);
    for (const auto& path : files) {
        SCOPED_TRACE(path.filename().string());
        const std::vector<BYTE> bytes = ReadAll(path);
        EXPECT_TRUE(rebarstatefuzz::LoadRebarValues(bytes.data(), bytes.size()));
    }
}

TEST(RebarBandStateCorpusTest, DamagedSeedsAreRefusedOrReadWhole) {
    for (const auto& path : fuzzcorpus::CorpusFiles("rebarstate")) {
        SCOPED_TRACE(path.filename().string());
        const std::vector<BYTE> bytes = ReadAll(path);
        for (size_t cut = 0; cut < bytes.size(); ++cut)
            EXPECT_FALSE(rebarstatefuzz::LoadRebarValues(bytes.data(), cut)) << "cut at " << cut;
        for (size_t i = 0; i < bytes.size(); ++i) {
            for (const BYTE flip : {BYTE{0x01}, BYTE{0x80}, BYTE{0xFF}}) {
                std::vector<BYTE> damaged = bytes;
                damaged[i] ^= flip;
                rebarstatefuzz::LoadRebarValues(damaged.data(), damaged.size());
            }
        }
    }
}
