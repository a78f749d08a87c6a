#pragma once
// The date condition of a search: which time of an entry is tested and the inclusive range, in
// local time, it must fall into.

#include "platform/base/OleDateTime.h"
#include "platform/kernel/FileSearch.h"

class CFindDate {
public:
    enum { kModified = 0, kCreated = 1, kAccessed = 2 };

    virtual ~CFindDate() = default;

    // An entry whose time cannot be shown as a local date is never in range.
    BOOL IsInRange(const WIN32_FIND_DATAW& findData) const;

    int nWhichTime = kModified; // 0 last write, 2 last access, any other value creation
    COleDateTime dateTo;        // latest accepted time
    COleDateTime dateFrom;      // earliest accepted time
};
