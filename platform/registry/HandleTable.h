#pragma once
// The open key handles: which key each one names and what it may do. Handle values are never
// reused, so a closed handle stays invalid instead of quietly naming another key.

#include "platform/base/WinTypes.h"
#include "platform/registry/Store.h"

#include <cstdint>
#include <optional>
#include <unordered_map>

namespace platform::registry {

struct OpenKey {
    KeyId key = 0;
    DWORD access = 0;
};

class HandleTable {
public:
    HKEY Add(const OpenKey& key);
    std::optional<OpenKey> Find(HKEY handle) const;
    bool Remove(HKEY handle);
    void Clear() { m_keys.clear(); }

private:
    std::unordered_map<std::uintptr_t, OpenKey> m_keys;
    // Aligned like a pointer and far below the predefined keys at 0x80000000.
    std::uintptr_t m_next = 0x1000;
};

} // namespace platform::registry
