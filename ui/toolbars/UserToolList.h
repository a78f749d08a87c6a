#pragma once
// CQXVPUserToolList: the user's tools as the bars see them: the items a popup menu lists in place of
// the tools placeholder item, whether a command is a tool's (its buttons and menu lines are then
// enabled without a handler of the frame's), and the start of a tool chosen from a menu or a
// chevron's list. The tools belong to the customization folder above the toolbars, so the bars ask
// through this class, and that folder installs the provider as the program starts; without one (or
// without a user-tools manager) there are no tools: the placeholder stays as the menu has it and no
// command is a tool's. User-interface thread only.

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

#include <vector>

class CQXVPUserToolList {
public:
    struct Tool {
        UINT uiCmd;
        CString strName;
    };

    struct Provider {
        // The placeholder's command and the tools in their order; FALSE, with nothing given, when
        // there are no user tools to list at all.
        BOOL (*pfnList)(UINT& uiPlaceholderCmd, std::vector<Tool>& tools);
        // Whether a tool has the command.
        BOOL (*pfnIsToolCommand)(UINT uiCmd);
        // Starts the tool of the command: TRUE when a tool has it, whether or not it could start.
        BOOL (*pfnRun)(UINT uiCmd);
    };

    static BOOL Get(UINT& uiPlaceholderCmd, std::vector<Tool>& tools);
    static BOOL IsToolCommand(UINT uiCmd);
    static BOOL Run(UINT uiCmd);
    // Installs the provider (null: none) and answers the one it replaces.
    static const Provider* Install(const Provider* pProvider);
};
