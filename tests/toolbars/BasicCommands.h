#pragma once
// The class-wide list of basic commands, which only a program fills and only the clean-up at exit
// empties, set by a test.

#include "ui/toolbars/ToolBar.h"

#include <initializer_list>

namespace toolbarstest {

class BasicCommands : public CQXVPToolBar {
public:
    static void Set(std::initializer_list<UINT> commands) {
        Settings().lstBasicCommands.RemoveAll();
        for (UINT uiCmd : commands)
            AddBasicCommand(uiCmd);
    }
};

} // namespace toolbarstest
