// COleDateTime and COleDateTimeSpan in the archive: the status as a LONG, then the value.

#include "platform/base/Archive.h"

#include "platform/base/OleDateTime.h"

#include <initializer_list>

namespace {

// A status this program does not know marks the value as not usable rather than passing through.
template <class Status> Status StatusFrom(LONG stored, std::initializer_list<Status> known, Status fallback) {
    for (const Status status : known)
        if (static_cast<LONG>(status) == stored)
            return status;
    return fallback;
}

} // namespace

CArchive& operator<<(CArchive& ar, const COleDateTime& dateSrc) {
    return ar << static_cast<LONG>(dateSrc.m_status) << dateSrc.m_dt;
}

CArchive& operator>>(CArchive& ar, COleDateTime& dateSrc) {
    LONG status;
    ar >> status >> dateSrc.m_dt;
    dateSrc.m_status = StatusFrom(
        status, {COleDateTime::error, COleDateTime::valid, COleDateTime::invalid, COleDateTime::null},
        COleDateTime::invalid);
    return ar;
}

CArchive& operator<<(CArchive& ar, const COleDateTimeSpan& spanSrc) {
    return ar << static_cast<LONG>(spanSrc.m_status) << spanSrc.m_span;
}

CArchive& operator>>(CArchive& ar, COleDateTimeSpan& spanSrc) {
    LONG status;
    ar >> status >> spanSrc.m_span;
    spanSrc.m_status =
        StatusFrom(status, {COleDateTimeSpan::valid, COleDateTimeSpan::invalid, COleDateTimeSpan::null},
                   COleDateTimeSpan::invalid);
    return ar;
}
