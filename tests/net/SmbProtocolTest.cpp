/*
 * Pins the byte layout of the protocol's frames and checks that damaged ones are refused. A
 * FrameWriter builds a frame, Payload drops its header, and a FrameReader takes the fields back in
 * the order they were written. Payloads cut short and lengths too large must fail instead of being
 * believed.
 */
#include "platform/net/SmbProtocol.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using namespace platform::net::protocol;

// Finishes the frame and copies out what follows the length header, the part a FrameReader is
// given.
std::vector<std::uint8_t> Payload(FrameWriter& writer) {
    const auto& frame = writer.Finish();
    return {frame.begin() + kHeaderSize, frame.end()};
}

TEST(SmbProtocolTest, FrameIsLittleEndianLengthThenFields) {
    FrameWriter writer;
    writer.U8(7).U32(0x01020304).Text("ab");
    // The length counts the payload without its own 4 bytes: 1 for the U8, 4 for the U32, 4 for
    // the text's length and 2 for its letters make 11.
    const std::vector<std::uint8_t> expected = {11, 0, 0, 0, 7, 4, 3, 2, 1, 2, 0, 0, 0, 'a', 'b'};
    EXPECT_EQ(writer.Finish(), expected);
}

TEST(SmbProtocolTest, EntriesRoundTrip) {
    // The size and two of the times need more than 32 bits, so a narrowed field would show. The
    // name ends in a byte that is not UTF-8 and must come back unchanged.
    const FileEntry file{0x21, 0x140000000ull,        132000000000000000ull,
                         1,    0xFFFFFFFFFFFFFFFFull, std::string("caf\xC3\xA9 \xFF", 7)};
    const BrowseEntry share{kFileShare, "share", "a comment"};
    FrameWriter writer;
    Write(writer, file);
    Write(writer, share);
    const auto payload = Payload(writer);
    FrameReader reader(payload);
    FileEntry fileBack;
    BrowseEntry shareBack;
    ASSERT_TRUE(Read(reader, fileBack));
    ASSERT_TRUE(Read(reader, shareBack));
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(fileBack.attributes, file.attributes);
    EXPECT_EQ(fileBack.size, file.size);
    EXPECT_EQ(fileBack.creationTime, file.creationTime);
    EXPECT_EQ(fileBack.accessTime, file.accessTime);
    EXPECT_EQ(fileBack.writeTime, file.writeTime);
    EXPECT_EQ(fileBack.name, file.name);
    EXPECT_EQ(shareBack.type, share.type);
    EXPECT_EQ(shareBack.name, share.name);
    EXPECT_EQ(shareBack.comment, share.comment);
}

TEST(SmbProtocolTest, EveryTruncationFailsInsteadOfReadingPastTheEnd) {
    FrameWriter writer;
    Write(writer, FileEntry{1, 2, 3, 4, 5, "name"});
    const auto payload = Payload(writer);
    for (size_t cut = 0; cut < payload.size(); ++cut) {
        FrameReader reader(std::span(payload.data(), cut));
        FileEntry entry;
        EXPECT_FALSE(Read(reader, entry)) << "cut at " << cut;
    }
}

TEST(SmbProtocolTest, TextLengthBeyondThePayloadFails) {
    // The length reads as 0x7FFFFFFF with a single byte behind it.
    const std::vector<std::uint8_t> payload = {0xFF, 0xFF, 0xFF, 0x7F, 'a'};
    FrameReader reader(payload);
    std::string text;
    EXPECT_FALSE(reader.Text(text));
}

TEST(SmbProtocolTest, HeaderLengthIsBounded) {
    const auto length = [](std::uint32_t value) {
        std::array<std::uint8_t, kHeaderSize> header{};
        // Lowest byte first, as in a frame: 0x01020304 is stored as 4, 3, 2, 1.
        for (size_t i = 0; i < kHeaderSize; ++i)
            header[i] = static_cast<std::uint8_t>(value >> (8 * i));
        return PayloadLength(header);
    };
    EXPECT_EQ(length(0), 0u);
    EXPECT_EQ(length(kMaxPayload), kMaxPayload);
    // The limit itself is allowed and one more is not. Zero above is a valid length, distinct from
    // the failure.
    EXPECT_EQ(length(kMaxPayload + 1), std::nullopt);
    EXPECT_EQ(length(0xFFFFFFFF), std::nullopt);
}

} // namespace
