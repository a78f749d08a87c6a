#include "ui/toolbars/UserToolList.h"

namespace {

CQXVPUserToolList::Provider& InstalledToolListProvider() {
    static CQXVPUserToolList::Provider provider = nullptr;
    return provider;
}

} // namespace

BOOL CQXVPUserToolList::Get(UINT& uiPlaceholderCmd, std::vector<Tool>& tools) {
    const Provider provider = InstalledToolListProvider();
    return provider != nullptr && provider(uiPlaceholderCmd, tools);
}

CQXVPUserToolList::Provider CQXVPUserToolList::Install(Provider provider) {
    const Provider previous = InstalledToolListProvider();
    InstalledToolListProvider() = provider;
    return previous;
}
