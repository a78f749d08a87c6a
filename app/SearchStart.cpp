#include "app/SearchStart.h"

#include "engine/Orvane.h"
#include "engine/Search.h"
#include "platform/registry/Profile.h"
#include "platform/user/MessageApi.h"

#include <vector>

namespace {

constexpr int kDefaultThreadCount = 40;

std::vector<CIPRange> Ranges(const CArray<CIPRange>& ranges) {
    std::vector<CIPRange> copy;
    copy.reserve(static_cast<std::size_t>(ranges.GetSize()));
    for (INT_PTR i = 0; i < ranges.GetSize(); ++i)
        copy.push_back(ranges[i]);
    return copy;
}

// The range the Start command appended for this search leaves the list; the rows' entries keep
// their positions, since that entry is the last or, failing that, only marked deleted.
void ForgetSearchRange() {
    CArray<CIPRange>& additional = COrvane::additionalRanges;
    const INT_PTR index = COrvane::nSearchRangeIndex;
    COrvane::nSearchRangeIndex = -1;
    if (index < 0 || index >= additional.GetSize())
        return;
    if (index == additional.GetUpperBound())
        additional.RemoveAt(index);
    else
        additional[index] = CIPRange(CIPRange::kDeleted, CIPRange::kDeleted);
}

// The search's threads send this thread their reads of the tree control, which it must answer
// while it waits for them to end.
DWORD WaitHandlingSentMessages(HANDLE thread, DWORD milliseconds) {
    return MsgWaitForMultipleObjects(1, &thread, FALSE, milliseconds, QS_SENDMESSAGE);
}

} // namespace

int ReadSearchThreadCount() {
    platform::registry::Profile profile(L"Orvane");
    profile.SetRegistryKey(L"Orvane");
    return engine::BoundedThreadCount(
        static_cast<int>(profile.GetProfileInt(L"thread", L"count", kDefaultThreadCount)));
}

BOOL StartSearch() {
    SearchRequest request;
    request.criteria = COrvane::searchCriteria;
    request.threadCount = ReadSearchThreadCount();
    request.tree = COrvane::pNetworkTree;
    request.sink = COrvane::pResultList;
    request.exportResults = COrvane::bExportAfterSearch;
    request.waitForThread = WaitHandlingSentMessages;
    const bool ipSearch = request.criteria.nSearchArea == SearchCriteria::kAreaIpRanges;
    if (ipSearch) {
        request.additionalRanges = Ranges(COrvane::additionalRanges);
        request.excludedRanges = Ranges(COrvane::excludedRanges);
    }
    if (!StartSearch(std::move(request)))
        return FALSE;
    COrvane::bExportAfterSearch = FALSE;
    if (ipSearch)
        ForgetSearchRange();
    return TRUE;
}
