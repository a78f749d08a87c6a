/*
 * Splits a line into tokens and converts UTF-8 text to UTF-16. Tokenize picks a reader by the
 * first character of each token; the readers take pos by reference and leave it just past what
 * they used, which keeps the loop moving. String contents pass one code point at a time from
 * Escape or DecodeUtf8 to AppendCodePoint. Nothing is kept between calls, and malformed input ends
 * in a CompileError at the given place.
 */
#include "Lexer.h"

#include <cctype>

namespace rescomp {
namespace {

// Code points above 0xFFFF become a surrogate pair: U+1F600 less 0x10000 is 0xF600, which gives
// 0xD83D and 0xDE00. The callers keep c at or below 0x10FFFF, as the pair can hold no more.
void AppendCodePoint(std::u16string& out, char32_t c) {
    if (c >= 0x10000) {
        c -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (c >> 10));
        out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
        out += static_cast<char16_t>(c);
    }
}

// Decodes one UTF-8 sequence at `pos`, advancing past it.
char32_t DecodeUtf8(const std::string& s, size_t& pos, const Location& where) {
    // Where char is signed, a byte above 0x7F would be negative without the cast and pass for
    // ASCII.
    const auto lead = static_cast<unsigned char>(s[pos++]);
    if (lead < 0x80)
        return lead;
    int extra = 0;
    char32_t c = 0;
    // The high bits of the lead byte tell how many bytes follow, and the rest start the value. For
    // C3 A9, 0xC3 & 0x1F is 3, and (3 << 6) | 0x29 gives U+00E9.
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        c = lead & 0x07;
    } else {
        throw CompileError(where, "malformed UTF-8 text");
    }
    for (int i = 0; i < extra; ++i) {
        if (pos >= s.size() || (static_cast<unsigned char>(s[pos]) & 0xC0) != 0x80)
            throw CompileError(where, "malformed UTF-8 text");
        c = (c << 6) | (static_cast<unsigned char>(s[pos++]) & 0x3F);
    }
    // Smallest value that needs each number of extra bytes. It rejects overlong forms: C0 80
    // decodes to 0, which is below 0x80.
    static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    if (c < kSmallest[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        throw CompileError(where, "malformed UTF-8 text");
    return c;
}

// Returns -1 for anything but a hex digit. ReadNumber uses it for decimal digits too and compares
// the result with its base.
int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Reads up to `maxDigits` hex digits (at least one) at `pos`.
char32_t HexEscape(const std::string& s, size_t& pos, size_t maxDigits, bool exact, const Location& where) {
    char32_t value = 0;
    size_t digits = 0;
    // Takes as many digits as it may: "\x41BC" is the single character U+41BC, not "A" followed by
    // "BC". With at most 8 digits the value fits 32 bits.
    while (digits < maxDigits && pos < s.size() && HexValue(s[pos]) >= 0) {
        value = value * 16 + static_cast<char32_t>(HexValue(s[pos++]));
        ++digits;
    }
    if (digits == 0 || (exact && digits != maxDigits))
        throw CompileError(where, "bad hexadecimal escape in a string");
    return value;
}

// Expects pos just past the backslash. "\0" takes no further digits, so "\012" is a null character
// followed by "12".
char32_t Escape(const std::string& s, size_t& pos, const Location& where) {
    if (pos >= s.size())
        throw CompileError(where, "string ends inside an escape");
    const char c = s[pos++];
    switch (c) {
    case 'n':
        return U'\n';
    case 't':
        return U'\t';
    case 'r':
        return U'\r';
    case 'a':
        return U'\a';
    case 'b':
        return U'\b';
    case 'f':
        return U'\f';
    case 'v':
        return U'\v';
    case '0':
        return U'\0';
    case '\\':
        return U'\\';
    case '"':
        return U'"';
    case '\'':
        return U'\'';
    case 'x':
        return HexEscape(s, pos, 4, false, where);
    case 'u':
        return HexEscape(s, pos, 4, true, where);
    case 'U': {
        const char32_t value = HexEscape(s, pos, 8, true, where);
        // Only this form can go beyond the Unicode range, since the other two stop at four digits.
        if (value > 0x10FFFF)
            throw CompileError(where, "escape names no character");
        return value;
    }
    default:
        throw CompileError(where, std::string("unknown escape \\") + c);
    }
}

// Expects pos on the opening quote. An escaped quote is used up by Escape, so it does not end the
// string; a doubled quote does, and "a""b" gives two tokens.
Token ReadString(const std::string& line, size_t& pos, const Location& where) {
    Token token;
    token.kind = TokenKind::String;
    ++pos;
    for (;;) {
        if (pos >= line.size())
            throw CompileError(where, "string not closed on its line");
        if (line[pos] == '"') {
            ++pos;
            return token;
        }
        if (line[pos] == '\\') {
            ++pos;
            AppendCodePoint(token.text, Escape(line, pos, where));
        } else {
            AppendCodePoint(token.text, DecodeUtf8(line, pos, where));
        }
    }
}

// Expects pos on a digit, or on a minus sign with a digit after it. A leading zero does not mean
// octal: 010 is ten.
Token ReadNumber(const std::string& line, size_t& pos, const Location& where) {
    const size_t start = pos;
    bool negative = false;
    if (line[pos] == '-') {
        negative = true;
        ++pos;
    }
    int base = 10;
    if (pos + 1 < line.size() && line[pos] == '0' && (line[pos + 1] == 'x' || line[pos + 1] == 'X')) {
        base = 16;
        pos += 2;
    }
    std::int64_t value = 0;
    size_t digits = 0;
    for (; pos < line.size(); ++pos) {
        const int d = HexValue(line[pos]);
        if (d < 0 || d >= base)
            break;
        value = value * base + d;
        // Checked after each digit, so the 64-bit value cannot overflow however long the number
        // is. The limit applies before the sign, so both 0xFFFFFFFF and -1 are accepted.
        if (value > 0xFFFFFFFFLL)
            throw CompileError(where, "number too large: " + line.substr(start, pos - start + 1));
        ++digits;
    }
    // C suffixes such as those in 100L or 5UL are skipped and have no effect on the value.
    while (pos < line.size() &&
           (line[pos] == 'L' || line[pos] == 'l' || line[pos] == 'U' || line[pos] == 'u'))
        ++pos;
    // Catches "0x" without digits, and text run together such as 12ab, which would otherwise split
    // into a number and a word.
    if (digits == 0 ||
        (pos < line.size() && (std::isalnum(static_cast<unsigned char>(line[pos])) || line[pos] == '_')))
        throw CompileError(where, "bad number: " + line.substr(start, pos - start + 1));
    Token token;
    token.kind = TokenKind::Number;
    token.number = negative ? -value : value;
    return token;
}

// A hash sign may only start a word, which makes a directive such as #define a single token.
bool IsWordStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == '#';
}

bool IsWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

} // namespace

std::u16string Utf8ToUtf16(const std::string& text, const Location& where) {
    std::u16string out;
    for (size_t pos = 0; pos < text.size();)
        AppendCodePoint(out, DecodeUtf8(text, pos, where));
    return out;
}

// An empty or comment-only line gives no tokens. Since ReadString takes a whole string at once,
// slashes inside quotes do not start a comment. A minus sign without a digit after it is an
// unexpected character.
std::vector<Token> Tokenize(const std::string& line, const Location& where) {
    std::vector<Token> tokens;
    size_t pos = 0;
    while (pos < line.size()) {
        const char c = line[pos];
        if (c == ' ' || c == '\t' || c == '\r' || c == ',') {
            ++pos;
        } else if (c == '/' && pos + 1 < line.size() && line[pos + 1] == '/') {
            break;
        } else if (c == '"') {
            tokens.push_back(ReadString(line, pos, where));
        } else if (std::isdigit(static_cast<unsigned char>(c)) ||
                   (c == '-' && pos + 1 < line.size() &&
                    std::isdigit(static_cast<unsigned char>(line[pos + 1])))) {
            tokens.push_back(ReadNumber(line, pos, where));
        } else if (c == '|') {
            Token bar;
            bar.kind = TokenKind::Bar;
            tokens.push_back(bar);
            ++pos;
        } else if (IsWordStart(c)) {
            // Token starts out as a Word, so the kind need not be set here.
            Token word;
            const size_t start = pos++;
            while (pos < line.size() && IsWordChar(line[pos]))
                ++pos;
            word.word = line.substr(start, pos - start);
            tokens.push_back(std::move(word));
        } else {
            throw CompileError(where, std::string("unexpected character '") + c + "'");
        }
    }
    return tokens;
}

} // namespace rescomp
