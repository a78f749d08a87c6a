/*
 * Checks the controllable clock behind the Windows time functions, and the helpers that split and
 * join paths. The clock's state is shared by the whole process: a test freezes it with SetManual,
 * moves it with Advance, and compares what the tick, counter and date functions report. Tests that
 * freeze it use the ManualClock fixture, which returns it to automatic time afterwards, and the
 * plain ClockTest cases depend on that. The path tests need no setup and compare results with
 * literal paths in both the slash and the double-backslash style.
 */
#include "platform/base/FileTime.h"
#include "platform/base/OleDateTime.h"
#include "platform/base/Time.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/Path.h"
#include "tests/support/Printers.h"

#include <gtest/gtest.h>

#include <ctime>
#include <vector>

using platform::kernel::Clock;

namespace {

class ManualClock : public testing::Test {
protected:
    // Runs even when an assertion ends the test early, so a frozen clock cannot leak into the next
    // test.
    ~ManualClock() override { Clock::SetAutomatic(); }
};

} // namespace

TEST(ClockTest, AutomaticTimeMovesForward) {
    const ULONGLONG before = GetTickCount64();
    LARGE_INTEGER c1{}, c2{}, frequency{};
    QueryPerformanceCounter(&c1);
    QueryPerformanceCounter(&c2);
    QueryPerformanceFrequency(&frequency);
    // Equality is allowed, as two readings in a row may fall on the same count.
    EXPECT_LE(c1.QuadPart, c2.QuadPart);
    EXPECT_GT(frequency.QuadPart, 1000);
    EXPECT_GE(GetTickCount64(), before);
}

TEST_F(ManualClock, StandsStillUntilAdvanced) {
    Clock::SetManual(5000);
    EXPECT_EQ(GetTickCount64(), 5000u);
    EXPECT_EQ(GetTickCount(), 5000u);
    Clock::Advance(250);
    EXPECT_EQ(GetTickCount64(), 5250u);
    LARGE_INTEGER counter{}, frequency{};
    QueryPerformanceCounter(&counter);
    QueryPerformanceFrequency(&frequency);
    // Dividing the frequency by 1000 gives counts per millisecond. At 10,000,000 counts a second
    // that is 10,000, and a counter of 52,500,000 yields 5250.
    EXPECT_EQ(counter.QuadPart / (frequency.QuadPart / 1000), 5250);
}

TEST_F(ManualClock, TickCountWrapsAfter32Bits) {
    // Sixteen milliseconds before the 32-bit count wraps. Adding 0x20 gives 0x100000010, of which
    // GetTickCount keeps the low 32 bits, 0x10, while GetTickCount64 keeps it all.
    Clock::SetManual(0xFFFF'FFF0ULL);
    const DWORD before = GetTickCount();
    Clock::Advance(0x20);
    EXPECT_EQ(GetTickCount(), 0x10u);
    EXPECT_EQ(GetTickCount() - before, 0x20u); // differences still work across the wrap
    EXPECT_EQ(GetTickCount64(), 0x1'0000'0010ULL);
}

TEST_F(ManualClock, ListenersHearAdvancesUntilUnsubscribed) {
    Clock::SetManual(100);
    std::vector<ULONGLONG> heard;
    // The listener gets the time after the move, hence 110 and 115. The last advance comes after
    // unsubscribing and must leave no entry.
    const auto id = Clock::Subscribe([&](ULONGLONG now) { heard.push_back(now); });
    Clock::Advance(10);
    Clock::Advance(5);
    Clock::Unsubscribe(id);
    Clock::Advance(1);
    EXPECT_EQ(heard, (std::vector<ULONGLONG>{110, 115}));
}

TEST_F(ManualClock, AListenerMayUnsubscribeItself) {
    Clock::SetManual(0);
    int calls = 0;
    // Declared before subscribing because the listener captures it by reference. It runs only on a
    // later Advance, when the real id has been stored. Removal thus happens while the clock is
    // notifying, which the clock has to tolerate.
    Clock::SubscriptionId id = 0;
    id = Clock::Subscribe([&](ULONGLONG) {
        ++calls;
        Clock::Unsubscribe(id);
    });
    Clock::Advance(1);
    Clock::Advance(1);
    EXPECT_EQ(calls, 1);
}

TEST(ClockTest, AdvanceIsIgnoredWhileAutomatic) {
    int calls = 0;
    const auto id = Clock::Subscribe([&](ULONGLONG) { ++calls; });
    Clock::Advance(1000);
    Clock::Unsubscribe(id);
    EXPECT_EQ(calls, 0);
}

// Every reading of the date and time of day, as seconds after `start` (a Unix time).
struct TimeOfDayReader {
    const char* name;
    // A plain function pointer suffices because the lambdas in the table capture nothing.
    double (*secondsAfter)(std::time_t start);
};

double SecondsBetween(const FILETIME& from, const FILETIME& to) {
    // FILETIME counts 100-nanosecond ticks, 1e7 to the second. Converting before subtracting keeps
    // the result signed when `to` is the earlier one. Doubles near 1.3e17 are 16 ticks apart, an
    // error of about 1.6 microseconds, far below the tolerance used later.
    return (static_cast<double>(platform::FileTimeTicks(to)) -
            static_cast<double>(platform::FileTimeTicks(from))) /
           1e7;
}

const TimeOfDayReader kTimeOfDayReaders[] = {
    {"GetSystemTimeAsFileTime",
     [](std::time_t start) {
         FILETIME now{};
         GetSystemTimeAsFileTime(&now);
         return SecondsBetween(platform::FileTimeFromUnix(start, 0), now);
     }},
    {"GetSystemTime",
     [](std::time_t start) {
         SYSTEMTIME utc{};
         GetSystemTime(&utc);
         FILETIME now{};
         SystemTimeToFileTime(&utc, &now);
         return SecondsBetween(platform::FileTimeFromUnix(start, 0), now);
     }},
    {"GetLocalTime",
     [](std::time_t start) {
         SYSTEMTIME local{};
         GetLocalTime(&local);
         FILETIME localNow{};
         FILETIME now{};
         SystemTimeToFileTime(&local, &localNow);
         // The start is in UTC, so the local reading has to be converted back before the two can
         // be compared.
         LocalFileTimeToFileTime(&localNow, &now);
         return SecondsBetween(platform::FileTimeFromUnix(start, 0), now);
     }},
    {"CTime::GetCurrentTime",
     [](std::time_t start) { return static_cast<double>(CTime::GetCurrentTime().GetTime() - start); }},
    {"COleDateTime::GetCurrentTime",
     [](std::time_t start) {
         return (COleDateTime::GetCurrentTime() - COleDateTime(start)).GetTotalSeconds();
     }},
};

TEST_F(ManualClock, TheTimeOfDayStandsWhileTheClockStandsAndMovesAsItIsAdvanced) {
    const std::time_t start = std::time(nullptr);
    double heard = -1;
    const auto id = Clock::Subscribe(
        [&](ULONGLONG) { heard = static_cast<double>(CTime::GetCurrentTime().GetTime() - start); });
    for (const TimeOfDayReader& reader : kTimeOfDayReaders) {
        SCOPED_TRACE(reader.name);
        // Freezing again for each reader also has to bring the date back to the present. Were the
        // 90 seconds advanced for the previous reader still in effect, the upper bound below would
        // fail.
        Clock::SetManual(1000);
        const double held = static_cast<double>(std::time(nullptr) - start);
        const double first = reader.secondsAfter(start);
        // The second of slack on either side covers readers and std::time dropping fractions of a
        // second.
        EXPECT_GE(first, -1.0) << "held at the present time";
        EXPECT_LE(first, held + 1.0) << "held at the present time";
        EXPECT_EQ(reader.secondsAfter(start), first) << "it stands while the clock stands";
        Clock::Advance(60'000);
        Clock::Advance(30'000);
        // The two advances add up to 60 + 30 = 90 seconds. Two milliseconds of tolerance leave
        // room for rounding in the readers' formats.
        EXPECT_NEAR(reader.secondsAfter(start) - first, 90.0, 0.002);
        // The listener last ran during the second advance. Had it been called before the date
        // moved, it would have heard a time 30 seconds behind.
        EXPECT_EQ(heard, static_cast<double>(CTime::GetCurrentTime().GetTime() - start))
            << "a listener reads the time of day the clock has moved to";
    }
    Clock::Unsubscribe(id);

    // The clock is still 90 seconds ahead here, so the bounds below show that this offset is
    // dropped.
    Clock::SetAutomatic();
    for (const TimeOfDayReader& reader : kTimeOfDayReaders) {
        SCOPED_TRACE(reader.name);
        const double before = static_cast<double>(std::time(nullptr) - start);
        const double now = reader.secondsAfter(start);
        EXPECT_GE(now, before - 1.0) << "the system's time again";
        EXPECT_LE(now, static_cast<double>(std::time(nullptr) - start) + 1.0) << "the system's time again";
    }
}

namespace path = platform::path;

TEST(PathTest, SeparatorFollowsTheRoot) {
    EXPECT_EQ(path::SeparatorOf(L"/home/a"), L'/');
    EXPECT_EQ(path::SeparatorOf(L"\\\\host\\share"), L'\\');
    // Only two leading backslashes make a network path. A single one is an ordinary character, and
    // the separator stays a slash.
    EXPECT_EQ(path::SeparatorOf(L"\\single"), L'/');
    EXPECT_TRUE(path::IsUnc(L"\\\\host"));
    EXPECT_FALSE(path::IsUnc(L"/\\\\host"));
    EXPECT_TRUE(path::EndsWithSeparator(L"/home/"));
    // A backslash does not end a folder in a slash path, nor does a slash in a network path, as
    // the last case shows.
    EXPECT_FALSE(path::EndsWithSeparator(L"/home/a\\"));
    EXPECT_TRUE(path::EndsWithSeparator(L"\\\\host\\share\\"));
    EXPECT_FALSE(path::EndsWithSeparator(L"\\\\host\\share/"));
}

TEST(PathTest, JoinAddsOneSeparator) {
    EXPECT_EQ(path::Join(L"/home/a", L"b.mp3"), CString(L"/home/a/b.mp3"));
    EXPECT_EQ(path::Join(L"/", L"tmp"), CString(L"/tmp"));
    EXPECT_EQ(path::Join(L"\\\\host\\share", L"dir"), CString(L"\\\\host\\share\\dir"));
    // The folder already ends in its separator, so none is added, and the slash inside the name is
    // left as it is.
    EXPECT_EQ(path::Join(L"\\\\host\\share\\", L"a/b"), CString(L"\\\\host\\share\\a/b"));
    // An empty folder adds no separator, which would turn a relative name into a path from the
    // root.
    EXPECT_EQ(path::Join(L"", L"name"), CString(L"name"));
}

TEST(PathTest, SplitLastKeepsTheSeparatorWithTheFolder) {
    // The folder part includes its trailing separator, so "/b" gives "/" and "b", and a path
    // ending in a separator has an empty name. The other kind of slash never splits: "a/b" stays
    // whole in a network path.
    struct Case {
        const wchar_t* path;
        const wchar_t* folder;
        const wchar_t* name;
    };
    const Case cases[] = {
        {L"/home/a/b.mp3", L"/home/a/", L"b.mp3"},
        {L"/b", L"/", L"b"},
        {L"/home/a/", L"/home/a/", L""},
        {L"name", L"", L"name"},
        {L"/home/back\\slash", L"/home/", L"back\\slash"},
        {L"\\\\host\\share\\dir", L"\\\\host\\share\\", L"dir"},
        {L"\\\\host\\share\\a/b", L"\\\\host\\share\\", L"a/b"},
    };
    for (const Case& c : cases) {
        const auto split = path::SplitLast(c.path);
        EXPECT_EQ(split.folder, CString(c.folder)) << testing::PrintToString(CString(c.path));
        EXPECT_EQ(split.name, CString(c.name)) << testing::PrintToString(CString(c.path));
        // Because the separator stays with the folder, joining the two parts must restore the path
        // exactly, even when one of them is empty.
        EXPECT_EQ(path::Join(split.folder.View(), split.name.View()), CString(c.path));
    }
}
