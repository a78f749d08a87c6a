// Replays the registry fuzzing corpus through the fuzz entry with the normal build, so that what the
// fuzzer once found stays fixed without clang. Every seed loads; damaged variants (every prefix,
// every byte flipped) load or are refused, never changing a target halfway (the entry aborts then).

#include "tests/fuzz/RegistryFuzzEntry.h"
#include "tests/support/FuzzCorpus.h"

#include <gtest/gtest.h>

#include <vector>

using fuzzcorpus::ReadAll;

TEST(RegistryCorpusTest, EverySeedLoadsWithItsReader) {
    const auto files = fuzzcorpus::CorpusFiles("registry");
    ASSERT_GE(files.size(), static_cast<size_t>(registryfuzz::rdCount));
    for (const auto& path : files) {
        SCOPED_TRACE(path.filename().string());
        const std::vector<BYTE> bytes = ReadAll(path);
        EXPECT_TRUE(registryfuzz::LoadValue(bytes.data(), bytes.size()));
    }
}

TEST(RegistryCorpusTest, DamagedSeedsNeverChangeATargetHalfway) {
    for (const auto& path : fuzzcorpus::CorpusFiles("registry")) {
        SCOPED_TRACE(path.filename().string());
        const std::vector<BYTE> bytes = ReadAll(path);
        for (size_t cut = 1; cut < bytes.size(); ++cut)
            EXPECT_FALSE(registryfuzz::LoadValue(bytes.data(), cut)) << "cut at " << cut;
        for (size_t i = 1; i < bytes.size(); ++i) {
            for (const BYTE flip : {BYTE{0x01}, BYTE{0x80}, BYTE{0xFF}}) {
                std::vector<BYTE> damaged = bytes;
                damaged[i] ^= flip;
                registryfuzz::LoadValue(damaged.data(), damaged.size());
            }
        }
    }
}
