/*
 * Formats IPv4 addresses as computer names and hands out a search's addresses one per call. Next
 * keeps its place between calls as a count of unfinished ranges and a candidate address, and
 * leaves it to HighestAllowedAtOrBelow to skip whatever the excluded ranges cover.
 */
#include "engine/IPRange.h"

#include <algorithm>

namespace engine {

CString ComputerNameOf(DWORD address) {
    CString name;
    name.Format(L"\\\\%u.%u.%u.%u", (address >> 24) & 0xFF, (address >> 16) & 0xFF, (address >> 8) & 0xFF,
                address & 0xFF);
    return name;
}

IPAddressSource::IPAddressSource(std::vector<CIPRange> additional, std::vector<CIPRange> excluded)
    : m_additional(std::move(additional)), m_excluded(std::move(excluded)),
      m_rangesLeft(m_additional.size()) {}

std::optional<DWORD> IPAddressSource::Next() {
    while (m_rangesLeft > 0) {
        const CIPRange& range = m_additional[m_rangesLeft - 1];
        const bool usable = !range.IsDeleted() && range.m_dwStart <= range.m_dwEnd;
        if (usable && !m_inRange) {
            m_candidate = range.m_dwEnd;
            m_inRange = true;
        }
        const std::optional<DWORD> found =
            usable ? HighestAllowedAtOrBelow(m_candidate, range.m_dwStart) : std::nullopt;
        // Strictly above the start, so stepping down neither leaves the range nor wraps below 0.
        // With 10 to 12 and 11 excluded, the calls give 12, then 10, which finishes the range.
        if (found && *found > range.m_dwStart) {
            m_candidate = *found - 1;
            return found;
        }
        // The range is used up: its start was the last address, or nothing in it is allowed.
        m_inRange = false;
        --m_rangesLeft;
        if (found)
            return found;
    }
    return std::nullopt;
}

std::optional<DWORD> IPAddressSource::HighestAllowedAtOrBelow(DWORD candidate, DWORD floor) const {
    // Each step jumps below one excluded range, so a huge excluded block costs one step.
    for (;;) {
        const auto blocker = std::find_if(m_excluded.begin(), m_excluded.end(),
                                          [candidate](const CIPRange& ex) { return ex.Contains(candidate); });
        if (blocker == m_excluded.end())
            return candidate;
        // The block covers everything from candidate down to floor. Testing this first also keeps
        // the subtraction below from wrapping when a block starts at 0.
        if (blocker->m_dwStart <= floor)
            return std::nullopt;
        candidate = blocker->m_dwStart - 1;
    }
}

} // namespace engine
