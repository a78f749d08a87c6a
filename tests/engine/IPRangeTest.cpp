/*
 * Turns ranges of IPv4 addresses, held as plain numbers, into a stream of single addresses and
 * checks what comes out. A test builds an engine::IPAddressSource from additional and excluded
 * ranges, then pulls addresses with Next until it gives an empty optional or enough have come. The
 * order is part of the contract: the last range comes first, and within a range the walk goes from
 * the high end down. Ranges that are marked deleted or have their ends reversed neither add nor
 * exclude an address.
 */
#include "engine/IPRange.h"

#include "tests/support/Printers.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr DWORD Address(DWORD a, DWORD b, DWORD c, DWORD d) {
    return (a << 24) | (b << 16) | (c << 8) | d;
}

// The limit is tested before Next is called, so no address is taken and then lost: the source can
// go on right after the last one returned.
std::vector<DWORD> Drain(engine::IPAddressSource& source, std::size_t limit = 1000) {
    std::vector<DWORD> out;
    while (out.size() < limit) {
        const auto next = source.Next();
        if (!next)
            break;
        out.push_back(*next);
    }
    return out;
}

const CIPRange kDeleted(CIPRange::kDeleted, CIPRange::kDeleted);

TEST(IPRangeTest, NamesTheComputerAtAnAddress) {
    EXPECT_EQ(engine::ComputerNameOf(Address(127, 0, 0, 1)), CString(L"\\\\127.0.0.1"));
    EXPECT_EQ(engine::ComputerNameOf(Address(255, 254, 10, 0)), CString(L"\\\\255.254.10.0"));
}

TEST(IPRangeTest, ComparesBothEnds) {
    EXPECT_EQ(CIPRange(1, 2), CIPRange(1, 2));
    EXPECT_FALSE(CIPRange(1, 2) == CIPRange(1, 3));
    EXPECT_TRUE(kDeleted.IsDeleted());
    // The marker in one end is not enough; a range counts as deleted only with it in both.
    EXPECT_FALSE(CIPRange(CIPRange::kDeleted, 5).IsDeleted());
}

TEST(IPRangeTest, HandsOutAddressesLastRangeFirstHighestFirst) {
    const DWORD base = Address(127, 0, 0, 0);
    struct Case {
        const char* what;
        std::vector<CIPRange> additional;
        std::vector<CIPRange> excluded;
        std::vector<DWORD> expected;
    } cases[] = {
        {"middle excluded", {{base + 1, base + 3}}, {{base + 2, base + 2}}, {base + 3, base + 1}},
        {"single address", {{base + 9, base + 9}}, {}, {base + 9}},
        {"two ranges",
         {{base + 1, base + 2}, {base + 10, base + 11}},
         {},
         {base + 11, base + 10, base + 2, base + 1}},
        {"deleted and reversed skipped",
         {{base + 1, base + 1}, kDeleted, {base + 5, base + 4}},
         {},
         {base + 1}},
        {"deleted exclusion excludes nothing", {{base + 1, base + 2}}, {kDeleted}, {base + 2, base + 1}},
        {"reversed exclusion excludes nothing",
         {{base + 1, base + 2}},
         {{base + 2, base + 1}},
         {base + 2, base + 1}},
        {"overlapping exclusions",
         {{base + 1, base + 10}},
         {{base + 3, base + 6}, {base + 5, base + 9}},
         {base + 10, base + 2, base + 1}},
        {"all excluded", {{base + 1, base + 5}}, {{base, base + 200}}, {}},
        {"range starting at zero", {{0, 2}}, {{1, 1}}, {2, 0}},
        {"no ranges", {}, {}, {}},
    };
    // In the overlapping case the walk gives 10, meets 9 inside 5 to 9, drops to 4, which 3 to 6
    // covers, and so goes on at 2.
    for (const Case& c : cases) {
        engine::IPAddressSource source(c.additional, c.excluded);
        EXPECT_EQ(Drain(source), c.expected) << c.what;
        // A source that has run out must stay so when asked again.
        EXPECT_FALSE(source.Next().has_value()) << c.what;
    }
}

TEST(IPRangeTest, RangeEndingAtTheTopOfTheSpaceIsNotTakenForDeleted) {
    engine::IPAddressSource source({{0xFFFFFFFE, 0xFFFFFFFF}}, {});
    EXPECT_EQ(Drain(source), (std::vector<DWORD>{0xFFFFFFFF, 0xFFFFFFFE}));
}

// The whole address space is four billion addresses; taking a few costs no memory and no time,
// and an excluded block of millions is stepped over at once.
TEST(IPRangeTest, HugeRangesAreIteratedLazily) {
    // The top 15 addresses, down to 0xFFFFFFF1, are free and fill indexes 0 to 14. The excluded
    // block then ends at 0x100, so index 15 is 0xFF and index 19 is 0xFB.
    engine::IPAddressSource source({{0, 0xFFFFFFFF}}, {{0x00000100, 0xFFFFFFF0}});
    const std::vector<DWORD> first = Drain(source, 20);
    ASSERT_EQ(first.size(), 20u);
    EXPECT_EQ(first[0], 0xFFFFFFFFu);
    EXPECT_EQ(first[14], 0xFFFFFFF1u);
    EXPECT_EQ(first[15], 0x000000FFu);
    EXPECT_EQ(first[19], 0x000000FBu);

    engine::IPAddressSource whole({{0, 0xFFFFFFFF}}, {});
    for (int i = 0; i < 100000; ++i)
        ASSERT_EQ(whole.Next(), std::optional<DWORD>(0xFFFFFFFFu - static_cast<DWORD>(i)));
}

} // namespace
