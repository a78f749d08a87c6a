#include "engine/EncodedCharacters.h"

#include "platform/base/TextCodec.h"

namespace engine {

namespace {

constexpr std::size_t kLongestUtf8Sequence = 4;

bool IsContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

char16_t UnitAt(std::string_view bytes, std::size_t pos) {
    return static_cast<char16_t>(static_cast<unsigned char>(bytes[pos]) |
                                 (static_cast<unsigned char>(bytes[pos + 1]) << 8));
}

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// pos is inside the bytes.
bool StartsCharacter(std::string_view bytes, std::size_t pos, Encoding encoding) {
    if (pos == 0)
        return true;
    if (encoding == Encoding::Utf16Le) {
        return pos % 2 == 0 && pos + 2 <= bytes.size() &&
               !(IsLowSurrogate(UnitAt(bytes, pos)) && IsHighSurrogate(UnitAt(bytes, pos - 2)));
    }
    if (!IsContinuation(bytes[pos]))
        return true;
    if (pos < kLongestUtf8Sequence - 1)
        return false;
    for (std::size_t back = 1; back < kLongestUtf8Sequence; ++back) {
        if (!IsContinuation(bytes[pos - back]))
            return false;
    }
    return true;
}

// The bytes the decoder read for a character it gave.
std::size_t EncodedLength(wchar_t ch, Encoding encoding) {
    const auto code = static_cast<char32_t>(ch);
    if (encoding == Encoding::Utf16Le)
        return code >= 0x10000 ? 4 : 2;
    if (code < 0x80 || (code >= 0xDC80 && code <= 0xDCFF))
        return 1;
    return code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
}

} // namespace

std::size_t CharacterStartAtOrBefore(std::string_view bytes, std::size_t pos, std::size_t floor,
                                     Encoding encoding) {
    while (pos > floor && !StartsCharacter(bytes, pos, encoding))
        --pos;
    return pos;
}

std::size_t CharacterStartAtOrAfter(std::string_view bytes, std::size_t pos, Encoding encoding) {
    for (; pos < bytes.size(); ++pos) {
        if (StartsCharacter(bytes, pos, encoding))
            return pos;
    }
    return std::string_view::npos;
}

void DecodePiece(std::string_view bytes, Encoding encoding, DecodedPiece& out) {
    if (encoding == Encoding::Utf8) {
        out.text = platform::text::Utf8ToWide(bytes);
    } else {
        // An odd last byte, at the file's end, is no character.
        std::u16string units(bytes.size() / 2, u'\0');
        for (std::size_t i = 0; i < units.size(); ++i)
            units[i] = UnitAt(bytes, 2 * i);
        out.text = platform::text::Utf16ToWide(units);
    }
    // Every character the decoder gives takes the bytes of its own encoding: a sequence that
    // is not the shortest for its character is no character, and a byte that is not UTF-8 is
    // one of its own.
    out.starts.resize(out.text.size() + 1);
    std::uint32_t at = 0;
    for (std::size_t i = 0; i < out.text.size(); ++i) {
        out.starts[i] = at;
        at += static_cast<std::uint32_t>(EncodedLength(out.text[i], encoding));
    }
    out.starts.back() = at;
}

std::string EncodeCharacter(wchar_t ch, Encoding encoding) {
    const std::wstring_view one(&ch, 1);
    if (encoding == Encoding::Utf16Le) {
        std::string bytes;
        for (char16_t unit : platform::text::WideToUtf16(one)) {
            bytes.push_back(static_cast<char>(unit & 0xFF));
            bytes.push_back(static_cast<char>(unit >> 8));
        }
        return bytes;
    }
    // A surrogate comes out of UTF-8 only as a byte that is not UTF-8, from U+DC80 to U+DCFF.
    const auto code = static_cast<char32_t>(ch);
    if (code >= 0xD800 && code <= 0xDFFF && !(code >= 0xDC80 && code <= 0xDCFF))
        return {};
    if (code > 0x10FFFF)
        return {};
    return platform::text::WideToUtf8(one);
}

} // namespace engine
