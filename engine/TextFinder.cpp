#include "engine/TextFinder.h"

#include "engine/SegmentSearch.h"
#include "engine/StreamMatcher.h"
#include "engine/TextDecoder.h"
#include "engine/WildcardMatch.h"
#include "platform/kernel/TextUnicode.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::FileReader;

// As many bytes as one chunk of the file's start that decides its encoding.
constexpr std::size_t kEncodingSample = 30000;

// Bytes read block by block behind a kept tail of the previous ones, in a buffer that outlives it.
class Window {
public:
    Window(FileReader& file, std::vector<char>& bytes, std::size_t blockSize)
        : m_file(file), m_bytes(bytes), m_blockSize(blockSize) {}

    // Keeps the last keep bytes of the window and appends the next block; false on a read
    // error. At the end of the file the window ends too.
    bool Advance(std::size_t keep) {
        keep = std::min(keep, m_filled);
        const std::size_t need = keep + m_blockSize;
        if (m_bytes.size() < need)
            m_bytes.resize(need);
        std::memmove(m_bytes.data(), m_bytes.data() + m_filled - keep, keep);
        std::size_t got = 0;
        if (!m_file.Read(m_bytes.data() + keep, m_blockSize, got)) {
            m_failed = true;
            return false;
        }
        m_filled = keep + got;
        m_fresh = got;
        return true;
    }

    std::string_view All() const { return {m_bytes.data(), m_filled}; }
    // The bytes the last Advance added.
    std::string_view Fresh() const { return {m_bytes.data() + m_filled - m_fresh, m_fresh}; }
    bool AtEnd() const { return m_fresh == 0; }
    bool Failed() const { return m_failed; }

private:
    FileReader& m_file;
    std::vector<char>& m_bytes;
    const std::size_t m_blockSize;
    std::size_t m_filled = 0;
    std::size_t m_fresh = 0;
    bool m_failed = false;
};

// The general way, for patterns with no literal to look for first: decode the text and match it
// as it comes. start is what the window's first Advance brought.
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

// A pattern of the form "*a*b*", each segment's first match looked for after the last's, as the
// byte search of each.
bool FindSegments(Window& window, const std::vector<engine::SegmentSearch>& segments) {
    engine::DecodedPiece scratch;
    std::size_t from = 0;
    std::size_t next = 0;
    for (;;) {
        const bool last = window.AtEnd();
        const std::string_view bytes = window.All();
        const engine::SegmentSearch::Outcome outcome = segments[next].Find(bytes, from, last, scratch);
        if (outcome.found) {
            from = outcome.at;
            if (++next == segments.size())
                return true;
            continue;
        }
        if (last || !window.Advance(bytes.size() - outcome.at))
            return false;
        from = 0;
    }
}

// The byte search of each segment of a pattern "*a*b*" in the encoding; nothing for a pattern of
// another form or with a segment that has no literal character.
std::optional<std::vector<engine::SegmentSearch>> SegmentSearches(const engine::WildcardPattern& pattern,
                                                                  engine::Encoding encoding) {
    if (!pattern.HasStar() || !pattern.Head().empty() || !pattern.Tail().empty() || pattern.Middles().empty())
        return std::nullopt;
    std::vector<engine::SegmentSearch> searches;
    for (const engine::WildcardPattern::Segment& segment : pattern.Middles()) {
        std::optional<engine::SegmentSearch> search = engine::SegmentSearch::Make(pattern, segment, encoding);
        if (!search)
            return std::nullopt;
        searches.push_back(std::move(*search));
    }
    return searches;
}

} // namespace

struct CTextFinder::Prepared {
    explicit Prepared(std::wstring text)
        : text(std::move(text)), pattern(this->text, false),
          utf8(SegmentSearches(pattern, engine::Encoding::Utf8)),
          utf16(SegmentSearches(pattern, engine::Encoding::Utf16Le)) {}

    std::wstring text;
    engine::WildcardPattern pattern;
    // For "*a*b*": the byte search in each encoding.
    std::optional<std::vector<engine::SegmentSearch>> utf8;
    std::optional<std::vector<engine::SegmentSearch>> utf16;
};

CTextFinder::CTextFinder(std::size_t blockSize) : m_blockSize(blockSize) {}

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
    m_bReadFailed = false;
    if (!m_bOpen || pszPattern == nullptr)
        return FALSE;
    if (!m_prepared || m_prepared->text != pszPattern)
        m_prepared = std::make_unique<Prepared>(pszPattern);
    const Prepared& prepared = *m_prepared;
    Window window(*m_file, m_buffer, m_blockSize);
    const bool found = [&] {
        if (!window.Advance(0) || window.AtEnd())
            return false;
        const std::string_view first = window.Fresh();
        // An even sample: a file's first bytes cut at an odd count would never look like UTF-16.
        const std::size_t sample = std::min(first.size(), kEncodingSample) & ~std::size_t{1};
        const bool utf16 = IsTextUnicode(first.data(), static_cast<int>(sample), nullptr) != FALSE;
        const auto& searches = utf16 ? prepared.utf16 : prepared.utf8;
        if (searches)
            return FindSegments(window, *searches);
        const engine::Encoding encoding = utf16 ? engine::Encoding::Utf16Le : engine::Encoding::Utf8;
        return MatchDecoded(window, first, encoding, prepared.pattern);
    }();
    m_bReadFailed = !found && window.Failed();
    return found ? TRUE : FALSE;
}
