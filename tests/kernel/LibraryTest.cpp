/*
 * Checks the answers a caller gets when it loads a library, asks for the system version or scales
 * an integer by a ratio. The tests do not depend on each other. Failures are explained through the
 * last error, so GetLastError comes directly after the call it belongs to.
 */
#include "platform/kernel/Library.h"
#include "platform/base/WinError.h"
#include "platform/kernel/LastError.h"

#include <gtest/gtest.h>

#include <climits>

TEST(LibraryTest, NoLibraryIsFoundAndCallersSeeWhy) {
    // Clears any earlier error, so the code read below must come from LoadLibraryW.
    SetLastError(0);
    EXPECT_EQ(LoadLibraryW(L"USER32.DLL"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
    EXPECT_EQ(LoadLibraryA("UxTheme.dll"), nullptr);
    EXPECT_EQ(GetProcAddress(nullptr, "SetLayeredWindowAttributes"), nullptr);
    EXPECT_FALSE(FreeLibrary(nullptr));
}

TEST(LibraryTest, VersionIsNtFiveOneAndTheSizeIsChecked) {
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof(info);
    ASSERT_TRUE(GetVersionExW(&info));
    EXPECT_EQ(info.dwPlatformId, VER_PLATFORM_WIN32_NT);
    EXPECT_EQ(info.dwMajorVersion, 5u);
    EXPECT_EQ(info.dwMinorVersion, 1u);

    // The size field tells the call how much room the caller has; 4 bytes cannot hold the
    // structure.
    info.dwOSVersionInfoSize = 4;
    EXPECT_FALSE(GetVersionExW(&info));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
}

TEST(LibraryTest, MulDivRoundsHalfAwayFromZeroAndRefusesWhatDoesNotFit) {
    struct Case {
        int number, numerator, denominator, expected;
    };
    const Case cases[] = {
        {10, 3, 4, 8},                        // 7.5 rounds up
        {-10, 3, 4, -8},                      // -7.5 rounds away from zero
        {10, -3, -4, 8},                      // two negatives
        {7, 1, 3, 2},                         // 2.33 rounds down
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX}, // the product needs 64 bits
        {INT_MAX, 2, 1, -1},                  // the result does not fit
        {INT_MIN, 1, 1, INT_MIN},
        {5, 5, 0, -1},   // no denominator
        {96, 8, 72, 11}, // points to pixels at 96 dpi (10.67)
    };
    // -1 stands for both refusals, a zero denominator and a result beyond int: INT_MAX * 2 / 1
    // gives -1.
    for (const Case& c : cases)
        EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.expected)
            << c.number << " * " << c.numerator << " / " << c.denominator;
}
