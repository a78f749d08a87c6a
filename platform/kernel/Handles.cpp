#include "platform/kernel/Handles.h"

#include "platform/kernel/LastError.h"

#include <mutex>
#include <shared_mutex>
#include <unordered_map>

namespace platform::kernel {
namespace {

struct Table {
    std::shared_mutex mutex;
    std::unordered_map<UINT_PTR, std::shared_ptr<KernelObject>> objects;
    // Values are never reused, so a stale handle cannot reach a newer object. They step by 4
    // and start well above 0, so they never equal null or INVALID_HANDLE_VALUE.
    UINT_PTR next = 0x1000;
};

// Never destroyed: detached threads may still close handles while the process exits.
Table& TheTable() {
    static auto* table = new Table;
    return *table;
}

UINT_PTR KeyOf(HANDLE handle) {
    return reinterpret_cast<UINT_PTR>(handle);
}

} // namespace

HANDLE HandleTable::Insert(std::shared_ptr<KernelObject> object) {
    Table& table = TheTable();
    std::lock_guard lock(table.mutex);
    const UINT_PTR key = table.next;
    table.next += 4;
    table.objects.emplace(key, std::move(object));
    return reinterpret_cast<HANDLE>(key);
}

std::shared_ptr<KernelObject> HandleTable::Lookup(HANDLE handle) {
    Table& table = TheTable();
    {
        std::shared_lock lock(table.mutex);
        const auto it = table.objects.find(KeyOf(handle));
        if (it != table.objects.end()) {
            return it->second;
        }
    }
    FailInvalid();
    return nullptr;
}

bool HandleTable::Close(HANDLE handle, bool (*accepts)(const KernelObject&)) {
    std::shared_ptr<KernelObject> released;
    {
        Table& table = TheTable();
        std::lock_guard lock(table.mutex);
        const auto it = table.objects.find(KeyOf(handle));
        if (it == table.objects.end() || !accepts(*it->second)) {
            FailInvalid();
            return false;
        }
        released = std::move(it->second);
        table.objects.erase(it);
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
