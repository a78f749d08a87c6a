/*
 * Keeps clipboard handles in a list with one entry per format and owns them. A handle is freed
 * when another one replaces it, when the store is cleared and when the store is destroyed. The
 * format decides how a handle is freed, so the two are stored together.
 */
#include "platform/user/ClipboardStore.h"

#include "platform/gdi/Gdi.h"
#include "platform/kernel/GlobalMemory.h"
#include "platform/user/Clipboard.h"

#include <algorithm>

namespace platform::user {

void FreeClipboardHandle(UINT format, HANDLE data) {
    if (format == CF_BITMAP) {
        DeleteObject(data);
    } else {
        GlobalFree(data);
    }
}

MemoryClipboardStore::~MemoryClipboardStore() {
    Clear();
}

void MemoryClipboardStore::Clear() {
    for (const auto& [format, data] : m_entries) {
        FreeClipboardHandle(format, data);
    }
    m_entries.clear();
}

void MemoryClipboardStore::Put(UINT format, HANDLE data) {
    const auto it = std::find_if(m_entries.begin(), m_entries.end(),
                                 [format](const auto& entry) { return entry.first == format; });
    if (it == m_entries.end()) {
        m_entries.emplace_back(format, data);
        return;
    }
    // Putting the handle already held must not free it, or the entry would keep a dead one. A
    // replaced entry stays in its place, which preserves the order Formats reports.
    if (it->second != data) {
        FreeClipboardHandle(format, it->second);
        it->second = data;
    }
}

HANDLE MemoryClipboardStore::Find(UINT format) const {
    const auto it = std::find_if(m_entries.begin(), m_entries.end(),
                                 [format](const auto& entry) { return entry.first == format; });
    return it != m_entries.end() ? it->second : nullptr;
}

std::vector<UINT> MemoryClipboardStore::Formats() const {
    std::vector<UINT> formats;
    for (const auto& entry : m_entries) {
        formats.push_back(entry.first);
    }
    return formats;
}

} // namespace platform::user
