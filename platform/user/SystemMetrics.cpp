/*
 * Answers GetSystemMetrics from three sources asked in turn: the non-client metrics, the screen
 * configuration and a table of fixed values. The first two report through a flag whether they know
 * the index, because 0 can be a genuine answer. Nothing is cached between calls, so a changed
 * setting or screen shows in the next one. The screen sizes also call back into the non-client
 * ones for the frame and caption.
 */
#include "platform/user/Screen.h"
#include "platform/user/SystemSettings.h"

namespace {

using platform::user::NonClientMetrics;

// Part of the dialog frame, the sizing frame and the minimum height alike, so a change here moves
// all three.
constexpr int kDlgFrame = 3;
constexpr int kEdge = 2;

int Width(const RECT& r) {
    return r.right - r.left;
}
int Height(const RECT& r) {
    return r.bottom - r.top;
}

// The sizes that follow from the non-client metrics, so that a change there moves them all.
int FromNonClient(int index, bool& known) {
    const NONCLIENTMETRICSW m = NonClientMetrics();
    // Set first and taken back only in the default branch, so a new case needs no code for the
    // flag.
    known = true;
    switch (index) {
    case SM_CXBORDER:
    case SM_CYBORDER:
        return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
        return kDlgFrame;
    case SM_CXFRAME:
    case SM_CYFRAME:
        // Border, dialog frame and padding: 1 + 3 + 0 = 4 with the classic metrics.
        return m.iBorderWidth + kDlgFrame + m.iPaddedBorderWidth;
    case SM_CXEDGE:
    case SM_CYEDGE:
        return kEdge;
    case SM_CXVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
        return m.iScrollWidth;
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
        return m.iScrollHeight;
    case SM_CYCAPTION:
        return m.iCaptionHeight + 1;
    case SM_CXSIZE:
        return m.iCaptionWidth;
    case SM_CYSIZE:
        return m.iCaptionHeight;
    case SM_CYSMCAPTION:
        return m.iSmCaptionHeight + 1;
    case SM_CXSMSIZE:
        return m.iSmCaptionWidth;
    case SM_CYSMSIZE:
        return m.iSmCaptionHeight;
    case SM_CYMENU:
        return m.iMenuHeight + 1;
    case SM_CXMENUSIZE:
        return m.iMenuWidth;
    case SM_CYMENUSIZE:
        return m.iMenuHeight;
    case SM_CXMIN:
    case SM_CXMINTRACK:
        return 112;
    case SM_CYMIN:
    case SM_CYMINTRACK:
        // A caption and the frame at top and bottom, without the padding: 18 + 1 + 2 * (1 + 3) =
        // 27 with the classic metrics.
        return m.iCaptionHeight + 1 + 2 * (m.iBorderWidth + kDlgFrame);
    default:
        known = false;
        return 0;
    }
}

// The sizes that follow from the screen.
int FromScreen(int index, bool& known) {
    const RECT virtualScreen = platform::user::VirtualScreen();
    const platform::user::ScreenConfig screen = platform::user::CurrentScreen();
    // The first monitor counts as the primary one, and front() requires that the list is not
    // empty.
    const RECT primary = screen.monitors.front().monitor;
    const RECT work = platform::user::PrimaryWorkArea();
    // Only satisfies the signature; both indexes passed with it are known ones, so it is never
    // read.
    bool frameKnown = false;
    const int frame = FromNonClient(SM_CXFRAME, frameKnown);
    known = true;
    switch (index) {
    case SM_CXSCREEN:
        return Width(primary);
    case SM_CYSCREEN:
        return Height(primary);
    case SM_CXFULLSCREEN:
        return Width(work);
    case SM_CYFULLSCREEN:
        return Height(work) - FromNonClient(SM_CYCAPTION, frameKnown);
    case SM_CXMAXIMIZED:
        // A maximized window's frame hangs over the work area on both sides: a width of 1024 and a
        // frame of 4 give 1032.
        return Width(work) + 2 * frame;
    case SM_CYMAXIMIZED:
        return Height(work) + 2 * frame;
    case SM_CXMAXTRACK:
        // The same width for the virtual screen gives 1024 + 8 + 4 = 1036.
        return Width(virtualScreen) + 2 * frame + 4;
    case SM_CYMAXTRACK:
        return Height(virtualScreen) + 2 * frame + 4;
    case SM_XVIRTUALSCREEN:
        return virtualScreen.left;
    case SM_YVIRTUALSCREEN:
        return virtualScreen.top;
    case SM_CXVIRTUALSCREEN:
        return Width(virtualScreen);
    case SM_CYVIRTUALSCREEN:
        return Height(virtualScreen);
    case SM_CMONITORS:
        return static_cast<int>(screen.monitors.size());
    default:
        known = false;
        return 0;
    }
}

// Fixed values of the classic desktop at 96 dpi.
int Fixed(int index) {
    switch (index) {
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
        return 32;
    case SM_CXSMICON:
    case SM_CYSMICON:
        return 16;
    case SM_CXICONSPACING:
    case SM_CYICONSPACING:
        return 75;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
    case SM_CXDRAG:
    case SM_CYDRAG:
        return 4;
    case SM_CXMENUCHECK:
    case SM_CYMENUCHECK:
        return 13;
    case SM_CXMINIMIZED:
    case SM_CXMINSPACING:
        return 160;
    case SM_CYMINIMIZED:
    case SM_CYMINSPACING:
        return 24;
    case SM_ARRANGE:
        return 8;
    case SM_CXFOCUSBORDER:
    case SM_CYFOCUSBORDER:
    case SM_MOUSEPRESENT:
    case SM_MOUSEWHEELPRESENT:
    case SM_SAMEDISPLAYFORMAT:
        return 1;
    case SM_CMOUSEBUTTONS:
        return 3;
    case SM_NETWORK:
        return 3; // present, and started
    default:
        // SM_SWAPBUTTON, SM_DEBUG, SM_REMOTESESSION, SM_SLOWMACHINE and unknown indexes.
        return 0;
    }
}

} // namespace

// An index handled by an earlier source hides any case for it in a later one, so a metric that
// becomes adjustable must be added to one of the first two.
int GetSystemMetrics(int nIndex) {
    bool known = false;
    if (const int value = FromNonClient(nIndex, known); known) {
        return value;
    }
    if (const int value = FromScreen(nIndex, known); known) {
        return value;
    }
    return Fixed(nIndex);
}
