/*
 * Looks glyphs up by key, in a directly indexed array below 256 and a hash map from there on,
 * answering null for absent ones.
 */
#include "platform/gdi/GlyphCache.h"

namespace platform::gdi {

const Glyph* GlyphCache::Find(char32_t key) const {
    if (key < kDirect)
        return m_direct[key].get();
    auto it = m_others.find(key);
    return it == m_others.end() ? nullptr : it->second.get();
}

const Glyph* GlyphCache::Insert(char32_t key, Glyph glyph) {
    auto& slot = key < kDirect ? m_direct[key] : m_others[key];
    slot = std::make_unique<Glyph>(std::move(glyph));
    return slot.get();
}

} // namespace platform::gdi
