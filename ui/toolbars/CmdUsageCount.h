#pragma once
// CCmdUsageCount: how often the user ran each command from a toolbar button or a menu item. The
// toolbars keep one counter for the process; it is saved and loaded with their parameters as
// "CommandsUsage" and kept for the shortened menus, which ask only whether it holds enough data.
//
// User-interface thread only.

#include "platform/base/Map.h"
#include "platform/base/Object.h"

class CCmdUsageCount : public CObject {
public:
    CCmdUsageCount();
    ~CCmdUsageCount() override;

    // The total, then the per-command counts in the framework's map form.
    void Serialize(CArchive& ar) override;

    // Counts one use of the command; nothing while the toolbars are customized, for ids 0 and -1
    // and for the platform's standard commands.
    void CountUse(UINT uiCmd);
    void Reset();
    // Takes the counts of another counter (one read from a stored form), which is left empty.
    void TakeCounts(CCmdUsageCount& other);
    // The uses counted for the command, 0 for one never run.
    UINT GetCount(UINT uiCmd) const;
    // The counts are trusted once the total reaches the minimum, which is 0: always.
    BOOL HasEnoughData() const;

protected:
    CMap<UINT, UINT, UINT, UINT> m_UseCounts;
    UINT m_nTotalUses = 0;

    static const UINT s_nMinUsagePercentage;
};
