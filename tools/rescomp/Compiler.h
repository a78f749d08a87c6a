#pragma once
// Reads resource files and turns each resource into the bytes the program's resource functions
// read: string tables in blocks of sixteen, menu and dialog templates, accelerator tables,
// toolbars, and images and raw data from files.

#include "ByteWriter.h"
#include "Lexer.h"
#include "Symbols.h"

#include <map>
#include <string>
#include <vector>

namespace rescomp {

// A resource type or name: a number, or a text that the program looks up without case.
struct Key {
    bool isNumber = true;
    std::uint16_t number = 0;
    std::u16string text;

    static Key Number(std::uint16_t n) { return Key{true, n, {}}; }
    static Key Text(std::u16string t) { return Key{false, 0, std::move(t)}; }
    auto operator<=>(const Key&) const = default;
};

struct Resource {
    Key type;
    Key name;
    std::uint16_t language = 0;
    Bytes bytes;
    Location origin;
};

struct Line {
    std::vector<Token> tokens;
    Location where;
};

// The arguments of one line, read from left to right.
class Statement {
public:
    Statement(const Line& line, const SymbolTable& symbols) : m_line(line), m_symbols(symbols) {}

    const Location& Where() const { return m_line.where; }
    bool AtEnd() const { return m_pos >= m_line.tokens.size(); }
    bool NextIs(TokenKind kind) const { return !AtEnd() && m_line.tokens[m_pos].kind == kind; }
    bool NextIsWord(const char* word) const;
    std::string Word(const char* what);
    std::u16string String(const char* what);
    // A number, a name from the symbols, or several of them joined with "|"; "NOT name" takes
    // the bits of a name out of what came before (and out of `start`, the defaults).
    std::int64_t Value(const char* what, std::int64_t start = 0);
    // A command or control id: 0..65535, or -1 for controls that need none.
    std::uint16_t Id(const char* what);
    // A resource name: a number from 1 to 65535, or a quoted name of letters, digits, "_", "-", ".".
    Key Name(const char* what);
    void End() const;
    [[noreturn]] void Fail(const std::string& message) const { throw CompileError(Where(), message); }

private:
    std::int64_t Term(const char* what);

    const Line& m_line;
    const SymbolTable& m_symbols;
    size_t m_pos = 0;
};

class Compiler {
public:
    void CompileFile(const std::string& path);
    // Every resource, the string tables last. Call once, after the last file.
    std::vector<Resource> Finish();
    // Every file read so far: the resource files, their headers and the files they embed.
    const std::vector<std::string>& Dependencies() const { return m_dependencies; }

private:
    struct Source {
        std::vector<Line> lines;
        size_t next = 0;
        std::string folder;
    };
    struct StringEntry {
        std::u16string text;
        Location origin;
    };
    struct MenuNode {
        std::u16string text;
        std::uint16_t id = 0;
        std::uint16_t flags = 0;
        bool popup = false;
        std::vector<MenuNode> children;
    };

    static Source Read(const std::string& path);
    // The next line of a block; a missing END is reported at the block's first line.
    const Line& BlockLine(Source& source, const Line& header);
    static bool IsEnd(const Line& line);

    void CompileStatement(Source& source, const Line& line);
    void CompileStringTable(Source& source, const Line& header);
    void CompileToolbar(Source& source, const Line& header);
    void CompileMenu(Source& source, const Line& header);
    std::vector<MenuNode> MenuItems(Source& source, const Line& header);
    static void WriteMenuItems(ByteWriter& out, const std::vector<MenuNode>& items);
    void CompileAccelerators(Source& source, const Line& header);
    void CompileDialog(Source& source, const Line& header);
    void CompileFileResource(Statement& args, const Key& name, const std::string& kind, const Source& source);
    void AddIconGroup(const Key& name, const Bytes& file, bool cursor, const Location& where);

    Bytes ReadBinary(const std::string& path, const Location& where);
    void Add(Key type, Key name, Bytes bytes, const Location& where);

    SymbolTable m_symbols;
    std::vector<Resource> m_resources;
    std::map<std::pair<std::uint16_t, std::uint16_t>, StringEntry> m_strings; // (language, id)
    std::uint16_t m_language = 0;
    std::uint16_t m_nextIconId = 1;
    std::uint16_t m_nextCursorId = 1;
    std::vector<std::string> m_dependencies;
};

} // namespace rescomp
