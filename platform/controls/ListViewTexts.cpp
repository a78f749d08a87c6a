/*
 * Stores the texts of rows back to back in large chunks, so that a row needs one small record
 * rather than a string for each sub-item. A record points at its texts, parted by NULs, with a
 * byte for each character while all are below 256 and a wchar_t otherwise. New room comes from
 * m_cursor in the newest chunk, and only the record ending there can grow in place or give room
 * back. Other room given up is counted in m_unused until Reset frees the chunks. Records hold
 * plain pointers, so none may be used after that.
 */
#include "platform/controls/ListViewTexts.h"

#include "platform/controls/ListViewHugePages.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <new>
#include <utility>

namespace platform::controls {

namespace {

// Chunks start small, so that a list of a few rows costs little, and double up to a huge page,
// which spares most of the page faults of first touching them; they grow no further, since the
// unused end of the newest chunk is memory the list holds for nothing.
constexpr std::size_t kFirstChunk = 64 * 1024;
constexpr std::size_t kLargestChunk = kHugePageBytes;
// A chunk holds at least this many rows' texts: larger texts get a chunk of their own.
constexpr std::size_t kRowsAChunkAtLeast = 4;

bool FitsNarrow(std::wstring_view text) {
    // The cast turns a negative value, where wchar_t is signed, into a large one that fails the
    // test.
    return std::all_of(text.begin(), text.end(),
                       [](wchar_t c) { return static_cast<std::uint32_t>(c) < 256; });
}

// The position of the first NUL from `p` on, or `end`.
const unsigned char* FindEnd(const unsigned char* p, const unsigned char* end) {
    const void* nul = std::memchr(p, 0, static_cast<std::size_t>(end - p));
    return nul != nullptr ? static_cast<const unsigned char*>(nul) : end;
}

const wchar_t* FindEnd(const wchar_t* p, const wchar_t* end) {
    const wchar_t* nul = std::wmemchr(p, L'\0', static_cast<std::size_t>(end - p));
    return nul != nullptr ? nul : end;
}

// Where sub-item `subItem` starts among the record's characters, and how many sub-items lie before
// it; past the last text when the record holds fewer.
template <class Char> std::pair<const Char*, int> FindSubItem(const Char* p, const Char* end, int subItem) {
    int present = 0;
    // Among the texts "ab", "" and "c", six characters with their NULs, sub-item 2 is found at
    // offset 4 with 2 before it. Sub-item 5 stops at offset 6, the end, with only 3.
    for (; present < subItem && p < end; ++present) {
        p = FindEnd(p, end) + 1;
    }
    return {p, present};
}

} // namespace

std::wstring ListViewTexts::Text::Str() const {
    std::wstring text(m_length, L'\0');
    CopyTo(text.data(), m_length);
    return text;
}

// Cuts the text at `count` and writes no NUL after it; the caller ends the string from the number
// returned.
std::size_t ListViewTexts::Text::CopyTo(wchar_t* out, std::size_t count) const {
    const std::size_t n = std::min(count, m_length);
    if (m_wide) {
        std::wmemcpy(out, reinterpret_cast<const wchar_t*>(m_at), n);
    } else {
        const auto* bytes = reinterpret_cast<const unsigned char*>(m_at);
        std::copy(bytes, bytes + n, out);
    }
    return n;
}

ListViewTexts::~ListViewTexts() {
    Reset();
}

ListViewTexts::ListViewTexts(ListViewTexts&& other) noexcept {
    *this = std::move(other);
}

// The chunks stay where they are in memory and only change owner, so records made by `other`
// remain good and now belong to this store. `other` is left empty and can be filled again.
ListViewTexts& ListViewTexts::operator=(ListViewTexts&& other) noexcept {
    if (this != &other) {
        Reset();
        m_chunks = std::exchange(other.m_chunks, {});
        m_cursor = std::exchange(other.m_cursor, nullptr);
        m_left = std::exchange(other.m_left, 0);
        m_nextChunk = std::exchange(other.m_nextChunk, 0);
        m_held = std::exchange(other.m_held, 0);
        m_unused = std::exchange(other.m_unused, 0);
    }
    return *this;
}

// The result points at the record's characters rather than copying them, so it must not be kept
// past a Set or Release of that record or a Reset of the store. A sub-item past the last text
// reads as empty.
ListViewTexts::Text ListViewTexts::Get(const Record& record, int subItem) {
    if (record.wide) {
        const auto* base = reinterpret_cast<const wchar_t*>(record.at);
        const wchar_t* end = base + record.size;
        const wchar_t* p = FindSubItem(base, end, subItem).first;
        return p < end ? Text(reinterpret_cast<const std::byte*>(p),
                              static_cast<std::size_t>(FindEnd(p, end) - p), true)
                       : Text();
    }
    const auto* base = reinterpret_cast<const unsigned char*>(record.at);
    const unsigned char* end = base + record.size;
    const unsigned char* p = FindSubItem(base, end, subItem).first;
    return p < end ? Text(reinterpret_cast<const std::byte*>(p),
                          static_cast<std::size_t>(FindEnd(p, end) - p), false)
                   : Text();
}

void ListViewTexts::SetCallback(Record& record, int subItem, bool callback) {
    // The marks are bits of one 32-bit word, and a shift by 32 or more is undefined, so sub-items
    // outside it are ignored.
    if (subItem < 0 || subItem >= 32) {
        return;
    }
    const std::uint32_t bit = 1U << subItem;
    record.callbacks = callback ? (record.callbacks | bit) : (record.callbacks & ~bit);
}

void ListViewTexts::Set(Record& record, int subItem, std::wstring_view text) {
    // A NUL parts the texts of a record, so one inside a text would push the later sub-items along
    // by one. When there is none, find returns npos and the whole text is kept.
    text = text.substr(0, std::min(text.size(), text.find(L'\0')));
    if (!record.wide && FitsNarrow(text)) {
        SetChars<unsigned char>(record, subItem, text);
        return;
    }
    // A record never goes back to bytes: once wide, it takes narrow texts as wchar_t too.
    if (!record.wide) {
        Widen(record);
    }
    SetChars<wchar_t>(record, subItem, text);
}

template <class Char> void ListViewTexts::SetChars(Record& record, int subItem, std::wstring_view text) {
    auto* base = reinterpret_cast<Char*>(record.at);
    const auto [p, present] = FindSubItem<Char>(base, base + record.size, subItem);
    const Char* end = base + record.size;
    const auto before = static_cast<std::size_t>(p - base);
    // The lengths count each text's closing NUL, the last one's too. Setting sub-item 3 to "x" in
    // a record of "ab" and "cd" gives before 6, oldLength 0, padding 1 for the empty sub-item 2,
    // and newLength 3, so size goes from 6 to 9.
    const std::size_t oldLength = p < end ? static_cast<std::size_t>(FindEnd(p, end) - p) + 1 : 0;
    const auto padding = static_cast<std::size_t>(subItem - present); // empty texts up to this one
    const std::size_t after = record.size - before - oldLength;
    const std::size_t newLength = padding + text.size() + 1;
    const std::size_t size = before + newLength + after;
    const std::size_t oldBytes = record.size * sizeof(Char);
    const std::size_t bytes = size * sizeof(Char);

    Char* target = base;
    if (bytes > oldBytes && !(IsNewest(record) && bytes - oldBytes <= m_left)) {
        // Nowhere to grow: the texts move to the end, leaving their old place unused.
        target = reinterpret_cast<Char*>(Allocate(bytes, alignof(Char)));
        std::copy_n(base, before, target);
        std::copy_n(base + before + oldLength, after, target + before + newLength);
        m_unused += oldBytes;
    } else {
        // The later texts move before the new one is written, which might otherwise run over them,
        // and the two places may overlap. `text` must therefore not lie inside this record.
        std::memmove(base + before + newLength, base + before + oldLength, after * sizeof(Char));
        if (IsNewest(record)) {
            // The newest texts take or give back room at the end of their chunk.
            m_cursor = record.at + bytes;
            m_left = m_left + oldBytes - bytes;
        } else {
            m_unused += oldBytes - bytes;
        }
    }
    m_held = m_held + bytes - oldBytes;
    Char* out = std::fill_n(target + before, padding, Char{0});
    out = std::transform(text.begin(), text.end(), out, [](wchar_t c) { return static_cast<Char>(c); });
    *out = Char{0};
    record.at = reinterpret_cast<std::byte*>(target);
    record.size = static_cast<std::uint32_t>(size);
}

// The old bytes count as unused even when they were the newest. The record changes only after
// Allocate has succeeded, so a throw leaves it as it was.
void ListViewTexts::Widen(Record& record) {
    const std::size_t bytes = record.size * sizeof(wchar_t);
    auto* wide = reinterpret_cast<wchar_t*>(Allocate(bytes, alignof(wchar_t)));
    const auto* narrow = reinterpret_cast<const unsigned char*>(record.at);
    std::copy(narrow, narrow + record.size, wide);
    m_unused += record.size;
    m_held += bytes - record.size;
    record.at = reinterpret_cast<std::byte*>(wide);
    record.wide = 1;
}

ListViewTexts::Record ListViewTexts::Add(std::wstring_view texts) {
    Record record;
    if (texts.empty()) {
        return record;
    }
    record.wide = FitsNarrow(texts) ? 0 : 1;
    record.size = static_cast<std::uint32_t>(texts.size());
    // Bytes depends on the record's size and width, so both are set before this call.
    record.at = Allocate(Bytes(record), record.wide ? alignof(wchar_t) : 1);
    if (record.wide) {
        std::copy(texts.begin(), texts.end(), reinterpret_cast<wchar_t*>(record.at));
    } else {
        std::transform(texts.begin(), texts.end(), reinterpret_cast<unsigned char*>(record.at),
                       [](wchar_t c) { return static_cast<unsigned char>(c); });
    }
    m_held += Bytes(record);
    return record;
}

ListViewTexts::Record ListViewTexts::Copy(const Record& record) {
    Record copy = record;
    if (record.size == 0) {
        copy.at = nullptr;
        return copy;
    }
    // Allocate frees and moves nothing, so the source may lie in this same store and still be read
    // afterwards.
    copy.at = Allocate(Bytes(record), record.wide ? alignof(wchar_t) : 1);
    std::memcpy(copy.at, record.at, Bytes(record));
    m_held += Bytes(record);
    return copy;
}

// Room comes back only from the end. With byte records of 10 and then 20 characters last in the
// chunk, releasing the second and then the first returns all 30 bytes to m_left; releasing the
// first one first leaves its 10 unused.
void ListViewTexts::Release(Record& record) {
    if (IsNewest(record)) {
        m_cursor = record.at;
        m_left += Bytes(record);
    } else {
        m_unused += Bytes(record);
    }
    m_held -= Bytes(record);
    record = Record{};
}

// Ending at m_cursor is not enough: when the newest chunk has been emptied, the cursor is at its
// base, where a record of an earlier chunk next to it in memory could end. Hence the test against
// the base.
bool ListViewTexts::IsNewest(const Record& record) const {
    return record.at != nullptr && record.at + Bytes(record) == m_cursor && !m_chunks.empty() &&
           record.at >= m_chunks.back().base;
}

std::byte* ListViewTexts::Allocate(std::size_t bytes, std::size_t align) {
    // An address 3 past a multiple of 4 needs (4 - 3) % 4 = 1 byte skipped; the outer remainder
    // turns a skip of 4 into 0 when the address is already aligned.
    const std::size_t skip = (align - reinterpret_cast<std::uintptr_t>(m_cursor) % align) % align;
    if (skip + bytes <= m_left) {
        std::byte* at = m_cursor + skip;
        m_cursor = at + bytes;
        m_left -= skip + bytes;
        return at;
    }
    // m_nextChunk holds the size of the newest shared chunk, not of the one to come, and is 0
    // before the first.
    const std::size_t next = m_nextChunk == 0 ? kFirstChunk : std::min(m_nextChunk * 2, kLargestChunk);
    // Against a first chunk of 64 KB the limit is 16,384 bytes. A larger block leaves m_cursor,
    // m_left and m_nextChunk alone, so it does not hasten the doubling.
    if (bytes > next / kRowsAChunkAtLeast) {
        // Its own chunk, kept before the newest so that the newest keeps its room for the rows
        // that come next.
        std::byte* at = NewChunk(bytes);
        std::swap(m_chunks.back(), m_chunks[m_chunks.size() - (m_chunks.size() > 1 ? 2 : 1)]);
        return at;
    }
    // Whatever was left in the previous chunk is not handed out again. A fresh chunk starts
    // aligned for wchar_t, so nothing is skipped.
    std::byte* at = NewChunk(next);
    m_nextChunk = next;
    m_cursor = at + bytes;
    m_left = next - bytes;
    return at;
}

std::byte* ListViewTexts::NewChunk(std::size_t bytes) {
    // aligned_alloc wants a size that is a multiple of the alignment, so only whole huge pages go
    // to it. Both kinds of block are given back with std::free.
    const bool huge = bytes % kHugePageBytes == 0;
    void* chunk = huge ? std::aligned_alloc(kHugePageBytes, bytes) : std::malloc(bytes);
    if (chunk == nullptr) {
        throw std::bad_alloc();
    }
    AdviseHugePages(chunk, bytes);
    try {
        m_chunks.push_back(Chunk{static_cast<std::byte*>(chunk), bytes});
    } catch (...) {
        // Until it is in m_chunks the block has no owner, so Reset would not find it.
        std::free(chunk);
        throw;
    }
    return static_cast<std::byte*>(chunk);
}

void ListViewTexts::Reset() {
    for (const Chunk& chunk : m_chunks) {
        std::free(chunk.base);
    }
    m_chunks.clear();
    m_cursor = nullptr;
    m_left = 0;
    m_nextChunk = 0;
    m_held = 0;
    m_unused = 0;
}

} // namespace platform::controls
