#pragma once
// Reads a stored or received form field by field: little-endian integers and runs of bytes out of
// a span that stays with its owner. Every read checks what remains first; a read that does not fit
// fails, leaves its target as it was, and fails every read after it, so a caller may read a whole
// record and check once. The wire protocol of the SMB helpers, bitmaps, icon directories and
// dialog templates all read through it.

#include <cstddef>
#include <cstdint>
#include <span>

namespace platform {

class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    bool U8(std::uint8_t& value);
    bool U16(std::uint16_t& value);
    bool U32(std::uint32_t& value);
    bool U64(std::uint64_t& value);
    bool I16(std::int16_t& value);
    bool I32(std::int32_t& value);
    // The next `count` bytes, without copying them.
    bool Bytes(std::size_t count, std::span<const std::uint8_t>& bytes);
    bool Skip(std::size_t count);
    // Moves to an offset from the start; the end itself is a valid place.
    bool Seek(std::size_t offset);
    // Moves to the next multiple of `boundary` counted from the start.
    bool Align(std::size_t boundary);

    // No read has failed yet.
    bool Ok() const { return m_ok; }
    bool AtEnd() const { return m_offset == m_bytes.size(); }
    std::size_t Offset() const { return m_offset; }
    std::size_t Remaining() const { return m_bytes.size() - m_offset; }

private:
    template <typename T> bool Little(T& value);
    bool Fits(std::size_t count);

    std::span<const std::uint8_t> m_bytes;
    std::size_t m_offset = 0;
    bool m_ok = true;
};

} // namespace platform
