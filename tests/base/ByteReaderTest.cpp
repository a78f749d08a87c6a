/*
 * Runs ByteReader over one fixed buffer of eleven bytes and checks the values it yields, where it
 * stands afterwards and how it fails. Reads move a shared offset forward, so each test starts its
 * own reader. A failure stays with its reader, which is why each failing case gets a fresh one.
 */
#include "platform/base/ByteReader.h"

#include <gtest/gtest.h>

#include <vector>

using platform::ByteReader;

namespace {

// The first eight bytes count up, so a value read shows which offsets it came from. FE FF gives a
// negative 16-bit number, and the closing 0x80 sets the top bit of a 32-bit one.
const std::vector<std::uint8_t> kBytes = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0xFE, 0xFF, 0x80};

TEST(ByteReader, ReadsLittleEndianFieldsInTurn) {
    ByteReader in(kBytes);
    std::uint8_t u8 = 0;
    std::uint16_t u16 = 0;
    std::int16_t i16 = 0;
    std::uint32_t u32 = 0;
    ASSERT_TRUE(in.U8(u8) && in.U16(u16) && in.U32(u32));
    EXPECT_EQ(u8, 0x01);
    EXPECT_EQ(u16, 0x0302);
    EXPECT_EQ(u32, 0x07060504u);
    // The fields so far took 1 + 2 + 4 bytes, so Skip(1) passes the 0x08 at offset 7 and I16 joins
    // FE FF into 0xFFFE, which is -2.
    ASSERT_TRUE(in.Skip(1) && in.I16(i16));
    EXPECT_EQ(i16, -2);
    EXPECT_EQ(in.Offset(), 10u);
    EXPECT_EQ(in.Remaining(), 1u);

    ByteReader wide(kBytes);
    std::uint64_t u64 = 0;
    std::int32_t i32 = 0;
    // Seek(7) goes back into bytes already read. The four bytes from there, 08 FE FF 80, end
    // exactly at offset 11.
    ASSERT_TRUE(wide.U64(u64) && wide.Seek(7) && wide.I32(i32));
    EXPECT_EQ(u64, 0x0807060504030201u);
    EXPECT_EQ(i32, static_cast<std::int32_t>(0x80FFFE08u));
    EXPECT_TRUE(wide.AtEnd());
}

// A read that does not fit leaves its target alone and fails every read after it, even ones that
// would fit, so that one check at the end of a record catches a cut anywhere in it.
TEST(ByteReader, AReadPastTheEndFailsItAndEveryLaterRead) {
    struct Case {
        const char* what;
        bool (*cut)(ByteReader&);
    };
    // With eleven bytes, Seek(11) is still allowed as the end position and Seek(12) is not.
    // Align(4) from 9 would have to reach 12.
    const Case cases[] = {
        {"u32 over the end",
         [](ByteReader& in) {
             std::uint32_t v = 7;
             return in.Seek(8) && !in.U32(v) && v == 7;
         }},
        {"u64 over the end",
         [](ByteReader& in) {
             std::uint64_t v = 7;
             return in.Skip(4) && !in.U64(v) && v == 7;
         }},
        {"bytes beyond",
         [](ByteReader& in) {
             std::span<const std::uint8_t> b;
             return !in.Bytes(12, b) && b.empty();
         }},
        {"skip beyond", [](ByteReader& in) { return !in.Skip(SIZE_MAX); }},
        {"seek beyond", [](ByteReader& in) { return in.Seek(11) && !in.Seek(12); }},
        {"align beyond", [](ByteReader& in) { return in.Seek(9) && !in.Align(4); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ByteReader in(kBytes);
        EXPECT_TRUE(c.cut(in));
        EXPECT_FALSE(in.Ok());
        std::uint8_t after = 0x55;
        // Going back to the start does not clear the failure either.
        EXPECT_FALSE(in.Seek(0));
        EXPECT_FALSE(in.U8(after));
        EXPECT_EQ(after, 0x55);
    }
}

TEST(ByteReader, BytesAlignAndAnEmptySpan) {
    ByteReader in(kBytes);
    std::span<const std::uint8_t> run;
    ASSERT_TRUE(in.Bytes(3, run));
    // Bytes hands out a view into the caller's buffer, not a copy, so the buffer has to outlive
    // the span.
    EXPECT_EQ(run.data(), kBytes.data());
    EXPECT_EQ(run.size(), 3u);
    ASSERT_TRUE(in.Align(4));
    EXPECT_EQ(in.Offset(), 4u);
    ASSERT_TRUE(in.Align(4));
    EXPECT_EQ(in.Offset(), 4u);

    ByteReader empty(std::span<const std::uint8_t>{});
    std::uint8_t v = 0;
    EXPECT_TRUE(empty.AtEnd());
    // A run of no bytes fits even in an empty buffer.
    EXPECT_TRUE(empty.Bytes(0, run));
    EXPECT_FALSE(empty.U8(v));
}

} // namespace
