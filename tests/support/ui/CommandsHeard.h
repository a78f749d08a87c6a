#pragma once
// A window of the tests that notes, in order, the id of every command it hears before handling it
// as its base class does.

#include "platform/afx/AfxWin.h"

#include <algorithm>
#include <vector>

namespace testsupport {

template <class TWnd> class CCommandsHeard : public TWnd {
public:
    std::vector<UINT> m_commands;

    // How often the window heard the command.
    int CommandCount(UINT nID) const {
        return static_cast<int>(std::count(m_commands.begin(), m_commands.end(), nID));
    }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        m_commands.push_back(LOWORD(wParam));
        return TWnd::OnCommand(wParam, lParam);
    }
};

} // namespace testsupport
