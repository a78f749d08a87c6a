/*
 * Hands out handle values by counting m_next upwards, and finds or removes keys by that number.
 */
#include "platform/registry/HandleTable.h"

namespace platform::registry {

HKEY HandleTable::Add(const OpenKey& key) {
    const std::uintptr_t value = m_next;
    m_next += sizeof(void*);
    m_keys.emplace(value, key);
    return reinterpret_cast<HKEY>(value);
}

// Returns a copy, which stays valid after the handle is removed or the table cleared.
std::optional<OpenKey> HandleTable::Find(HKEY handle) const {
    const auto it = m_keys.find(reinterpret_cast<std::uintptr_t>(handle));
    if (it == m_keys.end())
        return std::nullopt;
    return it->second;
}

bool HandleTable::Remove(HKEY handle) {
    return m_keys.erase(reinterpret_cast<std::uintptr_t>(handle)) != 0;
}

} // namespace platform::registry
