#include "platform/kernel/Handles.h"

#include "platform/kernel/LastError.h"

#include <array>
#include <atomic>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>

namespace platform::kernel {
namespace {

// The handles spread over shards, each with its own lock: many threads open and close file
// searches at once, and one lock for all of them would have them queue for it.
struct alignas(64) Shard {
    std::shared_mutex mutex;
    std::unordered_map<UINT_PTR, std::shared_ptr<KernelObject>> objects;
};

struct Table {
    static constexpr std::size_t kShards = 64;
    std::array<Shard, kShards> shards;
    // Values are never reused, so a stale handle cannot reach a newer object. They step by 4
    // and start well above 0, so they never equal null or INVALID_HANDLE_VALUE.
    std::atomic<UINT_PTR> next{0x1000};
};

// Never destroyed: detached threads may still close handles while the process exits.
Table& TheTable() {
    static auto* table = new Table;
    return *table;
}

UINT_PTR KeyOf(HANDLE handle) {
    return reinterpret_cast<UINT_PTR>(handle);
}

Shard& ShardOf(UINT_PTR key) {
    return TheTable().shards[(key / 4) % Table::kShards];
}

} // namespace

HANDLE HandleTable::Insert(std::shared_ptr<KernelObject> object) {
    const UINT_PTR key = TheTable().next.fetch_add(4, std::memory_order_relaxed);
    Shard& shard = ShardOf(key);
    std::lock_guard lock(shard.mutex);
    shard.objects.emplace(key, std::move(object));
    return reinterpret_cast<HANDLE>(key);
}

std::shared_ptr<KernelObject> HandleTable::Lookup(HANDLE handle) {
    Shard& shard = ShardOf(KeyOf(handle));
    {
        std::shared_lock lock(shard.mutex);
        const auto it = shard.objects.find(KeyOf(handle));
        if (it != shard.objects.end()) {
            return it->second;
        }
    }
    FailInvalid();
    return nullptr;
}

bool HandleTable::Close(HANDLE handle, bool (*accepts)(const KernelObject&)) {
    std::shared_ptr<KernelObject> released;
    {
        Shard& shard = ShardOf(KeyOf(handle));
        std::lock_guard lock(shard.mutex);
        const auto it = shard.objects.find(KeyOf(handle));
        if (it == shard.objects.end() || !accepts(*it->second)) {
            FailInvalid();
            return false;
        }
        released = std::move(it->second);
        shard.objects.erase(it);
    }
    // The object may be destroyed here, outside the table's lock, since its destructor may
    // itself take other locks.
    return true;
}

void HandleTable::FailInvalid() {
    SetLastError(ERROR_INVALID_HANDLE);
}

} // namespace platform::kernel

BOOL CloseHandle(HANDLE hObject) {
    const bool closed = platform::kernel::HandleTable::Close(
        hObject, [](const platform::kernel::KernelObject& object) { return object.ClosesWithCloseHandle(); });
    return closed ? TRUE : FALSE;
}
