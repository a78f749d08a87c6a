#pragma once
// What the current search looks for. Written on the user-interface thread before a search starts
// and only read by the engine's threads while it runs.

#include "engine/FindDate.h"
#include "platform/base/String.h"

#include <cstdint>
#include <vector>

struct SearchCriteria {
    enum { kAreaNetworkTree = 0, kAreaIpRanges = 1 };
    enum { kAtLeast = 0, kAtMost = 1 };

    CString strFileMask;  // masks separated by ':', ';' or ','
    CString strShareMask; // the same form; empty means every share
    BOOL bTextFilter = FALSE;
    CString strText; // a wildcard text the file must contain
    BOOL bSizeFilter = FALSE;
    int nSizeMode = kAtLeast; // any value but kAtLeast means "at most"
    std::int64_t nSizeLimit = 0;
    BOOL bDateFilter = FALSE;
    CFindDate dateFilter;
    int nSearchArea = kAreaNetworkTree;

    // The size, date and kind conditions of one listed entry. A file that passes them must
    // still hold the text when the text condition is on; a folder never does, and passes only
    // without it. "." and ".." never pass.
    bool Accepts(const WIN32_FIND_DATAW& entry) const;
};

namespace engine {

// The pieces of a mask list: split at ':', ';' and ',', each trimmed of spaces (share masks keep
// theirs), empty pieces dropped, in list order.
std::vector<CString> SplitMaskList(const CString& maskList, bool trimSpaces = true);

// The text condition as the text finder takes it: a star added at either end that lacks one, so
// that the text may stand anywhere in the file.
CString ContainsPattern(const CString& text);

} // namespace engine
