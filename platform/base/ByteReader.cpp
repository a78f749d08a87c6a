/*
 * Moves one offset through the span, with the forward reads and skips passing through Fits before
 * they touch it. A failure clears m_ok for good and leaves the offset where it was, so Offset
 * still tells where reading stopped.
 */
#include "platform/base/ByteReader.h"

#include <type_traits>

namespace platform {

bool ByteReader::Fits(std::size_t count) {
    if (m_ok && count > Remaining())
        m_ok = false;
    return m_ok;
}

template <typename T> bool ByteReader::Little(T& value) {
    if (!Fits(sizeof(T)))
        return false;
    std::make_unsigned_t<T> bits = 0;
    // Runs from the last byte down, so the result does not depend on the machine's byte order: 34
    // 12 gives 0x12, then 0x1234.
    for (std::size_t i = sizeof(T); i-- > 0;)
        bits = static_cast<std::make_unsigned_t<T>>((bits << 8) | m_bytes[m_offset + i]);
    value = static_cast<T>(bits);
    m_offset += sizeof(T);
    return true;
}

bool ByteReader::U8(std::uint8_t& value) {
    return Little(value);
}

bool ByteReader::U16(std::uint16_t& value) {
    return Little(value);
}

bool ByteReader::U32(std::uint32_t& value) {
    return Little(value);
}

bool ByteReader::U64(std::uint64_t& value) {
    return Little(value);
}

bool ByteReader::I16(std::int16_t& value) {
    return Little(value);
}

bool ByteReader::I32(std::int32_t& value) {
    return Little(value);
}

bool ByteReader::Bytes(std::size_t count, std::span<const std::uint8_t>& bytes) {
    if (!Fits(count))
        return false;
    bytes = m_bytes.subspan(m_offset, count);
    m_offset += count;
    return true;
}

bool ByteReader::Skip(std::size_t count) {
    if (!Fits(count))
        return false;
    m_offset += count;
    return true;
}

bool ByteReader::Seek(std::size_t offset) {
    if (m_ok && offset > m_bytes.size())
        m_ok = false;
    if (m_ok)
        m_offset = offset;
    return m_ok;
}

bool ByteReader::Align(std::size_t boundary) {
    // The boundary must not be 0. At offset 6 with a boundary of 4, past is 2 and 2 bytes are
    // skipped; padding that runs beyond the end fails the reader.
    const std::size_t past = m_offset % boundary;
    return past == 0 ? m_ok : Skip(boundary - past);
}

} // namespace platform
