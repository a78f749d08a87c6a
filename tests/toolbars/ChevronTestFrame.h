#pragma once
// The frame the chevron tests build on: the framework's main frame with two toolbars in its top row,
// each with a chevron that offers the toolbar options: "Standard", built from the saved-state tests'
// toolbar resource (New, Open, Save | Cut, Copy, Paste | Find, Print), and "Format" (Bold, Italic,
// Underline). It counts the commands it hears, all of them enabled. Frames are made with new and go away with
// their window.

#include "tests/support/ui/CommandsHeard.h"
#include "tests/toolbars/ToolbarStateIds.h"
#include "tests/toolbars/ToolbarTestIds.h"
#include "ui/frames/FrameWnd.h"
#include "ui/toolbars/ToolBar.h"

#include <vector>

class CCmdUI;

namespace chevrontest {

// The customize command the chevrons carry, and the ids of the two bars.
constexpr UINT kCustomizeCmd = 33100;
constexpr UINT kStandardId = 0xE900;
constexpr UINT kFormatId = 0xE901;

class CChevronTestFrame : public testsupport::CCommandsHeard<CQXVPFrameWnd> {
public:
    // A visible frame at the rectangle (screen coordinates); null when a window could not be made.
    static CChevronTestFrame* Make(const RECT& rect);

    // An "Add or Remove Buttons" list offers, while set, one line of the frame's own in place of the
    // resource's buttons missing from the bar; the resource ids of the lists filled so.
    BOOL FillCustomizeCommands(CQXVPPopupMenu* pMenuPopup, UINT uiToolbarResId) override;
    BOOL m_bOwnLines = FALSE;
    std::vector<UINT> m_ownLinesFor;

    CWnd m_wndView;
    CQXVPToolBar m_wndStandard;
    CQXVPToolBar m_wndFormat;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    // The frame answers the commands, which it has heard.
    void OnTestCommand(UINT) {}
    void OnUpdateTestCommand(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()
};

// The chevron of a bar, on the screen.
CRect ChevronRect(const CQXVPToolBar& toolBar);
// A click of the hand at the screen point, each step handled before the next.
void Click(CPoint point);
// The chevron's popup, opened by a click on it; null when none opened.
CQXVPPopupMenu* OpenChevron(CQXVPToolBar& toolBar);
// The submenu of a popup's line, opened by the mouse resting on the line; null when none opened.
CQXVPPopupMenu* OpenSubmenu(CQXVPPopupMenu* pPopup, int iLine);
// The "Add or Remove Buttons" list of the named toolbar, through the chevron of the bar given.
CQXVPPopupMenu* OpenButtonList(CQXVPToolBar& chevronBar, LPCWSTR lpszToolbar);
// The floating bar's "Toolbar Options", opened by a click on its caption's menu button.
CQXVPPopupMenu* OpenToolbarOptions(CQXVPToolBar& floatingBar);
// The middle of a popup's line, on the screen.
CPoint LineCentre(CQXVPPopupMenu* pPopup, int iLine);
// The texts of a popup's lines, separators as empty texts.
std::vector<CString> LineTexts(CQXVPPopupMenu* pPopup);
// The line of a popup with the text, -1 when none.
int FindLine(CQXVPPopupMenu* pPopup, LPCWSTR lpszText);

} // namespace chevrontest
