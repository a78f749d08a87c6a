#pragma once
// Characters in a piece of a file's bytes, read exactly as the decoder reads the whole file:
// where they start, their text with the place of each, and a character's own bytes. A piece
// always begins where a character does, so that it needs nothing before it.
//
// A byte of UTF-8 that does not continue a sequence starts a character, and so does any byte
// three continuation bytes after one (no sequence is longer), since a byte the decoder cannot
// read is a character of its own. In UTF-16 every even place starts one, but the second half
// of a surrogate pair.

#include "engine/TextDecoder.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using Encoding = TextDecoder::Encoding;

// The last place at or before pos, and not before floor (a start itself), where a character
// starts.
std::size_t CharacterStartAtOrBefore(std::string_view bytes, std::size_t pos, std::size_t floor,
                                     Encoding encoding);
// The first place at or after pos where a character is known to start; npos when the bytes end
// first (the file's end, if they are its last, is one too).
std::size_t CharacterStartAtOrAfter(std::string_view bytes, std::size_t pos, Encoding encoding);

struct DecodedPiece {
    std::wstring text;
    // Where each character of the text starts in the piece, and then where the last one ends.
    std::vector<std::uint32_t> starts;
};
// Decodes bytes that begin where a character does and end where one does or where the file
// ends.
void DecodePiece(std::string_view bytes, Encoding encoding, DecodedPiece& out);

// The bytes of one character in the encoding; empty for one the decoder never gives (a
// surrogate in UTF-8, beyond the bytes that stand for themselves).
std::string EncodeCharacter(wchar_t ch, Encoding encoding);

} // namespace engine
