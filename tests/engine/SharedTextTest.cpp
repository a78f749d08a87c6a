// Texts kept in blocks shared by the texts their thread made: each reads as made wherever it is
// copied or dropped, and a block's memory goes back once its texts and its thread are gone.
#include "engine/SharedText.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <sys/mman.h>
#include <thread>
#include <vector>

namespace {

// Whether the page holding the address is mapped in the process.
bool IsMapped(const void* address) {
    const auto page = reinterpret_cast<std::uintptr_t>(address) & ~std::uintptr_t{4095};
    return msync(reinterpret_cast<void*>(page), 1, MS_ASYNC) == 0 || errno != ENOMEM;
}

std::wstring TextOf(std::size_t length, wchar_t first) {
    std::wstring text(length, L'\0');
    for (std::size_t i = 0; i < length; ++i)
        text[i] = static_cast<wchar_t>(first + i % 26);
    return text;
}

// Texts of every size a block meets: none, short ones by the thousand (more than one block
// holds), one too large to share a block, and one as large as a whole block.
std::vector<std::wstring> Texts() {
    std::vector<std::wstring> texts = {L"", L"a", TextOf(300'000, L'A'), TextOf(1 << 19, L'a')};
    for (std::size_t i = 0; i < 20'000; ++i)
        texts.push_back(TextOf(1 + i % 90, static_cast<wchar_t>(L'a' + i % 7)));
    return texts;
}

} // namespace

TEST(SharedTextTest, TextsMadeByManyThreadsReadAsMadeAfterTheirThreadsEnd) {
    const std::vector<std::wstring> expected = Texts();
    constexpr int kThreads = 4;
    std::vector<std::vector<CSharedText>> made(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (const std::wstring& text : expected)
                made[t].emplace_back(text);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(made[t].size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            ASSERT_EQ(made[t][i].View(), expected[i]) << "thread " << t << ", text " << i;
    }
}

TEST(SharedTextTest, PiecesJoinIntoOneText) {
    const CSharedText joined({L"/data/", L"", L"music", L"/", L"a.mp3"});
    EXPECT_EQ(joined.View(), L"/data/music/a.mp3");
    EXPECT_TRUE(CSharedText({L"", L""}).View().empty());
}

TEST(SharedTextTest, CopiesAndMovesKeepTheTextAfterTheOriginalGoes) {
    auto original = std::make_unique<CSharedText>(L"/data/a.mp3");
    CSharedText copy(*original);
    CSharedText assigned(L"other");
    assigned = *original;
    original.reset();
    EXPECT_EQ(copy.View(), L"/data/a.mp3");
    EXPECT_EQ(assigned.View(), L"/data/a.mp3");
    CSharedText moved(std::move(copy));
    EXPECT_EQ(moved.View(), L"/data/a.mp3");
    const CSharedText& same = assigned;
    assigned = same;
    EXPECT_EQ(assigned.View(), L"/data/a.mp3");
    assigned = CSharedText(L"new");
    EXPECT_EQ(assigned.View(), L"new");
}

// Whether a block went is read straight after its texts go: an allocation in between may map
// fresh memory where the block was. The address sanitizer's allocator maps large allocations
// straight from the system, and the expected texts, made again after the clearing, could take the
// first block's place: the test failed under that sanitizer alone.
TEST(SharedTextTest, BlocksGoBackOnceTheirTextsAndThreadAreGone) {
    const std::vector<std::wstring> made = Texts();
    std::vector<CSharedText> texts;
    std::thread([&] {
        for (const std::wstring& text : made)
            texts.emplace_back(text);
    }).join();
    std::vector<const wchar_t*> starts;
    for (const CSharedText& text : texts) {
        if (!text.View().empty())
            starts.push_back(text.View().data());
    }
    ASSERT_TRUE(IsMapped(starts.front()));
    ASSERT_TRUE(IsMapped(starts.back()));
    // A copy made on another thread holds its block after the rest have gone.
    CSharedText kept;
    std::thread([&] { kept = texts.back(); }).join();
    texts.clear();
    const bool firstStayed = IsMapped(starts.front());
    EXPECT_FALSE(firstStayed) << "the block of the first text stayed";
    EXPECT_EQ(kept.View(), made.back());
    EXPECT_TRUE(IsMapped(starts.back()));
    kept = CSharedText();
    EXPECT_FALSE(IsMapped(starts.back())) << "the block of the last text stayed";
}
