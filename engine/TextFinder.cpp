#include "engine/TextFinder.h"

#include "engine/AsciiNoCaseSearcher.h"
#include "engine/StreamMatcher.h"
#include "engine/TextDecoder.h"
#include "engine/WildcardMatch.h"
#include "platform/base/TextCodec.h"
#include "platform/kernel/TextUnicode.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::FileReader;

// Large enough that a read costs little next to scanning it, small enough for forty workers.
constexpr std::size_t kBlockSize = 256 * 1024;
// As many bytes as one chunk of the file's start that decides its encoding.
constexpr std::size_t kEncodingSample = 30000;
// No character takes more bytes than this in UTF-8.
constexpr std::size_t kMaxCharacterBytes = 4;

// Bytes read block by block behind a kept tail of the previous ones, in a buffer that outlives it.
class Window {
public:
    Window(FileReader& file, std::vector<char>& bytes) : m_file(file), m_bytes(bytes) {}

    // Keeps the last keep bytes of the window and appends the next block; false on a read
    // error. At the end of the file the window ends too.
    bool Advance(std::size_t keep) {
        keep = std::min(keep, m_filled);
        const std::size_t need = keep + kBlockSize;
        if (m_bytes.size() < need)
            m_bytes.resize(need);
        std::memmove(m_bytes.data(), m_bytes.data() + m_filled - keep, keep);
        std::size_t got = 0;
        if (!m_file.Read(m_bytes.data() + keep, kBlockSize, got))
            return false;
        m_filled = keep + got;
        m_fresh = got;
        return true;
    }

    std::string_view All() const { return {m_bytes.data(), m_filled}; }
    // The bytes the last Advance added.
    std::string_view Fresh() const { return {m_bytes.data() + m_filled - m_fresh, m_fresh}; }
    bool AtEnd() const { return m_fresh == 0; }

private:
    FileReader& m_file;
    std::vector<char>& m_bytes;
    std::size_t m_filled = 0;
    std::size_t m_fresh = 0;
};

// The general way: decode the text and match it as it comes. start is what the window's last
// Advance brought (or more, when a faster search hands over in the middle of the file).
bool MatchDecoded(Window& window, std::string_view start, engine::TextDecoder::Encoding encoding,
                  const engine::WildcardPattern& pattern) {
    engine::TextDecoder decoder(encoding);
    engine::StreamMatcher matcher(pattern);
    std::string_view bytes = start;
    for (;;) {
        if (matcher.Feed(decoder.Decode(bytes, false)))
            return matcher.Finish();
        if (!window.Advance(0))
            return false;
        if (window.AtEnd())
            break;
        bytes = window.Fresh();
    }
    matcher.Feed(decoder.Decode({}, true));
    return matcher.Finish();
}

// The UTF-8 forms of the characters outside ASCII that lower-case into one of the needle's
// letters: the byte search cannot see them, so a block holding one is decoded instead.
std::vector<std::string> EncodingsFoldingInto(std::string_view needle) {
    std::vector<std::string> encodings;
    for (const engine::FoldingToAscii& folding : engine::CharactersFoldingToAscii()) {
        if (needle.find(folding.folded) != std::string_view::npos)
            encodings.push_back(platform::text::WideToUtf8(std::wstring(1, folding.ch)));
    }
    return encodings;
}

// "*word*" with an ASCII word in a UTF-8 file: a byte search, each block behind the tail of the
// one before so that a word across their border is seen.
bool FindAsciiWord(Window& window, const engine::AsciiNoCaseSearcher& searcher,
                   const std::vector<std::string>& hidden, const engine::WildcardPattern& pattern) {
    const std::size_t keep = kMaxCharacterBytes * searcher.Length() - 1;
    for (;;) {
        const std::string_view bytes = window.All();
        const bool holdsHidden =
            std::any_of(hidden.begin(), hidden.end(), [bytes](const std::string& encoded) {
                return bytes.find(encoded) != std::string_view::npos;
            });
        if (holdsHidden)
            return MatchDecoded(window, bytes, engine::TextDecoder::Encoding::Utf8, pattern);
        if (searcher.Find(bytes) != std::string_view::npos)
            return true;
        if (!window.Advance(keep) || window.AtEnd())
            return false;
    }
}

bool IsAscii(const std::wstring& text) {
    return std::all_of(text.begin(), text.end(), [](wchar_t ch) { return ch < 0x80; });
}

} // namespace

struct CTextFinder::Prepared {
    explicit Prepared(std::wstring text) : text(std::move(text)), pattern(this->text, false) {
        const auto word = pattern.ContainedLiteral();
        if (!word || !IsAscii(*word))
            return;
        const std::string needle = platform::text::WideToUtf8(*word);
        searcher.emplace(needle);
        hidden = EncodingsFoldingInto(needle);
    }

    std::wstring text;
    engine::WildcardPattern pattern;
    // For "*word*" with an ASCII word: the byte search, and the characters it cannot see.
    std::optional<engine::AsciiNoCaseSearcher> searcher;
    std::vector<std::string> hidden;
};

CTextFinder::CTextFinder() = default;

CTextFinder::~CTextFinder() = default;

void CTextFinder::Open(LPCWSTR pszPath) {
    m_file.reset();
    Open(pszPath != nullptr ? FileReader::Open(pszPath) : nullptr);
}

void CTextFinder::Open(std::unique_ptr<FileReader> file) {
    m_file = std::move(file);
    m_bOpen = m_file ? TRUE : FALSE;
}

BOOL CTextFinder::Find(LPCWSTR pszPattern) {
    if (!m_bOpen || pszPattern == nullptr)
        return FALSE;
    if (!m_prepared || m_prepared->text != pszPattern)
        m_prepared = std::make_unique<Prepared>(pszPattern);
    const Prepared& prepared = *m_prepared;
    Window window(*m_file, m_buffer);
    if (!window.Advance(0) || window.AtEnd())
        return FALSE;

    const std::string_view first = window.Fresh();
    // An even sample: a file's first bytes cut at an odd count would never look like UTF-16.
    const std::size_t sample = std::min(first.size(), kEncodingSample) & ~std::size_t{1};
    const bool utf16 = IsTextUnicode(first.data(), static_cast<int>(sample), nullptr) != FALSE;
    if (!utf16 && prepared.searcher)
        return FindAsciiWord(window, *prepared.searcher, prepared.hidden, prepared.pattern) ? TRUE : FALSE;
    const auto encoding =
        utf16 ? engine::TextDecoder::Encoding::Utf16Le : engine::TextDecoder::Encoding::Utf8;
    return MatchDecoded(window, first, encoding, prepared.pattern) ? TRUE : FALSE;
}
