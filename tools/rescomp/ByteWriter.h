#pragma once
// Little-endian output for the binary forms of the resources.

#include <cstdint>
#include <string>
#include <vector>

namespace rescomp {

using Bytes = std::vector<std::uint8_t>;

class ByteWriter {
public:
    explicit ByteWriter(Bytes& out) : m_out(out) {}
    void Byte(std::uint8_t value) { m_out.push_back(value); }
    void Word(std::uint16_t value);
    void DWord(std::uint32_t value);
    // UTF-16LE units followed by a zero unit.
    void Text(const std::u16string& text);
    // Zero bytes up to the next multiple of four from the start of the output.
    void AlignDWord();
    void Append(const Bytes& bytes) { m_out.insert(m_out.end(), bytes.begin(), bytes.end()); }

private:
    Bytes& m_out;
};

} // namespace rescomp
