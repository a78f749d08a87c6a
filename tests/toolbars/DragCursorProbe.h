#pragma once
// A window beside the frame that takes no drop: each time a drag reaches it, it notes the cursor
// the user sees then (the one the drag showed where it came from) and takes the user's next step.

#include "platform/afx/OleDropTarget.h"
#include "platform/user/Cursor.h"

#include <deque>
#include <functional>
#include <vector>

namespace toolbartest {

class CursorProbe : public COleDropTarget {
public:
    std::vector<HCURSOR> m_seen;
    std::deque<std::function<void()>> m_steps;

    DROPEFFECT OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint) override { return Look(); }
    DROPEFFECT OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint) override { return Look(); }

private:
    DROPEFFECT Look() {
        m_seen.push_back(::GetCursor());
        if (!m_steps.empty()) {
            const auto step = std::move(m_steps.front());
            m_steps.pop_front();
            step();
        }
        return DROPEFFECT_NONE;
    }
};

} // namespace toolbartest
