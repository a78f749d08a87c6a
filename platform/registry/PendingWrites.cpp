/*
 * Keeps the waiting changes and their setting names in two vectors matched by index, so Add and
 * Clear change both together. Add holds one change per key and value name, which lets Find stop at
 * its first match.
 */
#include "platform/registry/PendingWrites.h"

#include "platform/base/TextCodec.h"

namespace platform::registry {

namespace {

bool SameValue(const ValueChange& change, KeyId key, std::wstring_view name) {
    return change.key == key && text::CompareNoCase(change.name, name) == 0;
}

} // namespace

void PendingWrites::Add(ValueChange change, std::wstring setting) {
    for (std::size_t i = 0; i < m_changes.size(); ++i) {
        if (SameValue(m_changes[i], change.key, change.name)) {
            // The new change takes the earlier one's place in the order.
            m_changes[i] = std::move(change);
            m_settings[i] = std::move(setting);
            return;
        }
    }
    m_changes.push_back(std::move(change));
    m_settings.push_back(std::move(setting));
}

const ValueChange* PendingWrites::Find(KeyId key, std::wstring_view name) const {
    for (const ValueChange& change : m_changes)
        if (SameValue(change, key, name))
            return &change;
    return nullptr;
}

void PendingWrites::Clear() {
    m_changes.clear();
    m_settings.clear();
}

} // namespace platform::registry
