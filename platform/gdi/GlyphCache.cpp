#include "platform/gdi/GlyphCache.h"

namespace platform::gdi {

const Glyph* GlyphCache::Find(char32_t ch) const {
    if (ch < kDirect)
        return m_direct[ch].get();
    auto it = m_others.find(ch);
    return it == m_others.end() ? nullptr : it->second.get();
}

const Glyph* GlyphCache::Insert(char32_t ch, Glyph glyph) {
    auto& slot = ch < kDirect ? m_direct[ch] : m_others[ch];
    slot = std::make_unique<Glyph>(std::move(glyph));
    return slot.get();
}

} // namespace platform::gdi
