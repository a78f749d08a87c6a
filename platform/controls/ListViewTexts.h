#pragma once
// Where a list view keeps its rows' texts: each row's sub-item texts one after another, each ended
// by a NUL, in large chunks that every row shares. A row whose characters all lie below 256 keeps
// them in a byte each, as nearly every file name, folder, size and date does; a row with any other
// character keeps all of its own whole. A million rows of six texts then cost a few dozen chunks
// and a quarter of the memory of wide characters, which matters most as the memory is touched
// for the first time. A row's texts grow in place while they are the newest (a row is inserted,
// then its sub-items are set one by one); otherwise they move to the end, and their old place stays
// unused until the list copies its texts into a fresh store. One thread uses a store: the list's.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::controls {

class ListViewTexts {
public:
    // One row's texts: where they are and how many characters they take, terminators included.
    // Sub-items missing at the end are empty.
    struct Record {
        std::byte* at = nullptr;
        std::uint32_t size : 31 = 0;
        std::uint32_t wide : 1 = 0; // wchar_t characters, else a byte each
        // The sub-items (below 32) whose text the parent gives when asked; those from 32 up store
        // what they get.
        std::uint32_t callbacks = 0;
    };
    // A sub-item's text where it is kept, a byte or a wchar_t a character.
    class Text {
    public:
        Text() = default;
        Text(const std::byte* at, std::size_t length, bool wide) : m_at(at), m_length(length), m_wide(wide) {}
        std::size_t size() const { return m_length; }
        bool empty() const { return m_length == 0; }
        wchar_t operator[](std::size_t i) const {
            return m_wide ? reinterpret_cast<const wchar_t*>(m_at)[i]
                          : static_cast<wchar_t>(static_cast<unsigned char>(m_at[i]));
        }
        std::wstring Str() const;
        // Copies up to `count` characters; the number copied.
        std::size_t CopyTo(wchar_t* out, std::size_t count) const;

    private:
        const std::byte* m_at = nullptr;
        std::size_t m_length = 0;
        bool m_wide = false;
    };

    ListViewTexts() = default;
    ~ListViewTexts();
    ListViewTexts(ListViewTexts&& other) noexcept;
    ListViewTexts& operator=(ListViewTexts&& other) noexcept;
    ListViewTexts(const ListViewTexts&) = delete;
    ListViewTexts& operator=(const ListViewTexts&) = delete;

    // The text of a sub-item; empty when it was never set. It stays where it is until the record
    // or the store changes.
    static Text Get(const Record& record, int subItem);
    static bool IsCallback(const Record& record, int subItem) {
        return subItem >= 0 && subItem < 32 && (record.callbacks >> subItem & 1U) != 0;
    }
    static void SetCallback(Record& record, int subItem, bool callback);

    // Sets one sub-item's text; the text ends at its first NUL, which would split it in two.
    // Throws std::bad_alloc when memory is out, the record as it was.
    void Set(Record& record, int subItem, std::wstring_view text);
    // A record of the texts given whole, sub-item after sub-item, each ended by a NUL.
    Record Add(std::wstring_view texts);
    // A copy, in this store, of a record of another.
    Record Copy(const Record& record);
    // The record's place is no longer any row's.
    void Release(Record& record);

    // Bytes the rows hold, and those that rows left behind, which a fresh store gives back.
    std::size_t Held() const { return m_held; }
    std::size_t Unused() const { return m_unused; }
    // Gives every chunk back; no record of the store may be in use.
    void Reset();

private:
    struct Chunk {
        std::byte* base;
        std::size_t size;
    };

    template <class Char> void SetChars(Record& record, int subItem, std::wstring_view text);
    // Moves the record's texts to wide characters, to take a character from 256 up.
    void Widen(Record& record);
    // Room for `bytes` bytes at a multiple of `align` (a power of two): at the end of the newest
    // chunk, in a new one, or, for texts too large to share one, in a chunk of their own.
    std::byte* Allocate(std::size_t bytes, std::size_t align);
    std::byte* NewChunk(std::size_t bytes);
    static std::size_t Bytes(const Record& record) {
        return record.size * (record.wide ? sizeof(wchar_t) : 1);
    }
    // Whether the record ends where the newest chunk's free room begins.
    bool IsNewest(const Record& record) const;

    std::vector<Chunk> m_chunks;
    std::byte* m_cursor = nullptr; // the newest chunk's free room
    std::size_t m_left = 0;
    std::size_t m_nextChunk = 0;
    std::size_t m_held = 0;
    std::size_t m_unused = 0;
};

} // namespace platform::controls
