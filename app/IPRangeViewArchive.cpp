// The ranges a search takes from the view, and the view's part of the search parameter file.

#include "app/IPRangeView.h"
#include "engine/Orvane.h"
#include "platform/base/Archive.h"

#include <cstdint>

namespace {

// The stored size of one range, two 32-bit addresses of 4 bytes. It has to follow any change to
// what WriteRanges puts out for a range.
constexpr ULONGLONG kRangeBytes = 8;

struct StoredView {
    BOOL bAdditionalOpen = FALSE;
    BOOL bExcludedOpen = FALSE;
    BOOL bRangeMode = TRUE;
    std::vector<CIPRange> additional;
    std::vector<CIPRange> excluded;
    DWORD dwFrom = 0;
    DWORD dwTo = 0;
    DWORD dwSingle = 0;
};

// Any value but 0 counts as on, so the result is exactly TRUE or FALSE.
BOOL ReadSwitch(CArchive& ar) {
    std::uint32_t value = 0;
    ar >> value;
    return value != 0 ? TRUE : FALSE;
}

// Writes a 32-bit count and then start and end of each range; two ranges take 4 + 2 * 8 = 20
// bytes. ReadRanges expects this same form.
void WriteRanges(CArchive& ar, const std::vector<CIPRange>& ranges) {
    ar << static_cast<std::uint32_t>(ranges.size());
    for (const CIPRange& range : ranges)
        ar << static_cast<std::uint32_t>(range.m_dwStart) << static_cast<std::uint32_t>(range.m_dwEnd);
}

std::vector<CIPRange> ReadRanges(CArchive& ar) {
    std::uint32_t count = 0;
    ar >> count;
    // The count comes from the file, so it is checked against the archive with the size of a range
    // before reserve asks for memory by it.
    ar.EnsureAvailable(count, kRangeBytes);
    std::vector<CIPRange> ranges;
    ranges.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t start = 0;
        std::uint32_t end = 0;
        ar >> start >> end;
        ranges.emplace_back(start, end);
    }
    return ranges;
}

// The order of the reads is the file's format and mirrors the storing half of Serialize: three
// switches, additional ranges, excluded ranges, then from, to and single.
StoredView ReadView(CArchive& ar) {
    StoredView stored;
    stored.bAdditionalOpen = ReadSwitch(ar);
    stored.bExcludedOpen = ReadSwitch(ar);
    stored.bRangeMode = ReadSwitch(ar);
    stored.additional = ReadRanges(ar);
    stored.excluded = ReadRanges(ar);
    std::uint32_t from = 0;
    std::uint32_t to = 0;
    std::uint32_t single = 0;
    ar >> from >> to >> single;
    stored.dwFrom = from;
    stored.dwTo = to;
    stored.dwSingle = single;
    return stored;
}

// Returns std::uint32_t because DWORD is a different type on Windows, and the stored width should
// be 4 bytes by declaration.
std::uint32_t AddressOf(const CIPAddressCtrl& control) {
    DWORD address = 0;
    control.GetAddress(address);
    return address;
}

} // namespace

void CIPRangeView::CollectIpRange() {
    m_additional.Compact();
    m_excluded.Compact();
    const CIPRange typed = GetTypedRange();
    // Runs after both Compact calls, since they rebuild the arrays and would drop an entry that is
    // not a row. With three additional rows and a new typed range, Add puts it at index 3; if a
    // row already holds it, the index is -1 and nothing is added.
    COrvane::nSearchRangeIndex = m_additional.Holds(typed) ? -1 : COrvane::additionalRanges.Add(typed);
}

void CIPRangeView::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << std::uint32_t{m_additional.IsOpen() ? 1u : 0u} << std::uint32_t{m_excluded.IsOpen() ? 1u : 0u}
           << std::uint32_t{IsRangeMode() ? 1u : 0u};
        WriteRanges(ar, m_additional.Ranges());
        WriteRanges(ar, m_excluded.Ranges());
        ar << AddressOf(m_wndFrom) << AddressOf(m_wndTo) << AddressOf(m_wndSingle);
        return;
    }
    const StoredView stored = ReadView(ar);
    // From here on the controls change. The setters move nothing, and the single LayOut at the end
    // shows the new mode and lists together.
    SetRangeMode(stored.bRangeMode);
    m_additional.SetOpen(stored.bAdditionalOpen);
    m_excluded.SetOpen(stored.bExcludedOpen);
    m_additional.Load(stored.additional);
    m_excluded.Load(stored.excluded);
    m_wndFrom.SetAddress(stored.dwFrom);
    m_wndTo.SetAddress(stored.dwTo);
    m_wndSingle.SetAddress(stored.dwSingle);
    LayOut();
}
