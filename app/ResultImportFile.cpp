#include "app/ResultImportFile.h"

#include "app/ResultMarkup.h"
#include "platform/base/TextCodec.h"
#include "platform/kernel/Path.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t kReadChunkBytes = 64 * 1024;

enum class TextEncoding { kUtf8, kUtf16Le, kUtf16Be };

LPCWSTR EncodingName(TextEncoding encoding) {
    return encoding == TextEncoding::kUtf8 ? L"UTF-8" : L"UTF-16";
}

// The encoding a declaration names, as one of ours when it is one: an encoding of single bytes
// that is ASCII is read as UTF-8, of which it is a part.
bool DeclaredEncoding(const CString& strName, TextEncoding& encoding) {
    CString name = strName;
    name.MakeLower();
    if (name == L"utf-8" || name == L"utf8" || name == L"us-ascii" || name == L"ascii") {
        encoding = TextEncoding::kUtf8;
        return true;
    }
    if (name == L"utf-16" || name == L"utf16" || name == L"utf-16le" || name == L"utf-16be") {
        encoding = TextEncoding::kUtf16Le;
        return true;
    }
    return false;
}

// The value of encoding="..." in an XML declaration; empty when the line declares none.
CString EncodingOfDeclaration(const CString& line) {
    const std::wstring_view text = line.View();
    if (text.find(L"<?xml") == std::wstring_view::npos)
        return CString();
    std::size_t at = text.find(L"encoding");
    if (at == std::wstring_view::npos)
        return CString();
    at = text.find(L'=', at);
    if (at == std::wstring_view::npos)
        return CString();
    at = text.find_first_not_of(L" \t", at + 1);
    if (at == std::wstring_view::npos || (text[at] != L'"' && text[at] != L'\''))
        return CString();
    const std::size_t end = text.find(text[at], at + 1);
    if (end == std::wstring_view::npos)
        return CString();
    return CString(std::wstring(text.substr(at + 1, end - at - 1)));
}

// The line without the tags, which count only with the indentation the exporter writes.
CString StripTags(const CString& line, LPCWSTR open, LPCWSTR close) {
    CString text = line;
    text.Replace(open, L"");
    text.Replace(close, L"");
    return text;
}

// Leading blanks skipped, digits up to the first other character; 0 without any.
int ReadEntryCount(const CString& text) {
    std::size_t i = 0;
    const std::wstring_view view = text.View();
    while (i < view.size() && (view[i] == L' ' || view[i] == L'\t'))
        ++i;
    long long count = 0;
    for (; i < view.size() && view[i] >= L'0' && view[i] <= L'9' && count < 0x7FFFFFFF; ++i)
        count = count * 10 + (view[i] - L'0');
    return static_cast<int>(std::min<long long>(count, 0x7FFFFFFF));
}

// Whether the folder and name can be a file's: an absolute folder, a name that is one entry of it
// (no separator, no "." or "..", no character a path cannot hold) and lengths the system allows.
bool CanBeAFile(const CString& strFolder, const CString& strName) {
    const std::wstring_view folder = strFolder.View();
    const std::wstring_view name = strName.View();
    const bool unc = platform::path::IsUnc(folder);
    if (name.empty() || name == L"." || name == L".." || (!unc && (folder.empty() || folder[0] != L'/')))
        return false;
    if (name.find_first_of(unc ? std::wstring_view(L"\\/", 2) : std::wstring_view(L"/", 1)) !=
            std::wstring_view::npos ||
        name.find(L'\0') != std::wstring_view::npos || folder.find(L'\0') != std::wstring_view::npos)
        return false;
    const std::size_t nameBytes = platform::text::WideToUtf8(name).size();
    const std::size_t folderBytes = platform::text::WideToUtf8(folder).size();
    return platform::path::NameLength(folder, name) <= platform::path::kMaxNameLength &&
           folderBytes + 1 + nameBytes <= CResultImportFile::kMaxPathBytes;
}

CString ImportErrorText(int error) {
    return CString(platform::text::Utf8ToWide(std::strerror(error)));
}

} // namespace

// The file's lines in its own encoding, each no longer than kMaxLineBytes, read a chunk at a time
// up to the size the file had when it was opened.
class CResultImportFile::LineReader {
public:
    enum class Status { kLine, kEnd, kTooLong, kReadFailed };

    LineReader() = default;
    ~LineReader() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // kNone when the file is open, its size checked and its encoding known.
    Problem Open(const CString& strPath, CString& reason) {
        const std::string path = platform::text::WideToUtf8(strPath.View());
        // Without waiting: a named pipe chosen by mistake must not hang the program.
        m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        struct stat st {};
        if (m_fd < 0 || ::fstat(m_fd, &st) != 0) {
            reason = ImportErrorText(errno);
            return Problem::kCannotOpen;
        }
        if (!S_ISREG(st.st_mode)) {
            reason = L"it is not a file but a folder or a device";
            return Problem::kNotAFile;
        }
        if (st.st_size > kMaxFileBytes) {
            reason.Format(L"it is %lld bytes long, and result files of more than %lld bytes are not read",
                          static_cast<long long>(st.st_size), static_cast<long long>(kMaxFileBytes));
            return Problem::kTooLarge;
        }
        ::fcntl(m_fd, F_SETFL, 0);
        m_remaining = st.st_size;
        if (!Fill()) {
            reason.Format(L"reading it failed: %s", ImportErrorText(m_error).GetString());
            return Problem::kReadFailed;
        }
        DetectEncoding();
        return Problem::kNone;
    }

    TextEncoding Encoding() const { return m_encoding; }
    int LineNumber() const { return m_nLine; }
    int Error() const { return m_error; }
    // A UTF-16 file whose last character lost a byte.
    bool EndsInsideACharacter() const { return m_bCarry; }

    Status Next(CString& line) {
        m_line.clear();
        for (;;) {
            if (m_pos == m_units.size()) {
                if (!Fill())
                    return Status::kReadFailed;
                if (m_pos == m_units.size())
                    break;
            }
            const std::size_t newline = m_units.find(u'\n', m_pos);
            const std::size_t end = newline == std::u16string::npos ? m_units.size() : newline;
            if ((m_line.size() + end - m_pos) * UnitBytes() > kMaxLineBytes) {
                ++m_nLine;
                return Status::kTooLong;
            }
            m_line.append(m_units, m_pos, end - m_pos);
            m_pos = end;
            if (newline != std::u16string::npos) {
                ++m_pos;
                return Finish(line);
            }
        }
        return m_line.empty() ? Status::kEnd : Finish(line);
    }

private:
    std::size_t UnitBytes() const { return m_encoding == TextEncoding::kUtf8 ? 1 : 2; }

    Status Finish(CString& line) {
        ++m_nLine;
        if (!m_line.empty() && m_line.back() == u'\r')
            m_line.pop_back();
        if (m_encoding != TextEncoding::kUtf8) {
            line = CString(platform::text::Utf16ToWide(m_line));
            return Status::kLine;
        }
        // The bytes of an 8-bit line travel one to a unit.
        std::string bytes(m_line.size(), '\0');
        for (std::size_t i = 0; i < m_line.size(); ++i)
            bytes[i] = static_cast<char>(m_line[i]);
        line = CString(platform::text::Utf8ToWide(bytes));
        return Status::kLine;
    }

    // The first bytes tell the encoding: a byte-order mark, or the zero byte beside the '<' that
    // UTF-16 gives the first character of every XML file.
    void DetectEncoding() {
        const std::u16string_view head(m_units);
        if (head.starts_with(u"\xEF\xBB\xBF")) {
            m_pos = 3;
        } else if (head.starts_with(u"\xFF\xFE") || (head.size() >= 2 && head[0] != 0 && head[1] == 0)) {
            m_encoding = TextEncoding::kUtf16Le;
        } else if (head.starts_with(u"\xFE\xFF") || (head.size() >= 2 && head[0] == 0 && head[1] != 0)) {
            m_encoding = TextEncoding::kUtf16Be;
        }
        if (m_encoding == TextEncoding::kUtf8)
            return;
        // What was read as bytes is read again as pairs of them, the mark left out.
        std::u16string bytes = std::move(m_units);
        m_units.clear();
        m_pos = 0;
        AppendUnits(bytes, bytes.starts_with(u"\xFF\xFE") || bytes.starts_with(u"\xFE\xFF") ? 2 : 0);
    }

    void AppendUnits(const std::u16string& bytes, std::size_t from) {
        const bool little = m_encoding == TextEncoding::kUtf16Le;
        for (std::size_t i = from; i < bytes.size(); ++i) {
            if (!m_bCarry) {
                m_carry = bytes[i];
                m_bCarry = true;
                continue;
            }
            const char16_t first = m_carry;
            const char16_t second = bytes[i];
            m_units.push_back(static_cast<char16_t>(little ? first | (second << 8) : (first << 8) | second));
            m_bCarry = false;
        }
    }

    // The next chunk, the units already taken dropped; false on a read error.
    bool Fill() {
        m_units.erase(0, m_pos);
        m_pos = 0;
        if (m_remaining <= 0)
            return true;
        char chunk[kReadChunkBytes];
        const auto wanted = static_cast<std::size_t>(std::min<std::int64_t>(m_remaining, sizeof(chunk)));
        ssize_t got = 0;
        do {
            got = ::read(m_fd, chunk, wanted);
        } while (got < 0 && errno == EINTR);
        if (got < 0) {
            m_error = errno;
            return false;
        }
        // A file cut shorter while it is read ends where it now ends.
        m_remaining = got == 0 ? 0 : m_remaining - got;
        std::u16string bytes(static_cast<std::size_t>(got), u'\0');
        for (ssize_t i = 0; i < got; ++i)
            bytes[static_cast<std::size_t>(i)] = static_cast<unsigned char>(chunk[i]);
        if (m_encoding == TextEncoding::kUtf8)
            m_units += bytes;
        else
            AppendUnits(bytes, 0);
        return true;
    }

    int m_fd = -1;
    std::int64_t m_remaining = 0;
    int m_error = 0;
    TextEncoding m_encoding = TextEncoding::kUtf8;
    // Bytes of an 8-bit file, or the code units of a UTF-16 one.
    std::u16string m_units;
    std::size_t m_pos = 0;
    std::u16string m_line;
    char16_t m_carry = 0;
    bool m_bCarry = false;
    int m_nLine = 0;
};

bool CResultImportFile::Read(const CString& strPath) {
    *this = CResultImportFile();
    LineReader reader;
    CString reason;
    if (const Problem opened = reader.Open(strPath, reason); opened != Problem::kNone)
        return Fail(opened, 0, reason);
    return ReadLines(reader);
}

bool CResultImportFile::Fail(Problem problem, int nLine, const CString& strReason) {
    m_problem = problem;
    m_nProblemLine = nLine;
    m_strReason = strReason;
    return false;
}

bool CResultImportFile::ReadLines(LineReader& reader) {
    CString line;
    CString reason;
    for (;;) {
        switch (reader.Next(line)) {
        case LineReader::Status::kLine:
            break;
        case LineReader::Status::kTooLong:
            reason.Format(L"line %d is longer than %d bytes, which no entry of a result file is",
                          reader.LineNumber(), static_cast<int>(kMaxLineBytes));
            return Fail(Problem::kLineTooLong, reader.LineNumber(), reason);
        case LineReader::Status::kReadFailed:
            reason.Format(L"reading it failed after line %d: %s", reader.LineNumber(),
                          ImportErrorText(reader.Error()).GetString());
            return Fail(Problem::kReadFailed, reader.LineNumber(), reason);
        case LineReader::Status::kEnd:
            if (!m_bInResults && !m_bEnded)
                return Fail(Problem::kNotResults, 0, L"it holds no result list (no <RESULT> element)");
            if (!m_bEnded || reader.EndsInsideACharacter()) {
                reason.Format(L"it ends at line %d, inside its result list: the file was cut short",
                              reader.LineNumber());
                return Fail(Problem::kTruncated, reader.LineNumber(), reason);
            }
            return true;
        }
        if (reader.LineNumber() == 1) {
            const CString declared = EncodingOfDeclaration(line);
            TextEncoding encoding = reader.Encoding();
            if (!declared.IsEmpty() && !DeclaredEncoding(declared, encoding)) {
                reason.Format(L"line 1 declares the encoding \"%s\"; only UTF-8 and UTF-16 are read",
                              declared.GetString());
                return Fail(Problem::kEncoding, 1, reason);
            }
            if ((encoding == TextEncoding::kUtf8) != (reader.Encoding() == TextEncoding::kUtf8)) {
                reason.Format(L"line 1 declares the encoding \"%s\", but the file is written in %s",
                              declared.GetString(), EncodingName(reader.Encoding()));
                return Fail(Problem::kEncoding, 1, reason);
            }
        }
        TakeLine(line);
    }
}

void CResultImportFile::TakeLine(const CString& line) {
    if (m_bEnded)
        return;
    if (!m_bInResults) {
        m_bInResults = line.Find(L"<RESULT>") >= 0;
        return;
    }
    if (line.Find(L"</RESULT>") >= 0) {
        m_bEnded = true;
    } else if (line.Find(L"<COUNT>") >= 0) {
        m_nCount = ReadEntryCount(StripTags(line, L"\t<COUNT>", L"</COUNT>"));
    } else if (line.Find(L"<NAME>") >= 0) {
        m_strName = resultmarkup::Unescape(StripTags(line, L"\t\t<NAME>", L"</NAME>"));
    } else if (line.Find(L"<PATH>") >= 0) {
        AddEntry(resultmarkup::Unescape(StripTags(line, L"\t\t<PATH>", L"</PATH>")));
    }
}

void CResultImportFile::AddEntry(const CString& strFolder) {
    // A folder without a name before it completes nothing, and the name waits for the next folder.
    if (m_strName.IsEmpty())
        return;
    if (CanBeAFile(strFolder, m_strName)) {
        if (m_folders.empty() || m_folders.back() != strFolder)
            m_folders.push_back(strFolder);
        m_entries.push_back(Entry{m_strName, m_folders.size() - 1});
    }
    m_strName.Empty();
}
