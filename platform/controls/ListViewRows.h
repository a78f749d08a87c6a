#pragma once
// The list view's table of rows: plain records in one block that grows by half its size or more.
// The block grows through the allocator's realloc, which moves a large block by remapping its
// pages rather than copying them into fresh ones: a table of a million rows then grows without
// touching again what it holds, where first touches of memory are what filling a list costs most;
// for the same reason the block asks for huge pages.

#include "platform/controls/ListViewHugePages.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

namespace platform::controls {

template <class Row> class ListViewRows {
    static_assert(std::is_trivially_copyable_v<Row>, "rows move by their bytes");

public:
    ListViewRows() = default;
    ~ListViewRows() { std::free(m_rows); }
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
        void* grown = std::realloc(m_rows, count * sizeof(Row));
        if (grown == nullptr) {
            throw std::bad_alloc();
        }
        AdviseHugePages(grown, count * sizeof(Row));
        m_rows = static_cast<Row*>(grown);
        m_capacity = count;
    }
    // Makes `count` rows of Row{} at `index`; those from there on move down.
    void Insert(std::size_t index, std::size_t count) {
        if (m_size + count > m_capacity) {
            Reserve(std::max(m_size + count, m_capacity + m_capacity / 2));
        }
        std::memmove(m_rows + index + count, m_rows + index, (m_size - index) * sizeof(Row));
        for (std::size_t i = index; i < index + count; ++i) {
            m_rows[i] = Row{};
        }
        m_size += count;
    }
    void Erase(std::size_t index) {
        std::memmove(m_rows + index, m_rows + index + 1, (m_size - index - 1) * sizeof(Row));
        --m_size;
    }
    // Empties the table and gives its block back.
    void Clear() {
        std::free(m_rows);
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
