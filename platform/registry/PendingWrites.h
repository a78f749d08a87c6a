#pragma once
// Value changes that wait while another running instance holds the store's write lock, in the
// order they were made, each with the name of its setting for telling the user. A later change of
// the same value takes the place of the earlier one, which it makes pointless.
//
// Not thread-safe by itself: the registry functions hold their lock around every use.

#include "platform/registry/Store.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform::registry {

class PendingWrites {
public:
    bool Empty() const { return m_changes.empty(); }
    void Add(ValueChange change, std::wstring setting);
    // The change waiting for the value (names compare without case), or null.
    const ValueChange* Find(KeyId key, std::wstring_view name) const;
    const std::vector<ValueChange>& Changes() const { return m_changes; }
    const std::wstring& Setting(std::size_t index) const { return m_settings[index]; }
    void Clear();

private:
    std::vector<ValueChange> m_changes;
    std::vector<std::wstring> m_settings;
};

} // namespace platform::registry
