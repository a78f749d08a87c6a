#include "engine/FindDate.h"

BOOL CFindDate::IsInRange(const WIN32_FIND_DATAW& findData) const {
    const FILETIME& chosen = nWhichTime == kModified   ? findData.ftLastWriteTime
                             : nWhichTime == kAccessed ? findData.ftLastAccessTime
                                                       : findData.ftCreationTime;
    // Comparisons with an invalid date are false, so an unconvertible time fails both tests.
    const COleDateTime when(chosen);
    return (when <= dateTo && when >= dateFrom) ? TRUE : FALSE;
}
