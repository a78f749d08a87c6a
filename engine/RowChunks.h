#pragma once
// Found rows kept in chunks of a fixed number: adding a row never moves the rows before it, so the
// lock the engine's threads add rows under is never held for a copy of all that waits, however far
// the list has fallen behind (a queue of a million rows doubling its array held it for 0.2 s).
// A run of rows handed out lies within one chunk, so it is contiguous.

#include "engine/FoundItem.h"

#include <cstddef>
#include <span>
#include <vector>

class CRowChunks {
public:
    static constexpr std::size_t kChunkRows = 1024;

    void PushBack(CFoundItem&& row);
    std::size_t Size() const { return m_size; }
    bool Empty() const { return m_size == 0; }
    // The rows from the first on, at most count of them, up to the end of the first's chunk.
    std::span<CFoundItem> Run(std::size_t first, std::size_t count);
    // Drops the rows from the size on.
    void Truncate(std::size_t size);
    // Drops every row; the chunks' storage stays for the rows to come.
    void Clear() { Truncate(0); }
    void Swap(CRowChunks& other) noexcept;

private:
    std::vector<std::vector<CFoundItem>> m_chunks; // each reserved for kChunkRows; those past the rows spare
    std::size_t m_size = 0;
};
