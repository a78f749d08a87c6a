#pragma once
// The frame the colour tests build on: the framework's main frame with a "Colours" toolbar docked
// at its top (two colour menu buttons of the text colour, each with the letter image and a stripe,
// and one of the fill colour) and, docked at its right, a colour bar of the text colour standing as
// a toolbar of its own; a white view fills the rest. It counts the commands it hears, and answers a
// button's ask for the document's colours with the colours it is given, noting each ask. Frames are
// made with new and go away with their window.

#include "tests/support/ui/CommandsHeard.h"
#include "tests/support/ui/TestFrame.h"
#include "ui/controls/ColorBar.h"
#include "ui/controls/ColorMenuButton.h"
#include "ui/frames/FrameWnd.h"
#include "ui/toolbars/ToolBar.h"

#include <memory>
#include <vector>

namespace colortest {

constexpr UINT kTextColor = 32801;
constexpr UINT kFillColor = 32802;
constexpr UINT kColorsToolbarId = 0xE840;
constexpr UINT kTextColorBarId = 0xE841;

// The colours the commands were last given are forgotten, as at the program's start.
void ForgetCommandColors();

// The 40 colours of the popups, row by row from black; pure red comes fifth.
const std::vector<COLORREF>& FortyColors();

class CColorTestFrame : public testsupport::CCommandsHeard<CQXVPFrameWnd> {
public:
    // A visible frame at the rectangle (screen coordinates); null when a window could not be made.
    static CColorTestFrame* Make(const RECT& rect);

    // The colour menu buttons on the toolbar, in order: text, text, fill.
    CQXVPColorMenuButton* ColorButton(int iButton) const;

    uitest::CWhiteView m_wndView;
    CQXVPToolBar m_wndColors;
    // The text colour's bar, as torn off a popup: the frame keeps it.
    std::unique_ptr<CQXVPColorBar> m_pTextColorBar;
    // The document's colours, and the commands whose buttons asked for them, in order.
    std::vector<COLORREF> m_documentColors;
    std::vector<UINT> m_documentColorsAsked;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    // The frame answers the commands, which it has heard.
    void OnColorCommand(UINT) {}
    void OnUpdateColorCommand(CCmdUI* pCmdUI);
    LRESULT OnGetDocumentColors(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

// The screen point in the middle of a bar's button, and of a menu button's arrow on a horizontal bar.
CPoint CentreOnScreen(const CQXVPToolBar& bar, const CQXVPToolbarButton* pButton);
CPoint ArrowOnScreen(const CQXVPToolBar& bar, const CQXVPToolbarButton* pButton);

} // namespace colortest
