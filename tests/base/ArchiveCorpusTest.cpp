// Replays the archive fuzzing corpus through the fuzz entry with the normal build, so that what the
// fuzzer once found stays fixed without clang. Damaged variants of each seed (every prefix, every
// byte flipped) must be refused with CArchiveException only.

#include "tests/fuzz/ArchiveFuzzEntry.h"
#include "tests/support/FuzzCorpus.h"

#include <gtest/gtest.h>

#include <vector>

using fuzzcorpus::ReadAll;

TEST(ArchiveCorpusTest, SeedsLoadCompletely) {
    const auto files = fuzzcorpus::CorpusFiles("archive");
    ASSERT_GE(files.size(), 4u);
    for (const auto& path : files) {
        SCOPED_TRACE(path.filename().string());
        const std::vector<BYTE> bytes = ReadAll(path);
        ASSERT_FALSE(bytes.empty());
        EXPECT_TRUE(archivefuzz::LoadArchive(bytes.data(), bytes.size()));
    }
}

TEST(ArchiveCorpusTest, DamagedSeedsAreRefusedCleanly) {
    for (const auto& path : fuzzcorpus::CorpusFiles("archive")) {
        SCOPED_TRACE(path.filename().string());
        const std::vector<BYTE> bytes = ReadAll(path);
        for (size_t cut = 0; cut < bytes.size(); ++cut)
            EXPECT_NO_THROW(archivefuzz::LoadArchive(bytes.data(), cut)) << "cut at " << cut;
        for (size_t i = 0; i < bytes.size(); ++i) {
            for (const BYTE flip : {BYTE{0x01}, BYTE{0x80}, BYTE{0xFF}}) {
                std::vector<BYTE> damaged = bytes;
                damaged[i] ^= flip;
                EXPECT_NO_THROW(archivefuzz::LoadArchive(damaged.data(), damaged.size())) << "byte " << i;
            }
        }
    }
}
