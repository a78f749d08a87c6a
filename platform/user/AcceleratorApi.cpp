/*
 * Keeps accelerator tables in one process-wide map from handle to entries, guarded by one mutex.
 * Loading a resource and building from an array both normalise the entries and then hand them to
 * Store, which issues the handle. Copying and destroying look that handle up again, so an unknown
 * value is reported as an error and never dereferenced.
 */
#include "platform/user/AcceleratorApi.h"

#include "platform/kernel/LastError.h"
#include "platform/user/ResourceApi.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

namespace {

struct Tables {
    std::mutex mutex;
    std::map<std::uintptr_t, std::vector<ACCEL>> tables;
    // Handles are never reused, so a stale one stays invalid.
    std::uintptr_t next = 0x20000;
};

Tables& TheTables() {
    static Tables s_tables;
    return s_tables;
}

HACCEL Store(std::vector<ACCEL> entries) {
    Tables& t = TheTables();
    const std::lock_guard lock(t.mutex);
    const std::uintptr_t handle = t.next++;
    t.tables.emplace(handle, std::move(entries));
    return reinterpret_cast<HACCEL>(handle);
}

// Joins two bytes low byte first, whatever the alignment of p: 0x34 0x12 gives 0x1234.
WORD WordAt(const BYTE* p) {
    return static_cast<WORD>(p[0] | (p[1] << 8));
}

} // namespace

HACCEL LoadAcceleratorsW(HINSTANCE hInstance, LPCWSTR lpTableName) {
    const HRSRC resource = FindResourceW(hInstance, lpTableName, RT_ACCELERATOR);
    if (!resource)
        return nullptr;
    const auto* data = static_cast<const BYTE*>(LockResource(LoadResource(hInstance, resource)));
    const DWORD size = SizeofResource(hInstance, resource);
    constexpr DWORD kEntrySize = 8;
    std::vector<ACCEL> entries;
    // Since pos advances only after a whole entry was found to fit, size - pos cannot wrap below
    // zero. A 20-byte resource without an end mark yields entries at 0 and 8, and the 4 bytes left
    // over are ignored.
    for (DWORD pos = 0; size - pos >= kEntrySize; pos += kEntrySize) {
        const WORD flags = WordAt(data + pos);
        // The mask drops the end mark, so a stored 0x91 becomes 0x11 and callers see only the
        // entry's own flags.
        entries.push_back(
            ACCEL{static_cast<BYTE>(flags & 0x7F), WordAt(data + pos + 2), WordAt(data + pos + 4)});
        if (flags & platform::user::kAcceleratorLastEntry)
            break;
    }
    if (entries.empty()) {
        SetLastError(ERROR_INVALID_DATA);
        return nullptr;
    }
    return Store(std::move(entries));
}

HACCEL CreateAcceleratorTableW(LPACCEL paccel, int cAccel) {
    if (paccel == nullptr || cAccel <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::vector<ACCEL> entries;
    for (int i = 0; i < cAccel; ++i)
        entries.push_back(ACCEL{static_cast<BYTE>(paccel[i].fVirt & 0x7F), paccel[i].key, paccel[i].cmd});
    return Store(std::move(entries));
}

int CopyAcceleratorTableW(HACCEL hAccelSrc, LPACCEL lpAccelDst, int cAccelEntries) {
    Tables& t = TheTables();
    const std::lock_guard lock(t.mutex);
    const auto found = t.tables.find(reinterpret_cast<std::uintptr_t>(hAccelSrc));
    if (found == t.tables.end()) {
        SetLastError(ERROR_INVALID_ACCEL_HANDLE);
        return 0;
    }
    const std::vector<ACCEL>& entries = found->second;
    if (lpAccelDst == nullptr)
        return static_cast<int>(entries.size());
    // With 3 entries stored, a request for 5 copies 3 and a negative one copies none. The lock
    // stays held throughout, because another thread destroying the table would free the entries
    // being read.
    const int copied = std::clamp(cAccelEntries, 0, static_cast<int>(entries.size()));
    for (int i = 0; i < copied; ++i) {
        // The pad byte is stored with the entries as they are, so it is written as a known 0.
        std::memset(&lpAccelDst[i], 0, sizeof(ACCEL));
        lpAccelDst[i].fVirt = entries[i].fVirt;
        lpAccelDst[i].key = entries[i].key;
        lpAccelDst[i].cmd = entries[i].cmd;
    }
    return copied;
}

BOOL DestroyAcceleratorTable(HACCEL hAccel) {
    Tables& t = TheTables();
    const std::lock_guard lock(t.mutex);
    if (t.tables.erase(reinterpret_cast<std::uintptr_t>(hAccel)) == 0) {
        SetLastError(ERROR_INVALID_ACCEL_HANDLE);
        return FALSE;
    }
    return TRUE;
}
