/*
 * Checks accelerator tables from both sources, resource bytes and ACCEL arrays, by copying them
 * out again. Loaded tables are compared through a helper that turns the entries into tuples, while
 * the created table is copied into a prefilled buffer to show exactly which bytes are written.
 * Failure paths cover destroyed handles, empty arrays and resources too short for one entry.
 */
#include "platform/kernel/LastError.h"
#include "platform/user/AcceleratorApi.h"
#include "platform/user/ResourceApi.h"
#include "platform/user/ResourceRegistrar.h"
#include "tests/fixtures/resources/ids.h"

#include <gtest/gtest.h>

#include <cstring>
#include <tuple>
#include <vector>

namespace {

using AccelEntry = std::tuple<int, int, int>; // flags, key, command

// The first call passes no buffer and gets the entry count, which sizes the vector for the second.
// Reading only as many entries as were copied gives an empty result for a handle that yields 0.
std::vector<AccelEntry> Entries(HACCEL table) {
    std::vector<ACCEL> accels(CopyAcceleratorTableW(table, nullptr, 0));
    const int copied = CopyAcceleratorTableW(table, accels.data(), static_cast<int>(accels.size()));
    std::vector<AccelEntry> out;
    for (int i = 0; i < copied; ++i)
        out.emplace_back(accels[i].fVirt, accels[i].key, accels[i].cmd);
    return out;
}

TEST(AcceleratorTest, ResourceEntriesEndWithTheFlaggedOne) {
    const HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(IDR_MAIN), RT_ACCELERATOR);
    ASSERT_NE(found, nullptr);
    ASSERT_EQ(SizeofResource(nullptr, found), 6u * 8);
    const auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(nullptr, found)));
    // The last entry carries 0x80 in its flags; the others do not; padding words are 0.
    for (int i = 0; i < 6; ++i) {
        // Each record takes 8 bytes: flags, key, command and padding, two bytes each. The low flag
        // byte is therefore at i * 8, which is 40 for the last entry, and its padding is at 46 and
        // 47.
        EXPECT_EQ((bytes[i * 8] & 0x80) != 0, i == 5) << i;
        EXPECT_EQ(bytes[i * 8 + 6] | bytes[i * 8 + 7], 0) << i;
    }

    const HACCEL table = LoadAcceleratorsW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAIN));
    ASSERT_NE(table, nullptr);
    // The last entry is expected with flags 0, although its resource bytes carry 0x80: the end
    // mark must not reach the copied table.
    EXPECT_EQ(Entries(table), (std::vector<AccelEntry>{
                                  {FVIRTKEY | FCONTROL, 'O', ID_FILE_OPEN},
                                  {FVIRTKEY, 0x74, ID_VIEW_TOOLBAR},
                                  {FVIRTKEY | FCONTROL | FSHIFT, 'S', ID_FILE_SAVE},
                                  {FVIRTKEY | FALT | FNOINVERT, 0x2E, ID_APP_EXIT},
                                  {0, 26, ID_HELP_ABOUT},
                                  {0, 'a', ID_VIEW_SMALL},
                              }));
    EXPECT_TRUE(DestroyAcceleratorTable(table));
}

TEST(AcceleratorTest, CreatedTablesCopyOutInPart) {
    ACCEL entries[] = {{FVIRTKEY | FCONTROL, 'C', 100}, {FVIRTKEY, 0x70, 101}, {0, 'x', 102}};
    const HACCEL table = CreateAcceleratorTableW(entries, 3);
    ASSERT_NE(table, nullptr);
    ACCEL out[3];
    // The fill makes untouched memory visible. After copying 2 of 3 entries, the third command
    // still reads 0xABAB, while the pad byte of the first entry must have been overwritten with 0.
    std::memset(out, 0xAB, sizeof out);
    EXPECT_EQ(CopyAcceleratorTableW(table, out, 2), 2);
    EXPECT_EQ(out[1].key, 0x70);
    EXPECT_EQ(reinterpret_cast<const BYTE*>(&out[0])[1], 0); // the pad byte
    EXPECT_EQ(out[2].cmd, 0xABAB);
    EXPECT_EQ(CopyAcceleratorTableW(table, nullptr, 0), 3);

    EXPECT_TRUE(DestroyAcceleratorTable(table));
    EXPECT_FALSE(DestroyAcceleratorTable(table));
    // The error code has to be read straight after the failing call, before another call can
    // change it.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_ACCEL_HANDLE));
    EXPECT_EQ(CopyAcceleratorTableW(table, nullptr, 0), 0);
    EXPECT_EQ(CreateAcceleratorTableW(entries, 0), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST(AcceleratorTest, ShortResourcesReadWholeEntriesOnly) {
    const auto module = reinterpret_cast<HMODULE>(0x7400);
    // One whole entry without the end flag, then half of another.
    platform::user::AddResource(module, RT_ACCELERATOR, MAKEINTRESOURCEW(1),
                                {1, 0, 'A', 0, 9, 0, 0, 0, 0x81, 0});
    // The resource has 10 bytes, so only the first 8 form an entry: flags 1, key 'A', command 9.
    // The trailing 0x81 carries the end flag, but its entry is incomplete and is dropped. The
    // table ends there even though no whole entry was marked as last.
    const HACCEL table = LoadAcceleratorsW(module, MAKEINTRESOURCEW(1));
    EXPECT_EQ(Entries(table), (std::vector<AccelEntry>{{FVIRTKEY, 'A', 9}}));
    DestroyAcceleratorTable(table);
    platform::user::AddResource(module, RT_ACCELERATOR, MAKEINTRESOURCEW(2), {1, 0, 'A'});
    // Three bytes hold no whole entry, so loading gives no table rather than an empty one. Name 3
    // was not registered in this test and fails the same way.
    EXPECT_EQ(LoadAcceleratorsW(module, MAKEINTRESOURCEW(2)), nullptr);
    EXPECT_EQ(LoadAcceleratorsW(module, MAKEINTRESOURCEW(3)), nullptr);
}

} // namespace
