// The 2003 look's push buttons, drawn through the visual style, and its toolbox buttons.

#include "platform/afx/AfxWin.h"
#include "platform/controls/BasicControls.h"
#include "tests/uifoundation/FakeThemeLibrary.h"
#include "tests/uifoundation/LookPixels.h"
#include "tests/uifoundation/LookTestSupport.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/ThemeApi.h"
#include "ui/foundation/VisualManager2003.h"

#include <gtest/gtest.h>

using looktest::LookCanvas;
using looktest::PartColor;
using looktest::PinnedColors;
using looktest::ScopedFakeTheme;

namespace {

// A parent window holding one real push-like check button, which answers BM_GETCHECK and BM_GETSTATE.
class ButtonHost {
public:
    // The control classes are registered before anything is created, because the child below is
    // made from the window class name Button.
    ButtonHost() {
        platform::controls::RegisterBasicControls();
        EXPECT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), L"host", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                                    nullptr, nullptr));
        const RECT bounds{10, 10, 90, 40};
        EXPECT_TRUE(button.Create(L"Button", L"Find", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX | BS_PUSHLIKE,
                                  bounds, &parent, 1));
    }
    // The child goes first, while its parent window still exists.
    ~ButtonHost() {
        button.DestroyWindow();
        parent.DestroyWindow();
    }
    ButtonHost(const ButtonHost&) = delete;
    ButtonHost& operator=(const ButtonHost&) = delete;

    CWnd parent;
    CWnd button;
};

TEST(VisualManager2003ButtonsTest, PushButtonsAreDrawnByTheVisualStyleFromTheirWindowsState) {
    PinnedColors colors;
    ButtonHost host;
    // The canvas has the size of the real button: 90 - 10 = 80 wide and 40 - 10 = 30 high.
    LookCanvas canvas(80, 30, kBack);
    {
        // This look lives in its own block, so it is gone before the fake theme is put in place.
        // The canvas must still be all kBack afterwards: a FALSE answer also means that nothing
        // was painted.
        CQXVPVisualManager2003 look;
        EXPECT_FALSE(look.OnDrawPushButton(&canvas.dc, CRect(0, 0, 80, 30), nullptr, 0))
            << "without a visual style the button draws itself";
        EXPECT_TRUE(canvas.All(CRect(0, 0, 80, 30), kBack));
    }

    // The theme has to be there before the second look is built, since a look takes up the theme
    // when it is constructed or refreshed.
    ScopedFakeTheme fake;
    CQXVPVisualManager2003 look;
    EXPECT_FALSE(look.OnDrawPushButton(&canvas.dc, CRect(0, 0, 80, 30), nullptr, 0))
        << "a button that gives no window is left to draw itself";
    struct Case {
        const char* name;
        BOOL checked, disabled;
        int state;
    };
    // The disabled button is checked as well, which settles the precedence: PBS_DISABLED wins over
    // PBS_PRESSED.
    const Case cases[] = {
        {"normal", FALSE, FALSE, PBS_NORMAL},
        {"checked", TRUE, FALSE, PBS_PRESSED},
        {"disabled", TRUE, TRUE, PBS_DISABLED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.button.SendMessage(BM_SETCHECK, c.checked ? BST_CHECKED : BST_UNCHECKED);
        host.button.EnableWindow(!c.disabled);
        // Wiping the canvas keeps the colour painted for the previous case from passing for this
        // one.
        canvas.Fill(kBack);
        EXPECT_TRUE(look.DrawPushButton(&canvas.dc, CRect(0, 0, 80, 30), &host.button, 0));
        EXPECT_TRUE(canvas.All(CRect(0, 0, 80, 30), PartColor(BP_PUSHBUTTON, c.state)));
    }
}

TEST(VisualManager2003ButtonsTest, ToolboxButtonsThatAreHotOrCheckedAreFilledAndFramed) {
    PinnedColors colors;
    ButtonHost host;
    CQXVPVisualManager2003 look;
    LookCanvas canvas(40, 30, kBack);
    struct Case {
        const char* name;
        BOOL highlighted, checked;
        COLORREF face; // kBack: left to the button
    };
    // The second row shows that hot wins over checked. The look's colours are read here, so the
    // look must be built before the table.
    const Case cases[] = {
        {"hot", TRUE, FALSE, look.colorHighlightFace},
        {"hot and checked", TRUE, TRUE, look.colorHighlightFace},
        {"checked", FALSE, TRUE, look.colorCheckedFace},
        {"neither", FALSE, FALSE, kBack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The checked state travels through the real window, while the hot state is passed in the
        // facts record.
        host.button.SendMessage(BM_SETCHECK, c.checked ? BST_CHECKED : BST_UNCHECKED);
        canvas.Fill(kBack);
        const QXVToolBoxButtonFacts button{c.highlighted, &host.button};
        // The return value tells whether the look filled the face. Of the two samples, (20, 15) is
        // the centre of the rectangle and (5, 5) its top-left corner, where the frame runs.
        EXPECT_EQ(look.FillToolBoxButton(&canvas.dc, CRect(5, 5, 35, 25), button, 0), c.face != kBack);
        EXPECT_EQ(canvas.At(20, 15), c.face);
        EXPECT_EQ(canvas.At(5, 5), c.face == kBack ? kBack : look.colorHighlightBorder);
    }
    EXPECT_FALSE(look.OnFillToolBoxButton(&canvas.dc, CRect(5, 5, 35, 25), nullptr, 0))
        << "a button that does not answer is neither";
}

} // namespace
