/*
 * Builds and takes apart the little-endian frames that pass through the pipe. A writer sets aside
 * room for the header, appends fields in call order and fills the length in at Finish. On the
 * receiving side PayloadLength vets the header before a payload is read, and a FrameReader then
 * takes the fields one by one. Nothing in the bytes names a field, so the Write and Read of an
 * entry type must keep the same order.
 */
#include "platform/net/SmbProtocol.h"

namespace platform::net::protocol {

FrameWriter::FrameWriter() : m_bytes(kHeaderSize, 0) {}

FrameWriter& FrameWriter::U8(std::uint8_t value) {
    m_bytes.push_back(value);
    return *this;
}

FrameWriter& FrameWriter::U32(std::uint32_t value) {
    // Low byte first: 0x00010203 is appended as 03 02 01 00.
    for (int shift = 0; shift < 32; shift += 8)
        m_bytes.push_back(static_cast<std::uint8_t>(value >> shift));
    return *this;
}

FrameWriter& FrameWriter::U64(std::uint64_t value) {
    U32(static_cast<std::uint32_t>(value));
    return U32(static_cast<std::uint32_t>(value >> 32));
}

FrameWriter& FrameWriter::Text(std::string_view text) {
    U32(static_cast<std::uint32_t>(text.size()));
    m_bytes.insert(m_bytes.end(), text.begin(), text.end());
    return *this;
}

const std::vector<std::uint8_t>& FrameWriter::Finish() {
    // The four header bytes are not counted: a payload of 5 bytes gets the header 05 00 00 00.
    const auto length = static_cast<std::uint32_t>(PayloadSize());
    for (std::size_t i = 0; i < kHeaderSize; ++i)
        m_bytes[i] = static_cast<std::uint8_t>(length >> (8 * i));
    return m_bytes;
}

bool FrameReader::Text(std::string& text) {
    std::uint32_t size = 0;
    std::span<const std::uint8_t> bytes;
    // When either read fails, text keeps its old value.
    if (!U32(size) || !Bytes(size, bytes))
        return false;
    text.assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return true;
}

std::optional<std::uint32_t> PayloadLength(std::span<const std::uint8_t, kHeaderSize> header) {
    std::uint32_t length = 0;
    FrameReader(header).U32(length);
    // A length of exactly kMaxPayload still passes.
    if (length > kMaxPayload)
        return std::nullopt;
    return length;
}

void Write(FrameWriter& out, const BrowseEntry& entry) {
    out.U32(entry.type).Text(entry.name).Text(entry.comment);
}

bool Read(FrameReader& in, BrowseEntry& entry) {
    return in.U32(entry.type) && in.Text(entry.name) && in.Text(entry.comment);
}

void Write(FrameWriter& out, const FileEntry& entry) {
    out.U32(entry.attributes)
        .U64(entry.size)
        .U64(entry.creationTime)
        .U64(entry.accessTime)
        .U64(entry.writeTime)
        .Text(entry.name);
}

bool Read(FrameReader& in, FileEntry& entry) {
    return in.U32(entry.attributes) && in.U64(entry.size) && in.U64(entry.creationTime) &&
           in.U64(entry.accessTime) && in.U64(entry.writeTime) && in.Text(entry.name);
}

} // namespace platform::net::protocol
