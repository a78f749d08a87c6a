#include "engine/SharedText.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <new>
#include <sys/mman.h>

// A block's header, at the start of its 2 MB-aligned mapping; the texts follow it.
struct CSharedText::Block {
    std::atomic<std::size_t> refs; // texts in the block, and one while a thread fills it
    std::size_t bytes;             // the whole mapping
};

namespace {

// A text this large gets a block of its own rather than leaving most of a shared one unfilled.
constexpr std::size_t kOwnBlockChars = CSharedText::kBlockBytes / sizeof(wchar_t) / 8;
// A thread's first block; each next one is twice as large, up to the block size.
constexpr std::size_t kFirstBlockBytes = 64 * 1024;
constexpr std::size_t kPageBytes = 4096;

// Zeroed memory of `bytes`, whole pages, starting on a block boundary; as large as a block or
// larger, it asked for huge pages before it is touched.
void* MapAlignedBlock(std::size_t bytes) {
    constexpr std::size_t kAlign = CSharedText::kBlockBytes;
    void* mapped = mmap(nullptr, bytes + kAlign, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + kAlign - 1) & ~(std::uintptr_t{kAlign} - 1);
    if (aligned > start)
        munmap(mapped, aligned - start);
    if (const std::uintptr_t tail = start + kAlign - aligned; tail > 0)
        munmap(reinterpret_cast<void*>(aligned + bytes), tail);
    if (bytes >= kAlign)
        madvise(reinterpret_cast<void*>(aligned), bytes, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligned);
}

} // namespace

// The block the thread fills, and where its next text goes.
class CSharedText::Filler {
public:
    ~Filler() {
        if (m_block != nullptr)
            Release(m_block);
    }

    // Room for `length` characters; the block it lies in counts the text.
    wchar_t* Allocate(std::size_t length) {
        if (length > kOwnBlockChars)
            return TextsOf(NewBlock(std::max(kBlockBytes, BytesFor(length)), 1));
        if (m_block == nullptr || static_cast<std::size_t>(m_end - m_next) < length) {
            Block* block = NewBlock(std::max(m_nextBytes, BytesFor(length)), 1); // the filler's own count
            m_nextBytes = std::min(2 * m_nextBytes, kBlockBytes);
            if (m_block != nullptr)
                Release(m_block);
            m_block = block;
            m_next = TextsOf(block);
            m_end = reinterpret_cast<wchar_t*>(reinterpret_cast<char*>(block) + block->bytes);
        }
        wchar_t* text = m_next;
        m_next += length;
        m_block->refs.fetch_add(1, std::memory_order_relaxed);
        return text;
    }

private:
    // Whole pages with room for the header and `length` characters.
    static std::size_t BytesFor(std::size_t length) {
        return (sizeof(Block) + length * sizeof(wchar_t) + kPageBytes - 1) / kPageBytes * kPageBytes;
    }

    static Block* NewBlock(std::size_t bytes, std::size_t refs) {
        return new (MapAlignedBlock(bytes)) Block{{refs}, bytes};
    }

    static wchar_t* TextsOf(Block* block) { return reinterpret_cast<wchar_t*>(block + 1); }

    Block* m_block = nullptr;
    wchar_t* m_next = nullptr;
    wchar_t* m_end = nullptr;
    // A thread that finds a few files keeps a few pages, one that finds many fills whole blocks.
    std::size_t m_nextBytes = kFirstBlockBytes;
};

CSharedText::CSharedText(std::initializer_list<std::wstring_view> pieces) {
    std::size_t length = 0;
    for (const std::wstring_view piece : pieces)
        length += piece.size();
    if (length == 0)
        return;
    thread_local Filler filler;
    wchar_t* text = filler.Allocate(length);
    wchar_t* next = text;
    for (const std::wstring_view piece : pieces)
        next = std::copy(piece.begin(), piece.end(), next);
    m_text = text;
    m_length = length;
}

CSharedText::CSharedText(const CSharedText& other) noexcept : m_text(other.m_text), m_length(other.m_length) {
    Share();
}

CSharedText::CSharedText(CSharedText&& other) noexcept : m_text(other.m_text), m_length(other.m_length) {
    other.m_text = nullptr;
    other.m_length = 0;
}

CSharedText& CSharedText::operator=(const CSharedText& other) noexcept {
    other.Share(); // before this text goes, which may be the same
    if (m_text != nullptr)
        Release(BlockOf(m_text));
    m_text = other.m_text;
    m_length = other.m_length;
    return *this;
}

CSharedText& CSharedText::operator=(CSharedText&& other) noexcept {
    if (this != &other) {
        if (m_text != nullptr)
            Release(BlockOf(m_text));
        m_text = other.m_text;
        m_length = other.m_length;
        other.m_text = nullptr;
        other.m_length = 0;
    }
    return *this;
}

CSharedText::~CSharedText() {
    if (m_text != nullptr)
        Release(BlockOf(m_text));
}

void CSharedText::Share() const noexcept {
    if (m_text != nullptr)
        BlockOf(m_text)->refs.fetch_add(1, std::memory_order_relaxed);
}

CSharedText::Block* CSharedText::BlockOf(const wchar_t* text) {
    // A text starts inside the first 2 MB of its block's mapping, where the header is.
    return reinterpret_cast<Block*>(reinterpret_cast<std::uintptr_t>(text) &
                                    ~(std::uintptr_t{kBlockBytes} - 1));
}

void CSharedText::Release(Block* block) noexcept {
    if (block->refs.fetch_sub(1, std::memory_order_acq_rel) == 1)
        munmap(block, block->bytes);
}
