/*
 * Checks the global memory calls through the life of a block: allocate, lock, resize, unlock and
 * free. A moveable block has a handle apart from its address and counts its locks, while a fixed
 * block's handle is its address. Whether a block may grow depends on its kind, its lock and the
 * flags passed.
 */
#include "platform/kernel/GlobalMemory.h"
#include "platform/kernel/LastError.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(GlobalMemoryTest, MoveableBlocksCountLocksAndFixedOnesAreTheirAddress) {
    const HGLOBAL moveable = GlobalAlloc(GHND, 16);
    ASSERT_NE(moveable, nullptr);
    EXPECT_EQ(GlobalSize(moveable), 16u);
    auto* bytes = static_cast<BYTE*>(GlobalLock(moveable));
    ASSERT_NE(bytes, nullptr);
    EXPECT_NE(static_cast<void*>(bytes), moveable);
    EXPECT_EQ(bytes[15], 0); // GHND zeroes
    EXPECT_EQ(GlobalHandle(bytes), moveable);
    // The second lock raises the count to 2. The first unlock leaves 1 and returns true, the next
    // reaches 0 and returns false with ERROR_SUCCESS, and a third is the real error. A false
    // result alone therefore does not mean failure.
    EXPECT_EQ(GlobalLock(moveable), bytes);
    EXPECT_TRUE(GlobalUnlock(moveable));
    EXPECT_FALSE(GlobalUnlock(moveable));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_FALSE(GlobalUnlock(moveable));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_LOCKED));

    const HGLOBAL fixed = GlobalAlloc(GPTR, 4);
    EXPECT_EQ(GlobalLock(fixed), fixed);
    EXPECT_EQ(GlobalHandle(fixed), fixed);

    EXPECT_EQ(GlobalFree(moveable), nullptr);
    EXPECT_EQ(GlobalFree(fixed), nullptr);
    for (HGLOBAL freed : {moveable, fixed}) {
        // GlobalFree returns null on success and the handle itself on failure.
        EXPECT_EQ(GlobalFree(freed), freed);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
        EXPECT_EQ(GlobalLock(freed), nullptr);
        EXPECT_EQ(GlobalSize(freed), 0u);
    }
}

TEST(GlobalMemoryTest, ReAllocKeepsTheContentsAndMovesOnlyWhenAllowed) {
    const struct {
        UINT allocFlags;
        bool lockFirst;
        UINT reallocFlags;
        bool grows;
    } cases[] = {
        {GMEM_MOVEABLE, false, 0, true},
        {GMEM_MOVEABLE, true, GMEM_MOVEABLE, false}, // a locked block stays where it is
        {GMEM_FIXED, false, 0, false},
        {GMEM_FIXED, false, GMEM_MOVEABLE, true},
    };
    for (const auto& c : cases) {
        HGLOBAL h = GlobalAlloc(c.allocFlags, 4);
        std::memcpy(GlobalLock(h), "abcd", 4);
        if (!c.lockFirst) {
            GlobalUnlock(h);
        }
        const HGLOBAL grown = GlobalReAlloc(h, 4096, c.reallocFlags | GMEM_ZEROINIT);
        EXPECT_EQ(grown != nullptr, c.grows) << c.allocFlags << " " << c.reallocFlags;
        if (grown != nullptr) {
            h = grown;
            const auto* bytes = static_cast<const BYTE*>(GlobalLock(h));
            EXPECT_EQ(std::memcmp(bytes, "abcd", 4), 0);
            // GMEM_ZEROINIT clears only the added bytes; the first four keep "abcd".
            EXPECT_EQ(bytes[4095], 0);
            EXPECT_EQ(GlobalSize(h), 4096u);
        }
        // If growing was refused, h is still the old block. Shrinking needs no move, so it works
        // without flags, even while locked.
        const HGLOBAL shrunk = GlobalReAlloc(h, 2, 0);
        EXPECT_EQ(shrunk, h);
        EXPECT_EQ(GlobalSize(h), 2u);
        EXPECT_EQ(std::memcmp(GlobalLock(h), "ab", 2), 0);
        EXPECT_EQ(GlobalFree(h), nullptr);
    }
}
