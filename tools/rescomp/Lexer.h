#pragma once
// Splits one line of a resource file into tokens. Commas separate like blanks, so that lists read
// either way; "//" starts a comment that runs to the end of the line.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace rescomp {

struct Location {
    std::string file;
    int line = 0;
    std::string Text() const { return file + ":" + std::to_string(line); }
};

// Every error the compiler reports; the text starts with the file and line it is about.
class CompileError : public std::runtime_error {
public:
    CompileError(const Location& where, const std::string& what)
        : std::runtime_error(where.Text() + ": " + what) {}
};

enum class TokenKind { Word, Number, String, Bar };

struct Token {
    TokenKind kind = TokenKind::Word;
    std::string word;      // Word: as written
    std::int64_t number{}; // Number
    std::u16string text;   // String: decoded, UTF-16
};

std::vector<Token> Tokenize(const std::string& line, const Location& where);

// Code points of UTF-8 text as UTF-16 units; malformed bytes are an error at `where`.
std::u16string Utf8ToUtf16(const std::string& text, const Location& where);

} // namespace rescomp
