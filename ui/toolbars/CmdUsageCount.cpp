/*
 * Counts command uses in a map from command id to count, beside a total raised with each counted
 * use. Serialize, when loading, and TakeCounts both replace the counts held here rather than add
 * to them.
 */
#include "ui/toolbars/CmdUsageCount.h"

#include "ui/toolbars/ToolBar.h"
#include "ui/toolbars/ToolbarButton.h"

namespace {

constexpr int kHashSize = 10;

} // namespace

const UINT CCmdUsageCount::s_nMinUsagePercentage = 0;

CCmdUsageCount::CCmdUsageCount() {
    m_UseCounts.InitHashTable(kHashSize);
}

CCmdUsageCount::~CCmdUsageCount() = default;

void CCmdUsageCount::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_nTotalUses;
        m_UseCounts.Serialize(ar);
        return;
    }
    // A stored form that fails to load part-way leaves the counts as they were.
    UINT nTotalUses = 0;
    ar >> nTotalUses;
    CMap<UINT, UINT, UINT, UINT> counts;
    counts.Serialize(ar);
    // Archive reads throw on failure, so the members are touched only once both the total and the
    // map have been read.
    m_nTotalUses = nTotalUses;
    m_UseCounts.RemoveAll();
    for (POSITION pos = counts.GetStartPosition(); pos != nullptr;) {
        UINT uiCmd = 0;
        UINT nCount = 0;
        counts.GetNextAssoc(pos, uiCmd, nCount);
        m_UseCounts.SetAt(uiCmd, nCount);
    }
}

// The other counter must be a different object: the map here is emptied before the copying starts.
void CCmdUsageCount::TakeCounts(CCmdUsageCount& other) {
    m_nTotalUses = other.m_nTotalUses;
    m_UseCounts.RemoveAll();
    for (POSITION pos = other.m_UseCounts.GetStartPosition(); pos != nullptr;) {
        UINT uiCmd = 0;
        UINT nCount = 0;
        other.m_UseCounts.GetNextAssoc(pos, uiCmd, nCount);
        m_UseCounts.SetAt(uiCmd, nCount);
    }
    other.Reset();
}

void CCmdUsageCount::CountUse(UINT uiCmd) {
    if (CQXVPToolBar::IsCustomizeMode() || uiCmd == 0 || uiCmd == static_cast<UINT>(-1) ||
        IsStandardCommand(uiCmd))
        return;
    // The map's operator[] adds a missing command with a count of 0, so its first use makes it 1.
    ++m_UseCounts[uiCmd];
    ++m_nTotalUses;
}

void CCmdUsageCount::Reset() {
    m_UseCounts.RemoveAll();
    m_nTotalUses = 0;
}

UINT CCmdUsageCount::GetCount(UINT uiCmd) const {
    UINT nCount = 0;
    return m_UseCounts.Lookup(uiCmd, nCount) ? nCount : 0;
}

BOOL CCmdUsageCount::HasEnoughData() const {
    return m_nTotalUses >= s_nMinUsagePercentage;
}
