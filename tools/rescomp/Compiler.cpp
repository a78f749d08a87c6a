/*
 * Parses resource scripts line by line and gathers the finished resources. CompileFile tokenizes a
 * whole file first, then hands its lines to CompileStatement, which reads a line through a
 * Statement cursor; a block's method goes on to consume the lines after it through the position
 * kept in Source. Images, toolbars and raw data go to m_resources as soon as they are read, while
 * strings wait in m_strings until Finish packs them, since one block may draw on several tables.
 * Errors are thrown as CompileError with the place they belong to.
 */
#include "Compiler.h"

#include "ResourceKinds.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace rescomp {

bool Statement::NextIsWord(const char* word) const {
    return NextIs(TokenKind::Word) && m_line.tokens[m_pos].word == word;
}

std::string Statement::Word(const char* what) {
    if (!NextIs(TokenKind::Word))
        Fail(std::string("expected ") + what);
    return m_line.tokens[m_pos++].word;
}

std::u16string Statement::String(const char* what) {
    if (!NextIs(TokenKind::String))
        Fail(std::string("expected ") + what + " in quotes");
    return m_line.tokens[m_pos++].text;
}

// Nothing is range checked here: the result stays 64 bits wide so that callers such as Id and Name
// can test it before they narrow it.
std::int64_t Statement::Term(const char* what) {
    if (NextIs(TokenKind::Number))
        return m_line.tokens[m_pos++].number;
    if (!NextIs(TokenKind::Word))
        Fail(std::string("expected ") + what);
    const std::string& name = m_line.tokens[m_pos++].word;
    const auto value = m_symbols.Find(name);
    if (!value)
        Fail("unknown name " + name + " for " + what);
    return *value;
}

// Works strictly from left to right: NOT clears the bits of its term, and the other terms are ORed
// in. With a start of 0x50000000, "NOT 0x10000000 | 2" gives 0x40000002.
std::int64_t Statement::Value(const char* what, std::int64_t start) {
    std::int64_t value = start;
    bool first = true;
    for (;;) {
        if (NextIsWord("NOT")) {
            ++m_pos;
            value &= ~Term(what);
        } else if (first && start == 0) {
            value = Term(what);
        } else {
            value |= Term(what);
        }
        first = false;
        if (!NextIs(TokenKind::Bar))
            return value;
        ++m_pos;
    }
}

std::uint16_t Statement::Id(const char* what) {
    const std::int64_t value = Value(what);
    if (value < -1 || value > 0xFFFF)
        Fail(std::string(what) + " out of range: " + std::to_string(value));
    // The cast turns -1 into 0xFFFF, so -1 and 65535 give the same id.
    return static_cast<std::uint16_t>(value);
}

Key Statement::Name(const char* what) {
    if (NextIs(TokenKind::String)) {
        std::u16string text = String(what);
        if (text.empty())
            Fail(std::string(what) + " is empty");
        // The test against 0x80 has to come first, because std::isalnum is undefined for values
        // that do not fit an unsigned char.
        for (const char16_t c : text)
            if (!(c < 0x80 && (std::isalnum(static_cast<int>(c)) || c == '_' || c == '-' || c == '.')))
                Fail(std::string(what) + " may hold only letters, digits, '_', '-' and '.'");
        return Key::Text(std::move(text));
    }
    // An unquoted word is looked up as a symbol and must yield a number; only quotes make a text
    // name.
    const std::int64_t value = Value(what);
    if (value < 1 || value > 0xFFFF)
        Fail(std::string(what) + " out of range: " + std::to_string(value));
    return Key::Number(static_cast<std::uint16_t>(value));
}

void Statement::End() const {
    if (!AtEnd())
        Fail("unexpected text at the end of the line");
}

Compiler::Source Compiler::Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw CompileError({path, 0}, "cannot read the file");
    Source source;
    source.folder = std::filesystem::path(path).parent_path().string();
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        ++number;
        // A UTF-8 byte order mark can stand only at the start of the file and would otherwise
        // become part of the first token.
        if (number == 1 && text.starts_with("\xEF\xBB\xBF"))
            text.erase(0, 3);
        Line line{{}, {path, number}};
        line.tokens = Tokenize(text, line.where);
        // Lines without tokens are dropped, but number has already counted them, so reported
        // locations still match the file.
        if (!line.tokens.empty())
            source.lines.push_back(std::move(line));
    }
    return source;
}

// END must stand alone on its line. A quoted "END" is a String token and does not close a block.
bool Compiler::IsEnd(const Line& line) {
    return line.tokens.size() == 1 && line.tokens[0].kind == TokenKind::Word && line.tokens[0].word == "END";
}

// The reference points into source.lines, which does not grow after Read, so it and the header
// stay valid while the block is read.
const Line& Compiler::BlockLine(Source& source, const Line& header) {
    if (source.next >= source.lines.size())
        throw CompileError(header.where, "block not closed with END");
    return source.lines[source.next++];
}

void Compiler::CompileFile(const std::string& path) {
    m_dependencies.push_back(path);
    Source source = Read(path);
    // The language starts from 0 in each file, whereas symbols defined by earlier files stay
    // known.
    m_language = 0;
    while (source.next < source.lines.size()) {
        const Line& line = source.lines[source.next++];
        CompileStatement(source, line);
    }
}

// The first word picks the statement. Block statements pass on the untouched line, and their
// methods start a new Statement at its first token. Anything else must be a name, a kind and a
// file, as in "LOGO" PNG "logo.png" with both the name and the file quoted.
void Compiler::CompileStatement(Source& source, const Line& line) {
    Statement args(line, m_symbols);
    if (args.NextIsWord("#include")) {
        args.Word("#include");
        const std::string header = (std::filesystem::path(source.folder) /
                                    std::filesystem::path(std::u16string(args.String("header name"))))
                                       .string();
        args.End();
        m_dependencies.push_back(header);
        // A failure inside the header is reported at the #include line, in place of the location
        // the inner error carried.
        try {
            m_symbols.ReadHeader(header);
        } catch (const CompileError&) {
            args.Fail("cannot read the header " + header);
        }
    } else if (args.NextIsWord("#define")) {
        args.Word("#define");
        const std::string name = args.Word("a name to define");
        const std::int64_t value = args.Value("the value");
        args.End();
        m_symbols.Define(name, value);
    } else if (args.NextIsWord("LANGUAGE")) {
        args.Word("LANGUAGE");
        const std::int64_t primary = args.Value("the primary language");
        const std::int64_t sub = args.Value("the sublanguage");
        args.End();
        if (primary < 0 || primary > 0x3FF || sub < 0 || sub > 0x3F)
            args.Fail("language out of range");
        // The primary language takes the low ten bits and the sublanguage the six above: primary 9
        // with sublanguage 1 gives 0x0409.
        m_language = static_cast<std::uint16_t>((sub << 10) | primary);
    } else if (args.NextIsWord("STRINGTABLE")) {
        args.Word("STRINGTABLE");
        args.End();
        CompileStringTable(source, line);
    } else if (args.NextIsWord("MENU")) {
        CompileMenu(source, line);
    } else if (args.NextIsWord("ACCELERATORS")) {
        CompileAccelerators(source, line);
    } else if (args.NextIsWord("DIALOG")) {
        CompileDialog(source, line);
    } else if (args.NextIsWord("TOOLBAR")) {
        CompileToolbar(source, line);
    } else {
        const Key name = args.Name("a resource statement or name");
        const std::string kind = args.Word("the resource kind (BITMAP, ICON, CURSOR, PNG or RCDATA)");
        CompileFileResource(args, name, kind, source);
    }
}

void Compiler::CompileStringTable(Source& source, const Line& header) {
    for (;;) {
        const Line& line = BlockLine(source, header);
        if (IsEnd(line))
            return;
        Statement args(line, m_symbols);
        const std::uint16_t id = args.Id("a string id");
        std::u16string text = args.String("the string");
        args.End();
        // The key includes the language, so an id may recur under another LANGUAGE but not in a
        // second table of the same one.
        const auto [it, added] =
            m_strings.try_emplace({m_language, id}, StringEntry{std::move(text), line.where});
        if (!added)
            args.Fail("string " + std::to_string(id) + " is already defined at " + it->second.origin.Text());
    }
}

// The output is a run of words: 1, width, height, item count, then one word per item, with 0 for a
// separator. A 16 by 15 toolbar with BUTTON 100 and SEPARATOR becomes 1, 16, 15, 2, 100, 0.
void Compiler::CompileToolbar(Source& source, const Line& header) {
    Statement args(header, m_symbols);
    args.Word("TOOLBAR");
    const Key name = args.Name("the toolbar name");
    const std::int64_t width = args.Value("the image width");
    const std::int64_t height = args.Value("the image height");
    args.End();
    if (width < 1 || width > 0xFFFF || height < 1 || height > 0xFFFF)
        args.Fail("image size out of range");
    std::vector<std::uint16_t> ids;
    for (;;) {
        const Line& line = BlockLine(source, header);
        if (IsEnd(line))
            break;
        Statement item(line, m_symbols);
        const std::string kind = item.Word("BUTTON or SEPARATOR");
        if (kind == "BUTTON")
            ids.push_back(item.Id("a command id"));
        else if (kind == "SEPARATOR")
            ids.push_back(0);
        else
            item.Fail("expected BUTTON or SEPARATOR, not " + kind);
        item.End();
    }
    if (ids.size() > 0xFFFF)
        args.Fail("too many toolbar items");
    Bytes bytes;
    ByteWriter out(bytes);
    out.Word(1);
    out.Word(static_cast<std::uint16_t>(width));
    out.Word(static_cast<std::uint16_t>(height));
    out.Word(static_cast<std::uint16_t>(ids.size()));
    for (const std::uint16_t id : ids)
        out.Word(id);
    Add(Key::Number(kTypeToolbar), name, std::move(bytes), header.where);
}

// Paths are taken relative to the folder of the resource file, not the working directory. The file
// is read before the kind is examined, so a missing file is reported ahead of an unknown kind.
void Compiler::CompileFileResource(Statement& args, const Key& name, const std::string& kind,
                                   const Source& source) {
    const std::u16string file = args.String("the file name");
    args.End();
    const std::string path = (std::filesystem::path(source.folder) / std::filesystem::path(file)).string();
    Bytes bytes = ReadBinary(path, args.Where());
    if (kind == "BITMAP") {
        // The resource form of a bitmap is the file without its 14-byte file header.
        constexpr size_t kFileHeader = 14;
        // Twelve bytes is the size of the smallest bitmap header that can follow the file header.
        // The size test also keeps the two index reads in range.
        if (bytes.size() < kFileHeader + 12 || bytes[0] != 'B' || bytes[1] != 'M')
            args.Fail("not a BMP file: " + path);
        bytes.erase(bytes.begin(), bytes.begin() + kFileHeader);
        Add(Key::Number(kTypeBitmap), name, std::move(bytes), args.Where());
    } else if (kind == "ICON" || kind == "CURSOR") {
        AddIconGroup(name, bytes, kind == "CURSOR", args.Where());
    } else if (kind == "PNG") {
        if (bytes.size() < 8 || bytes[1] != 'P' || bytes[2] != 'N' || bytes[3] != 'G')
            args.Fail("not a PNG file: " + path);
        Add(Key::Text(kTypePngName), name, std::move(bytes), args.Where());
    } else if (kind == "RCDATA") {
        Add(Key::Number(kTypeRcData), name, std::move(bytes), args.Where());
    } else {
        args.Fail("unknown resource kind " + kind);
    }
}

Bytes Compiler::ReadBinary(const std::string& path, const Location& where) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw CompileError(where, "cannot read " + path);
    // Recorded only once the file has opened, while CompileFile lists its path before trying to
    // read it.
    m_dependencies.push_back(path);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A resource is identified by type, name and current language together, so the same name may be
// given again after a LANGUAGE change.
void Compiler::Add(Key type, Key name, Bytes bytes, const Location& where) {
    for (const Resource& r : m_resources)
        if (r.type == type && r.name == name && r.language == m_language)
            throw CompileError(where, "resource already defined at " + r.origin.Text());
    m_resources.push_back(Resource{std::move(type), std::move(name), m_language, std::move(bytes), where});
}

std::vector<Resource> Compiler::Finish() {
    // Strings travel in blocks of sixteen: block n holds ids (n - 1) * 16 to n * 16 - 1, each a
    // length word and that many UTF-16 units; absent strings have length 0.
    std::map<std::pair<std::uint16_t, std::uint16_t>, std::vector<const StringEntry*>> blocks;
    for (const auto& [key, entry] : m_strings) {
        // Id 35 goes to block 35 / 16 + 1 = 3, at index 35 % 16 = 3. The resize fills a new block
        // with null pointers and changes nothing on later visits.
        auto& block = blocks[{key.first, static_cast<std::uint16_t>(key.second / 16 + 1)}];
        block.resize(16);
        block[key.second % 16] = &entry;
    }
    for (const auto& [key, strings] : blocks) {
        Bytes bytes;
        ByteWriter out(bytes);
        for (const StringEntry* entry : strings) {
            const std::u16string text = entry ? entry->text : std::u16string();
            // Entry cannot be null in the throw, since an absent string has size 0.
            if (text.size() > 0xFFFF)
                throw CompileError(entry->origin, "string too long");
            // The length counts UTF-16 units and no zero unit follows, which is why
            // ByteWriter::Text is not used here.
            out.Word(static_cast<std::uint16_t>(text.size()));
            for (const char16_t unit : text)
                out.Word(unit);
        }
        // A block exists only because some string was put in it, so the search finds an entry; the
        // first one present lends its location.
        const Location& origin =
            (*std::find_if(strings.begin(), strings.end(), [](auto* e) { return e; }))->origin;
        // Pushed directly because Add would stamp the current m_language, which by now is whatever
        // the last file left, instead of the language of the block. The map keys already rule out
        // duplicates.
        m_resources.push_back(
            Resource{Key::Number(kTypeString), Key::Number(key.second), key.first, std::move(bytes), origin});
    }
    return std::move(m_resources);
}

} // namespace rescomp
