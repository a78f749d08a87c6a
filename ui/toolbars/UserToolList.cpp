/*
 * Queries go through one static provider pointer; while it is null they answer FALSE and leave
 * their arguments untouched.
 */
#include "ui/toolbars/UserToolList.h"

namespace {

const CQXVPUserToolList::Provider*& InstalledToolListProvider() {
    // Only the address is kept, so the Provider must outlive its installation.
    static const CQXVPUserToolList::Provider* pProvider = nullptr;
    return pProvider;
}

} // namespace

BOOL CQXVPUserToolList::Get(UINT& uiPlaceholderCmd, std::vector<Tool>& tools) {
    const Provider* pProvider = InstalledToolListProvider();
    // pfnList is called unchecked; a provider must set all three pointers.
    return pProvider != nullptr && pProvider->pfnList(uiPlaceholderCmd, tools);
}

BOOL CQXVPUserToolList::IsToolCommand(UINT uiCmd) {
    const Provider* pProvider = InstalledToolListProvider();
    return pProvider != nullptr && pProvider->pfnIsToolCommand(uiCmd);
}

BOOL CQXVPUserToolList::Run(UINT uiCmd) {
    const Provider* pProvider = InstalledToolListProvider();
    return pProvider != nullptr && pProvider->pfnRun(uiCmd);
}

const CQXVPUserToolList::Provider* CQXVPUserToolList::Install(const Provider* pProvider) {
    // Read before the overwrite, so a caller can reinstall it later.
    const Provider* pPrevious = InstalledToolListProvider();
    InstalledToolListProvider() = pProvider;
    return pPrevious;
}
