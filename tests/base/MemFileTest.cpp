/*
 * Exercises CMemFile with two kinds of storage: memory the file allocates and grows itself, and a
 * caller's buffer passed to the constructor or to Attach. The same file object runs through many
 * steps, so a check depends on the position and length left by the ones before it. Detach hands
 * the buffer back to the test, which releases a grown one with std::free.
 */
#include "platform/base/MemFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

TEST(MemFileTest, GrowsInStepsAndReadsWhatIsThere) {
    CMemFile file(16);
    const std::string text(100, 'a');
    for (int i = 0; i < 10; ++i)
        file.Write(text.data(), 10);
    EXPECT_EQ(file.GetLength(), 100u);
    file.Seek(120, CFile::begin);
    file.Write("z", 1);
    EXPECT_EQ(file.GetLength(), 121u);
    file.Seek(95, CFile::begin);
    char buffer[64];
    // Length 121 minus position 95 leaves 26 bytes, fewer than the 64 asked for: five letters, the
    // 20 zero bytes of the gap from 100 to 119, and the z at 120.
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 26u);
    EXPECT_EQ(std::string(buffer, 5), "aaaaa");
    EXPECT_EQ(std::string(buffer + 5, 20), std::string(20, '\0'));
    EXPECT_EQ(buffer[25], 'z');
    EXPECT_EQ(file.Read(buffer, 1), 0u);
    EXPECT_THROW(file.Seek(-1, CFile::begin), CFileException);
    file.SetLength(4);
    // Shortening pulls the position back to the new end. Growing again must show zeros there, not
    // the old letters.
    EXPECT_EQ(file.GetPosition(), 4u);
    file.SetLength(8);
    file.SeekToBegin();
    EXPECT_EQ(file.Read(buffer, 64), 8u);
    EXPECT_EQ(std::memcmp(buffer, "aaaa\0\0\0\0", 8), 0);

    BYTE* detached = file.Detach();
    EXPECT_EQ(std::memcmp(detached, "aaaa", 4), 0);
    std::free(detached);
    EXPECT_EQ(file.GetLength(), 0u);
}

TEST(MemFileTest, AttachedBuffersAreReadInPlaceOrOutgrown) {
    BYTE fixed[4] = {1, 2, 3, 4};
    CMemFile reader(fixed, sizeof fixed);
    EXPECT_EQ(reader.GetLength(), 4u);
    reader.Seek(2, CFile::begin);
    reader.Write("\x09", 1);
    EXPECT_EQ(fixed[2], 9);
    reader.SeekToEnd();
    // This constructor leaves no room to grow, so a write past the fourth byte throws.
    EXPECT_THROW(reader.Write("x", 1), CMemoryException);
    EXPECT_EQ(reader.Detach(), fixed);

    BYTE start[4] = {};
    CMemFile writer;
    // With a growth step of 8 the attached buffer starts as empty storage. Eight bytes no longer
    // fit in four, so the data moves to a new block and start stays with the caller.
    writer.Attach(start, sizeof start, 8);
    EXPECT_EQ(writer.GetLength(), 0u);
    writer.Write("abc", 3);
    EXPECT_EQ(start[0], 'a');
    writer.Write("defgh", 5);
    EXPECT_EQ(writer.GetLength(), 8u);
    BYTE* grown = writer.Detach();
    EXPECT_NE(grown, start);
    EXPECT_EQ(std::memcmp(grown, "abcdefgh", 8), 0);
    std::free(grown);
}
