#pragma once
// An address range of an IP search, and the addresses a search visits: every address of the
// additional ranges that lies in no excluded range. The addresses are handed out one at a time
// and never listed, so a range of the whole address space costs no memory.

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

#include <cstddef>
#include <optional>
#include <vector>

class CIPRange {
public:
    // The IP tab marks a removed range so, because its rows refer to the entries by position.
    static constexpr DWORD kDeleted = 0xFFFFFFFF;

    CIPRange() = default;
    CIPRange(DWORD start, DWORD end) : m_dwStart(start), m_dwEnd(end) {}
    virtual ~CIPRange() = default;
    CIPRange(const CIPRange&) = default;
    CIPRange& operator=(const CIPRange&) = default;

    bool operator==(const CIPRange& other) const {
        return m_dwStart == other.m_dwStart && m_dwEnd == other.m_dwEnd;
    }
    bool IsDeleted() const { return m_dwStart == kDeleted && m_dwEnd == kDeleted; }
    // Both ends inclusive; a deleted or reversed range holds nothing.
    bool Contains(DWORD address) const { return !IsDeleted() && m_dwStart <= address && address <= m_dwEnd; }

    DWORD m_dwStart = 0; // host order: a.b.c.d has a in the high byte
    DWORD m_dwEnd = 0;   // inclusive
};

namespace engine {

// "\\a.b.c.d", the name under which the computer at an address is reached.
CString ComputerNameOf(DWORD address);

// The addresses of an IP search in the order the share threads take them: the last range first,
// each from its highest address down. Deleted and reversed ranges give nothing. Not thread-safe:
// the share threads take addresses under their own lock.
class IPAddressSource {
public:
    IPAddressSource(std::vector<CIPRange> additional, std::vector<CIPRange> excluded);

    std::optional<DWORD> Next();

private:
    // The highest allowed address of the current range at or below candidate, if any.
    std::optional<DWORD> HighestAllowedAtOrBelow(DWORD candidate, DWORD floor) const;

    std::vector<CIPRange> m_additional;
    std::vector<CIPRange> m_excluded;
    std::size_t m_rangesLeft; // ranges not yet finished, counted from the front
    bool m_inRange = false;   // m_candidate holds the next address to try in the current range
    DWORD m_candidate = 0;
};

} // namespace engine
