#pragma once
// Turns a file's bytes, arriving block by block, into wide text: UTF-8 (the program's ANSI code
// page) or UTF-16LE. A character cut by a block's end waits for the next block, so the text is
// the same however the file was cut.

#include <string>
#include <string_view>

namespace engine {

class TextDecoder {
public:
    enum class Encoding { Utf8, Utf16Le };

    explicit TextDecoder(Encoding encoding) : m_encoding(encoding) {}

    // The text of bytes following those decoded before; last says no more bytes follow, so an
    // unfinished character is given as it stands (a stray byte of UTF-8 as U+DC80..U+DCFF, an
    // odd last byte of UTF-16 not at all).
    std::wstring Decode(std::string_view bytes, bool last);

private:
    Encoding m_encoding;
    std::string m_pending; // the start of a character cut by the previous block's end
};

} // namespace engine
