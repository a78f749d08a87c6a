// Replays the fuzzing corpora of the saved user-interface state (the toolbars', the frame's and the
// workspace's values) through the fuzz entry with the normal build, so that what the fuzzer once
// found stays fixed without clang. Every seed loads both ways the entry reads: as a frame is made
// (the program's start) and by the reader of its value alone (the fuzzer's), and so does every value
// of a fresh save put back as it was saved; seeds cut short and with flipped bytes leave the frame with
// all its bars (the entry aborts otherwise), and the sanitizer builds see every step.

#include "tests/fuzz/SavedStateFuzzEntry.h"
#include "tests/support/FuzzCorpus.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

using savedstatefuzz::Loader;

struct Corpus {
    Loader loader;
    const char* name;
};

std::ostream& operator<<(std::ostream& os, const Corpus& corpus) {
    return os << corpus.name;
}

class SavedStateCorpusTest : public ::testing::TestWithParam<Corpus> {
protected:
    void Load(const std::vector<BYTE>& input) {
        m_harness.LoadAtStart(GetParam().loader, input.data(), input.size());
        m_harness.Read(GetParam().loader, input.data(), input.size());
    }

    savedstatefuzz::CSavedStateHarness m_harness;
};

TEST_P(SavedStateCorpusTest, EverySeedAndEverySavedValueLoads) {
    const auto files = fuzzcorpus::CorpusFiles(GetParam().name);
    ASSERT_GE(files.size(), 3u);
    for (const auto& path : files) {
        SCOPED_TRACE(path.filename().string());
        Load(fuzzcorpus::ReadAll(path));
    }
    const size_t nValues = m_harness.ValuesOf(GetParam().loader).size();
    ASSERT_GT(nValues, 0u);
    for (size_t i = 0; i < nValues; ++i)
        Load(m_harness.SavedInput(GetParam().loader, i));
}

TEST_P(SavedStateCorpusTest, DamagedSeedsStillMakeTheFrame) {
    for (const auto& path : fuzzcorpus::CorpusFiles(GetParam().name)) {
        SCOPED_TRACE(path.filename().string());
        const std::vector<BYTE> bytes = fuzzcorpus::ReadAll(path);
        if (bytes.size() < 2)
            continue;
        for (const size_t cut : {bytes.size() / 2, bytes.size() - 1})
            Load(std::vector<BYTE>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut)));
        for (const size_t at : {size_t{1}, bytes.size() / 3, bytes.size() * 2 / 3}) {
            std::vector<BYTE> damaged = bytes;
            damaged[at] ^= 0xFF;
            Load(damaged);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Loaders, SavedStateCorpusTest,
                         ::testing::Values(Corpus{Loader::kToolBar, "toolbarstate"},
                                           Corpus{Loader::kFrame, "framestate"},
                                           Corpus{Loader::kWorkspace, "workspacestate"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
