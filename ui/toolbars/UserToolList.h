#pragma once
// CQXVPUserToolList: the user's tools as a popup menu lists them in place of the tools placeholder
// item, one item per tool. The tools belong to the customization folder above the toolbars, so the
// popups ask through this class, and that folder installs the provider as the program starts;
// without one (or without a user-tools manager) there are no tools and the placeholder stays as the
// menu has it. User-interface thread only.

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

#include <vector>

class CQXVPUserToolList {
public:
    struct Tool {
        UINT uiCmd;
        CString strName;
    };

    // The placeholder's command and the tools in their order; FALSE, with nothing given, when there
    // are no user tools to list at all.
    using Provider = BOOL (*)(UINT& uiPlaceholderCmd, std::vector<Tool>& tools);

    static BOOL Get(UINT& uiPlaceholderCmd, std::vector<Tool>& tools);
    // Installs the provider (null: none) and answers the one it replaces.
    static Provider Install(Provider provider);
};
