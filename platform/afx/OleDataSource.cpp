#include "platform/afx/OleDataSource.h"

#include "platform/kernel/GlobalMemory.h"

COleDataSource::~COleDataSource() {
    Empty();
}

void COleDataSource::CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal) {
    HGLOBAL& held = m_data[cfFormat];
    if (held != nullptr && held != hGlobal)
        GlobalFree(held);
    held = hGlobal;
}

HGLOBAL COleDataSource::GetGlobalData(CLIPFORMAT cfFormat) const {
    const auto it = m_data.find(cfFormat);
    return it == m_data.end() ? nullptr : it->second;
}

void COleDataSource::Empty() {
    for (const auto& [cfFormat, hGlobal] : m_data)
        GlobalFree(hGlobal);
    m_data.clear();
}
