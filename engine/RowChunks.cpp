/*
 * Stores rows by position: dividing an index by kChunkRows picks the chunk, the remainder the
 * place in it. Truncate empties chunks without freeing them, and PushBack refills those.
 */
#include "engine/RowChunks.h"

#include <algorithm>
#include <utility>

void CRowChunks::PushBack(CFoundItem&& row) {
    const std::size_t chunk = m_size / kChunkRows;
    // Equal only when no spare chunk is left from an earlier Truncate.
    if (chunk == m_chunks.size())
        m_chunks.emplace_back().reserve(kChunkRows);
    m_chunks[chunk].push_back(std::move(row));
    ++m_size;
}

std::span<CFoundItem> CRowChunks::Run(std::size_t first, std::size_t count) {
    // Needs first below Size(). With first 1000 and count 100, the run is 24 rows.
    std::vector<CFoundItem>& chunk = m_chunks[first / kChunkRows];
    const std::size_t offset = first % kChunkRows;
    return std::span<CFoundItem>(chunk).subspan(offset, std::min(count, chunk.size() - offset));
}

void CRowChunks::Truncate(std::size_t size) {
    if (size >= m_size)
        return;
    const std::size_t firstCut = size / kChunkRows;
    for (std::size_t chunk = firstCut; chunk <= (m_size - 1) / kChunkRows; ++chunk) {
        std::vector<CFoundItem>& rows = m_chunks[chunk];
        const std::size_t keep = chunk == firstCut ? size % kChunkRows : 0;
        rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(keep), rows.end());
    }
    m_size = size;
}

void CRowChunks::Swap(CRowChunks& other) noexcept {
    m_chunks.swap(other.m_chunks);
    std::swap(m_size, other.m_size);
}
