// Typing to find an item: how characters, pauses and repeats turn into searches, and the two
// controls that search by it, driven by typed keys.

#include "platform/controls/TypeAhead.h"
#include "platform/kernel/Clock.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::controls::TypeAhead;
using platform::kernel::Clock;

class TypeAheadTest : public ::testing::Test {
protected:
    void SetUp() override { Clock::SetManual(1'000'000); }
    void TearDown() override { Clock::SetAutomatic(); }
};

TEST_F(TypeAheadTest, CharactersBuildOnePrefixUntilAPause) {
    struct Case {
        ULONGLONG waitMs; // before the character
        wchar_t ch;
        const wchar_t* prefix; // nullptr: no search
        bool fromCurrent;
    };
    const Case cases[] = {
        {0, L'b', L"b", false},     // a new search moves on from the current item
        {300, L'r', L"br", true},   // a growing prefix may stay where it is
        {300, L'i', L"bri", true},  //
        {1001, L'b', L"b", false},  // a pause starts again
        {100, L'B', L"b", false},   // one letter again, in either case, steps on
        {100, L'b', L"b", false},   //
        {100, L'a', L"bBba", true}, // another letter makes it a prefix again
        {100, L' ', L"bBba ", true},
        {100, L'\b', nullptr, false}, // control characters end the search
        {100, L' ', nullptr, false},  // a space cannot begin one
        {100, L'\x0436', L"\x0436", false},
        {100, L'\x0443', L"\x0436\x0443", true},
    };
    TypeAhead typeAhead;
    for (const Case& c : cases) {
        Clock::Advance(c.waitMs);
        const auto search = typeAhead.Type(c.ch);
        SCOPED_TRACE(static_cast<int>(c.ch));
        ASSERT_EQ(search.has_value(), c.prefix != nullptr);
        if (search) {
            EXPECT_EQ(std::wstring(search->prefix), c.prefix);
            EXPECT_EQ(search->fromCurrent, c.fromCurrent);
        }
    }
}

TEST_F(TypeAheadTest, PrefixesMatchWithoutRegardToCase) {
    EXPECT_TRUE(TypeAhead::StartsWith(L"Bridge", L"bRI"));
    EXPECT_TRUE(TypeAhead::StartsWith(L"\x0416\x0443\x043A", L"\x0436"));
    EXPECT_TRUE(TypeAhead::StartsWith(L"\x00DC"
                                      L"ber",
                                      L"\x00FC"));
    EXPECT_FALSE(TypeAhead::StartsWith(L"br", L"bri"));
    EXPECT_FALSE(TypeAhead::StartsWith(L"beta", L"bri"));
}

} // namespace
