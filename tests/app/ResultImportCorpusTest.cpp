// The result file reader's fuzzing seeds, replayed with the normal build, so that what the fuzzer
// once found stays fixed without clang: each reads to its verdict.

#include "tests/fuzz/ResultImportFuzzEntry.h"
#include "tests/support/FuzzCorpus.h"

#include <gtest/gtest.h>

#include <map>

namespace {

TEST(ResultImportCorpusTest, EverySeedReadsToAVerdictAndTheWholeOnesRead) {
    const std::map<std::string, bool> wholeSeeds = {{"export.xml", true},
                                                    {"utf16.xml", true},
                                                    {"crlf.xml", true},
                                                    {"cut.xml", false},
                                                    {"latin.xml", false}};
    int seeds = 0;
    for (const auto& path : fuzzcorpus::CorpusFiles("resultimport")) {
        SCOPED_TRACE(path.string());
        const std::vector<BYTE> bytes = fuzzcorpus::ReadAll(path);
        const bool bRead = resultimportfuzz::ReadResultFile(bytes.data(), bytes.size());
        if (const auto known = wholeSeeds.find(path.filename().string()); known != wholeSeeds.end()) {
            EXPECT_EQ(bRead, known->second);
        }
        ++seeds;
    }
    EXPECT_GE(seeds, static_cast<int>(wholeSeeds.size()));
}

} // namespace
