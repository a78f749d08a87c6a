#pragma once
// A window of the tests that notes, in order, the id of every command it hears before handling it
// as its base class does.

#include "platform/afx/AfxWin.h"

#include <vector>

namespace testsupport {

template <class TWnd> class CCommandsHeard : public TWnd {
public:
    std::vector<UINT> m_commands;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        m_commands.push_back(LOWORD(wParam));
        return TWnd::OnCommand(wParam, lParam);
    }
};

} // namespace testsupport
