#pragma once
// The frame the customization sheet tests open the sheet over: the framework's main frame made the
// way the program makes its own (LoadFrame of a resource id with its title, menu and keys), with a
// menu bar, a "Standard" toolbar from its toolbar resource that the user may close, a "Pinned"
// toolbar that may not be closed, both with a chevron carrying the customize command, a range of
// ids for user toolbars, and a white view. It notes the sheet's help message. Frames are made with
// new and go away with their window.

#include "tests/customize/CustomizeTestIds.h"
#include "tests/support/ui/TestFrame.h"
#include "ui/frames/FrameWnd.h"
#include "ui/toolbars/MenuBar.h"
#include "ui/toolbars/ToolBar.h"

#include <initializer_list>
#include <vector>

namespace customizetest {

// A toolbar the user may not close.
class CPinnedToolBar : public CQXVPToolBar {
public:
    BOOL CanBeClosed() const override { return FALSE; }
};

class CCustomizeTestFrame : public uitest::CLoadedAt<CQXVPFrameWnd> {
public:
    // Makes the frame's window through LoadFrame at the rectangle (screen coordinates) and shows it;
    // null when a window could not be made.
    static CCustomizeTestFrame* Make(const RECT& rect);

    // The help messages the frame heard: the active page's index and the sheet.
    struct HelpAsked {
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<HelpAsked> m_helpAsked;

    uitest::CWhiteView m_wndView;
    CQXVPMenuBar m_wndMenuBar;
    CQXVPToolBar m_wndStandard;
    CPinnedToolBar m_wndPinned;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    LRESULT OnCustomizeHelp(WPARAM wParam, LPARAM lParam);
    void OnTestCommand(UINT nID);
    DECLARE_MESSAGE_MAP()
};

} // namespace customizetest
