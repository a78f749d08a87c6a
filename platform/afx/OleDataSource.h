#pragma once
// COleDataSource: the data a drag offers, one global-memory block per clipboard format. The source
// owns the blocks it was given and frees them when it is emptied or destroyed; a data object
// attached to it (COleDataObject) reads them. User-interface thread only.

#include "platform/user/Clipboard.h"

#include <map>

class COleDataSource {
public:
    COleDataSource() = default;
    COleDataSource(const COleDataSource&) = delete;
    COleDataSource& operator=(const COleDataSource&) = delete;
    ~COleDataSource();

    // Takes the block, freeing what the format held before.
    void CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal);
    // The format's block, still the source's; null when it offers none.
    HGLOBAL GetGlobalData(CLIPFORMAT cfFormat) const;
    // Frees every block.
    void Empty();

private:
    std::map<CLIPFORMAT, HGLOBAL> m_data;
};
