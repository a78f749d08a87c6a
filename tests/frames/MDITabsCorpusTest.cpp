// Replays the MDI client area's saved arrangement's fuzzing corpus through the fuzz entry with the
// normal build: every seed loads and stores again to the same bytes, every prefix is refused, and
// flipped bytes load or are refused, never half-way (the entry aborts then).

#include "tests/fuzz/MDITabsFuzzEntry.h"
#include "tests/support/FuzzCorpus.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(MDITabsCorpusTest, EverySeedLoadsAndEveryCutIsRefused) {
    const auto files = fuzzcorpus::CorpusFiles("mditabs");
    ASSERT_GE(files.size(), 3u);
    for (const auto& path : files) {
        SCOPED_TRACE(path.filename().string());
        const std::vector<BYTE> bytes = fuzzcorpus::ReadAll(path);
        EXPECT_TRUE(mditabsfuzz::LoadArrangementValue(bytes.data(), bytes.size()));
        for (size_t cut = 0; cut < bytes.size(); ++cut)
            EXPECT_FALSE(mditabsfuzz::LoadArrangementValue(bytes.data(), cut)) << "cut at " << cut;
        for (size_t i = 0; i < bytes.size(); ++i) {
            std::vector<BYTE> damaged = bytes;
            damaged[i] ^= 0xFF;
            mditabsfuzz::LoadArrangementValue(damaged.data(), damaged.size());
        }
    }
}

} // namespace
