/*
 * Splits wider values into bytes, low byte first, by shifts and masks, so the output does not
 * depend on the byte order of the machine that runs it.
 */
#include "ByteWriter.h"

namespace rescomp {

void ByteWriter::Word(std::uint16_t value) {
    m_out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    m_out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void ByteWriter::DWord(std::uint32_t value) {
    Word(static_cast<std::uint16_t>(value & 0xFFFF));
    Word(static_cast<std::uint16_t>(value >> 16));
}

void ByteWriter::Text(const std::u16string& text) {
    for (const char16_t unit : text)
        Word(unit);
    Word(0);
}

void ByteWriter::AlignDWord() {
    while (m_out.size() % 4 != 0)
        m_out.push_back(0);
}

} // namespace rescomp
