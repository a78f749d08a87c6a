#pragma once
// The list view's table of rows: plain records in one mapping of their own that grows by half its
// size or more. The mapping grows by moving its pages rather than copying them into fresh ones, so
// a table of a million rows grows without touching again what it holds, where first touches of
// memory are what filling a list costs most; for the same reason it asks for huge pages.

#include "platform/controls/ListViewHugePages.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <type_traits>

namespace platform::controls {

template <class Row> class ListViewRows {
    static_assert(std::is_trivially_copyable_v<Row>, "rows move by their bytes");

public:
    ListViewRows() = default;
    ~ListViewRows() { Clear(); }
    ListViewRows(const ListViewRows&) = delete;
    ListViewRows& operator=(const ListViewRows&) = delete;

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    Row& operator[](std::size_t i) { return m_rows[i]; }
    const Row& operator[](std::size_t i) const { return m_rows[i]; }
    Row* begin() { return m_rows; }
    Row* end() { return m_rows + m_size; }
    const Row* begin() const { return m_rows; }
    const Row* end() const { return m_rows + m_size; }

    // Room for `count` rows in all; a hint, which never shrinks the table.
    void Reserve(std::size_t count) {
        if (count <= m_capacity) {
            return;
        }
        const std::size_t bytes = MappedBytes(count * sizeof(Row));
        m_rows = static_cast<Row*>(m_rows == nullptr ? MapBlock(bytes)
                                                     : GrowBlock(m_rows, m_capacity * sizeof(Row), bytes));
        m_capacity = bytes / sizeof(Row);
    }
    // Makes `count` rows of Row{} at `index`; those from there on move down.
    void Insert(std::size_t index, std::size_t count) {
        if (m_size + count > m_capacity) {
            Reserve(std::max(m_size + count, m_capacity + m_capacity / 2));
        }
        std::memmove(m_rows + index + count, m_rows + index, (m_size - index) * sizeof(Row));
        std::fill_n(m_rows + index, count, Row{});
        m_size += count;
    }
    void Erase(std::size_t index) {
        std::memmove(m_rows + index, m_rows + index + 1, (m_size - index - 1) * sizeof(Row));
        --m_size;
    }
    // Puts the rows in the order given: oldIndex(i) is the old index of new place i, each old
    // index once. The rows are gathered into a fresh table in their new order: its reads do not
    // wait on one another, where moving the rows in place cycle by cycle waits on each scattered
    // read before the next, and the fresh table is a few huge pages. Throws std::bad_alloc when
    // memory is out, the rows as they were.
    template <class OldIndex> void Permute(OldIndex oldIndex) {
        if (m_size == 0) {
            return;
        }
        Row* placed = static_cast<Row*>(MapBlock(m_capacity * sizeof(Row)));
        for (std::size_t at = 0; at < m_size; ++at) {
            placed[at] = m_rows[oldIndex(at)];
        }
        UnmapBlock(m_rows, m_capacity * sizeof(Row));
        m_rows = placed;
    }
    // Empties the table and gives its block back.
    void Clear() {
        UnmapBlock(m_rows, m_capacity * sizeof(Row));
        m_rows = nullptr;
        m_size = 0;
        m_capacity = 0;
    }

private:
    Row* m_rows = nullptr;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};

} // namespace platform::controls
