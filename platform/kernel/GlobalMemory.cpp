/*
 * Provides the global memory functions over one process-wide heap. A fixed block's handle is the
 * address of its data, while a moveable block's handle stays the same when its data moves. One
 * mutex guards two maps, blocks by handle and handles by data address, and each allocation, move
 * and free must update both. Callers use the data outside that mutex, so a moveable block's lock
 * count is what keeps its data in place during a resize.
 */
#include "platform/kernel/GlobalMemory.h"

#include "platform/kernel/LastError.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <unordered_map>

namespace platform::kernel {
namespace {

// size is what the caller asked for and capacity what was allocated, so size never exceeds
// capacity. Shrinking lowers only size. locks stays 0 for a fixed block.
struct Block {
    std::unique_ptr<BYTE[]> data;
    SIZE_T size = 0;
    SIZE_T capacity = 0;
    bool moveable = false;
    UINT locks = 0;
};

// A moveable block's handle is the address of its Block, which no data block can share.
class GlobalHeap {
public:
    static GlobalHeap& Instance() {
        static GlobalHeap heap;
        return heap;
    }

    HGLOBAL Allocate(UINT flags, SIZE_T bytes) {
        auto block = std::make_unique<Block>();
        // Memory is obtained and cleared before the mutex is taken, so a large request does not
        // hold up other threads.
        if (!Fill(*block, bytes, (flags & GMEM_ZEROINIT) != 0)) {
            return nullptr;
        }
        block->moveable = (flags & GMEM_MOVEABLE) != 0;
        std::lock_guard lock(m_mutex);
        // The handle must be worked out before the block is moved into the map, which empties the
        // local pointer. The Block itself stays where it is, so its address remains good as a
        // handle.
        const HGLOBAL handle = block->moveable ? static_cast<HGLOBAL>(block.get()) : block->data.get();
        m_addresses[block->data.get()] = handle;
        m_blocks[handle] = std::move(block);
        return handle;
    }

    LPVOID Lock(HGLOBAL handle) {
        std::lock_guard lock(m_mutex);
        Block* block = Find(handle);
        if (block == nullptr) {
            return nullptr;
        }
        if (block->moveable) {
            ++block->locks;
        }
        return block->data.get();
    }

    BOOL Unlock(HGLOBAL handle) {
        std::lock_guard lock(m_mutex);
        Block* block = Find(handle);
        if (block == nullptr) {
            return FALSE;
        }
        // FALSE has two meanings, told apart by the last error. After two locks, the first unlock
        // returns TRUE, the second FALSE with ERROR_SUCCESS, and a third FALSE with
        // ERROR_NOT_LOCKED. A fixed block gives FALSE with ERROR_SUCCESS.
        if (block->locks == 0) {
            SetLastError(block->moveable ? ERROR_NOT_LOCKED : ERROR_SUCCESS);
            return FALSE;
        }
        --block->locks;
        SetLastError(ERROR_SUCCESS);
        return block->locks > 0 ? TRUE : FALSE;
    }

    SIZE_T Size(HGLOBAL handle) {
        std::lock_guard lock(m_mutex);
        const Block* block = Find(handle);
        // A block of zero bytes also gives 0. Only an unknown handle sets the last error, and
        // success does not clear an older one.
        return block != nullptr ? block->size : 0;
    }

    HGLOBAL Resize(HGLOBAL handle, SIZE_T bytes, UINT flags) {
        std::lock_guard lock(m_mutex);
        Block* block = Find(handle);
        if (block == nullptr) {
            return nullptr;
        }
        const bool zero = (flags & GMEM_ZEROINIT) != 0;
        // A size within the capacity is met in place, even for a locked block. A block of 100
        // bytes cut to 40 and then raised to 80 keeps its address, and GMEM_ZEROINIT clears bytes
        // 40 to 79.
        if (bytes <= block->capacity) {
            if (zero && bytes > block->size) {
                std::memset(block->data.get() + block->size, 0, bytes - block->size);
            }
            block->size = bytes;
            return handle;
        }
        // A moveable block may move only while nobody has it locked. A fixed one needs the
        // caller's consent through GMEM_MOVEABLE, since its handle changes.
        const bool mayMove = block->moveable ? block->locks == 0 : (flags & GMEM_MOVEABLE) != 0;
        if (!mayMove) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return nullptr;
        }
        // The new memory is filled before the old block is touched, so a failure leaves the old
        // data and handle valid. With zeroing, all of it is cleared first and the copy then covers
        // the old part, leaving the added tail zero.
        Block grown;
        if (!Fill(grown, bytes, zero)) {
            return nullptr;
        }
        std::memcpy(grown.data.get(), block->data.get(), block->size);
        // The old address has to be removed while block->data still holds it, as the next
        // assignment frees that memory.
        m_addresses.erase(block->data.get());
        block->data = std::move(grown.data);
        block->size = grown.size;
        block->capacity = grown.capacity;
        if (block->moveable) {
            m_addresses[block->data.get()] = handle;
            return handle;
        }
        // A fixed block's handle is its address, so it moves with the data.
        auto node = m_blocks.extract(handle);
        // Extracting the node leaves the Block alive, so block is still valid while the key is
        // changed.
        const HGLOBAL moved = block->data.get();
        node.key() = moved;
        m_blocks.insert(std::move(node));
        m_addresses[moved] = moved;
        return moved;
    }

    HGLOBAL HandleOf(LPCVOID address) {
        std::lock_guard lock(m_mutex);
        // Only the start of a block's data is known here; an address inside it is not found.
        const auto it = m_addresses.find(address);
        if (it == m_addresses.end()) {
            SetLastError(ERROR_INVALID_HANDLE);
            return nullptr;
        }
        return it->second;
    }

    HGLOBAL Free(HGLOBAL handle) {
        std::lock_guard lock(m_mutex);
        const auto it = m_blocks.find(handle);
        if (it == m_blocks.end()) {
            SetLastError(ERROR_INVALID_HANDLE);
            return handle;
        }
        // This entry goes first because its key is read from the block that the next line
        // destroys.
        m_addresses.erase(it->second->data.get());
        m_blocks.erase(it);
        return nullptr;
    }

private:
    // Every block has at least one byte, so each has an address of its own.
    static bool Fill(Block& block, SIZE_T bytes, bool zero) {
        // A request for 0 bytes gets capacity 1 and size 0. The nothrow form lets a failed
        // allocation become an error code instead of an exception.
        block.capacity = std::max<SIZE_T>(bytes, 1);
        block.data.reset(new (std::nothrow) BYTE[block.capacity]);
        if (!block.data) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return false;
        }
        if (zero) {
            std::memset(block.data.get(), 0, block.capacity);
        }
        block.size = bytes;
        return true;
    }

    // The caller must hold m_mutex, and the result may be used only while it does. A miss has
    // already set the last error, so callers just return.
    Block* Find(HGLOBAL handle) {
        const auto it = m_blocks.find(handle);
        if (it == m_blocks.end()) {
            SetLastError(ERROR_INVALID_HANDLE);
            return nullptr;
        }
        return it->second.get();
    }

    std::mutex m_mutex;
    std::unordered_map<HGLOBAL, std::unique_ptr<Block>> m_blocks;
    std::unordered_map<LPCVOID, HGLOBAL> m_addresses;
};

} // namespace
} // namespace platform::kernel

using platform::kernel::GlobalHeap;

HGLOBAL GlobalAlloc(UINT uFlags, SIZE_T dwBytes) {
    return GlobalHeap::Instance().Allocate(uFlags, dwBytes);
}

LPVOID GlobalLock(HGLOBAL hMem) {
    return GlobalHeap::Instance().Lock(hMem);
}

BOOL GlobalUnlock(HGLOBAL hMem) {
    return GlobalHeap::Instance().Unlock(hMem);
}

SIZE_T GlobalSize(HGLOBAL hMem) {
    return GlobalHeap::Instance().Size(hMem);
}

// Callers must go on with the returned handle, since a fixed block that grew has a new one and its
// old handle is no longer known. After a null result the old handle, if it was valid, still is.
HGLOBAL GlobalReAlloc(HGLOBAL hMem, SIZE_T dwBytes, UINT uFlags) {
    return GlobalHeap::Instance().Resize(hMem, dwBytes, uFlags);
}

HGLOBAL GlobalHandle(LPCVOID pMem) {
    return GlobalHeap::Instance().HandleOf(pMem);
}

HGLOBAL GlobalFree(HGLOBAL hMem) {
    return GlobalHeap::Instance().Free(hMem);
}
