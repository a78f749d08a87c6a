/*
 * Turns window messages into typed handler calls. Each macro here builds a message-map entry whose
 * code works on two names the entry supplies: self, the window object, and call, which carries
 * wParam, lParam, nID and the result. CWnd::OnWndMsg looks the entry up by message number, runs
 * it, and copies call.result out when the entry returns true; when it returns false, WindowProc
 * goes on to DefWindowProc. Entries built with the RESULT form pass on the handler's answer, so
 * they are the ones to use where the sender reads the return value.
 */
#pragma once
// The ON_WM_ message-map entries of CWnd's handlers: each unpacks its message the way the
// handler's parameters say. One more message is one more line here and one handler in CWnd.

#include "platform/afx/Menu.h"
#include "platform/gdi/DC.h"

// The cast picks CPoint's constructor for a packed LPARAM, which splits it into x and y. Whether
// the point is in client or screen coordinates depends on the message, and nothing is converted
// here.
#define ORVANE_POINT(lParam) CPoint(static_cast<LPARAM>(lParam))
// The handle may be null for several messages, such as a focus change with no other window
// involved, so handlers must be ready for a CWnd pointer that stands for no window.
#define ORVANE_WND(handle) CWnd::FromHandle(reinterpret_cast<HWND>(handle))
#define ORVANE_DC(handle) CDC::FromHandle(reinterpret_cast<HDC>(handle))
// Splits lParam into repeat count and key flags: 0x001E0001 gives a count of 1 and flags of
// 0x001E. The flags keep their position within the high word, so a handler tests bit 14, not bit
// 30, for the previous key state.
#define ORVANE_KEY(name) self->name(static_cast<UINT>(call.wParam), LOWORD(call.lParam), HIWORD(call.lParam))
#define ORVANE_MOUSE(name) self->name(static_cast<UINT>(call.wParam), ORVANE_POINT(call.lParam))

// The handler's result goes back to the window's creator: -1 makes the creation fail, 0 lets it go
// on. The structure belongs to the sender and is good only during the call.
#define ON_WM_CREATE()                                                                                       \
    ORVANE_ON_WM_RESULT(WM_CREATE, self->OnCreate(reinterpret_cast<LPCREATESTRUCT>(call.lParam)))
#define ON_WM_DESTROY() ORVANE_ON_WM(WM_DESTROY, self->OnDestroy())
#define ON_WM_NCDESTROY() ORVANE_ON_WM(WM_NCDESTROY, self->OnNcDestroy())
#define ON_WM_CLOSE() ORVANE_ON_WM(WM_CLOSE, self->OnClose())
// Width is the low word and height the high one, both for the client area: an lParam of 0x012C0190
// calls OnSize with 400 and 300.
#define ON_WM_SIZE()                                                                                         \
    ORVANE_ON_WM(WM_SIZE,                                                                                    \
                 self->OnSize(static_cast<UINT>(call.wParam), LOWORD(call.lParam), HIWORD(call.lParam)))
// The pointer leads to the live drag rectangle in screen coordinates. A handler limits the drag by
// changing it in place, and wParam tells which edge or corner is being pulled.
#define ON_WM_SIZING()                                                                                       \
    ORVANE_ON_WM(WM_SIZING,                                                                                  \
                 self->OnSizing(static_cast<UINT>(call.wParam), reinterpret_cast<LPRECT>(call.lParam)))
// The signed macros matter here: a window left of or above the primary monitor has negative
// coordinates, and LOWORD would turn -8 into 65528.
#define ON_WM_MOVE() ORVANE_ON_WM(WM_MOVE, self->OnMove(GET_X_LPARAM(call.lParam), GET_Y_LPARAM(call.lParam)))
#define ON_WM_MOVING()                                                                                       \
    ORVANE_ON_WM(WM_MOVING,                                                                                  \
                 self->OnMoving(static_cast<UINT>(call.wParam), reinterpret_cast<LPRECT>(call.lParam)))
// The handler must validate the update region, usually through BeginPaint or by calling the
// default, or Windows keeps generating WM_PAINT.
#define ON_WM_PAINT() ORVANE_ON_WM(WM_PAINT, self->OnPaint())
// A nonzero answer says the background is done; zero leaves it marked for erasing at the next
// BeginPaint.
#define ON_WM_ERASEBKGND() ORVANE_ON_WM_RESULT(WM_ERASEBKGND, self->OnEraseBkgnd(ORVANE_DC(call.wParam)))
// The timer id stays pointer-sized, so an id made from an address survives on 64-bit Windows.
#define ON_WM_TIMER() ORVANE_ON_WM(WM_TIMER, self->OnTimer(static_cast<UINT_PTR>(call.wParam)))
#define ON_WM_LBUTTONDOWN() ORVANE_ON_WM(WM_LBUTTONDOWN, ORVANE_MOUSE(OnLButtonDown))
#define ON_WM_LBUTTONUP() ORVANE_ON_WM(WM_LBUTTONUP, ORVANE_MOUSE(OnLButtonUp))
// Windows sends double-click messages only to windows whose class has CS_DBLCLKS; without it, the
// second press arrives as another button-down.
#define ON_WM_LBUTTONDBLCLK() ORVANE_ON_WM(WM_LBUTTONDBLCLK, ORVANE_MOUSE(OnLButtonDblClk))
#define ON_WM_RBUTTONDOWN() ORVANE_ON_WM(WM_RBUTTONDOWN, ORVANE_MOUSE(OnRButtonDown))
#define ON_WM_RBUTTONUP() ORVANE_ON_WM(WM_RBUTTONUP, ORVANE_MOUSE(OnRButtonUp))
#define ON_WM_RBUTTONDBLCLK() ORVANE_ON_WM(WM_RBUTTONDBLCLK, ORVANE_MOUSE(OnRButtonDblClk))
#define ON_WM_MBUTTONDOWN() ORVANE_ON_WM(WM_MBUTTONDOWN, ORVANE_MOUSE(OnMButtonDown))
#define ON_WM_MBUTTONUP() ORVANE_ON_WM(WM_MBUTTONUP, ORVANE_MOUSE(OnMButtonUp))
#define ON_WM_MOUSEMOVE() ORVANE_ON_WM(WM_MOUSEMOVE, ORVANE_MOUSE(OnMouseMove))
// The wheel distance is signed, hence the cast to short: a high word of 0xFF88 becomes -120, one
// notch towards the user, where HIWORD alone would give 65416. The point is in screen coordinates,
// unlike that of the button messages.
#define ON_WM_MOUSEWHEEL()                                                                                   \
    ORVANE_ON_WM_RESULT(WM_MOUSEWHEEL,                                                                       \
                        self->OnMouseWheel(LOWORD(call.wParam), static_cast<short>(HIWORD(call.wParam)),     \
                                           ORVANE_POINT(call.lParam)))
// This comes only after a TrackMouseEvent request, and each request is used up by one message, so
// it must be renewed when the mouse returns.
#define ON_WM_MOUSELEAVE() ORVANE_ON_WM(WM_MOUSELEAVE, self->OnMouseLeave())
#define ON_WM_KEYDOWN() ORVANE_ON_WM(WM_KEYDOWN, ORVANE_KEY(OnKeyDown))
#define ON_WM_KEYUP() ORVANE_ON_WM(WM_KEYUP, ORVANE_KEY(OnKeyUp))
// The first argument is a character code here, not a virtual key as in the key-down and key-up
// entries.
#define ON_WM_CHAR() ORVANE_ON_WM(WM_CHAR, ORVANE_KEY(OnChar))
#define ON_WM_SYSKEYDOWN() ORVANE_ON_WM(WM_SYSKEYDOWN, ORVANE_KEY(OnSysKeyDown))
#define ON_WM_SYSKEYUP() ORVANE_ON_WM(WM_SYSKEYUP, ORVANE_KEY(OnSysKeyUp))
#define ON_WM_SYSCHAR() ORVANE_ON_WM(WM_SYSCHAR, ORVANE_KEY(OnSysChar))
// The answer is a set of DLGC_ flags by which the dialog manager decides which keys to leave to
// the control.
#define ON_WM_GETDLGCODE() ORVANE_ON_WM_RESULT(WM_GETDLGCODE, self->OnGetDlgCode())
// The argument is the window losing the focus; in the kill-focus entry below it is the one gaining
// it.
#define ON_WM_SETFOCUS() ORVANE_ON_WM(WM_SETFOCUS, self->OnSetFocus(ORVANE_WND(call.wParam)))
#define ON_WM_KILLFOCUS() ORVANE_ON_WM(WM_KILLFOCUS, self->OnKillFocus(ORVANE_WND(call.wParam)))
// The status is 0 when the message comes from a ShowWindow call; other values tell of a change in
// the parent or another window.
#define ON_WM_SHOWWINDOW()                                                                                   \
    ORVANE_ON_WM(WM_SHOWWINDOW,                                                                              \
                 self->OnShowWindow(static_cast<BOOL>(call.wParam), static_cast<UINT>(call.lParam)))
#define ON_WM_ENABLE() ORVANE_ON_WM(WM_ENABLE, self->OnEnable(static_cast<BOOL>(call.wParam)))
// Still open to change: what the handler writes into the WINDOWPOS is what Windows then applies.
#define ON_WM_WINDOWPOSCHANGING()                                                                            \
    ORVANE_ON_WM(WM_WINDOWPOSCHANGING, self->OnWindowPosChanging(reinterpret_cast<WINDOWPOS*>(call.lParam)))
// The default handling of this message is what sends WM_SIZE and WM_MOVE, so a handler that does
// not pass it on stops OnSize and OnMove from being called.
#define ON_WM_WINDOWPOSCHANGED()                                                                             \
    ORVANE_ON_WM(WM_WINDOWPOSCHANGED, self->OnWindowPosChanged(reinterpret_cast<WINDOWPOS*>(call.lParam)))
// wParam is GWL_STYLE or GWL_EXSTYLE, both negative, and the cast to int brings back the sign for
// comparison. The handler may still edit styleNew.
#define ON_WM_STYLECHANGING()                                                                                \
    ORVANE_ON_WM(WM_STYLECHANGING, self->OnStyleChanging(static_cast<int>(call.wParam),                      \
                                                         reinterpret_cast<LPSTYLESTRUCT>(call.lParam)))
#define ON_WM_STYLECHANGED()                                                                                 \
    ORVANE_ON_WM(WM_STYLECHANGED, self->OnStyleChanged(static_cast<int>(call.wParam),                        \
                                                       reinterpret_cast<LPSTYLESTRUCT>(call.lParam)))
// When the first argument is FALSE, lParam really points to a single RECT, so only rgrc[0] of the
// structure may be touched.
#define ON_WM_NCCALCSIZE()                                                                                   \
    ORVANE_ON_WM(WM_NCCALCSIZE, self->OnNcCalcSize(static_cast<BOOL>(call.wParam),                           \
                                                   reinterpret_cast<NCCALCSIZE_PARAMS*>(call.lParam)))
// The update region in wParam is not handed over; a handler that needs it has to get it from the
// current message.
#define ON_WM_NCPAINT() ORVANE_ON_WM(WM_NCPAINT, self->OnNcPaint())
// Takes a screen point and returns an HT code, which steers the cursor and the non-client mouse
// messages that follow.
#define ON_WM_NCHITTEST() ORVANE_ON_WM_RESULT(WM_NCHITTEST, self->OnNcHitTest(ORVANE_POINT(call.lParam)))
// For non-client mouse messages the first argument is a hit-test code instead of key flags, and
// the point is in screen coordinates.
#define ON_WM_NCMOUSEMOVE() ORVANE_ON_WM(::platform::afx::kNcMouseMove, ORVANE_MOUSE(OnNcMouseMove))
#define ON_WM_NCLBUTTONDOWN() ORVANE_ON_WM(::platform::afx::kNcLButtonDown, ORVANE_MOUSE(OnNcLButtonDown))
// Returning FALSE while the window is being deactivated refuses the change; the answer is ignored
// on activation.
#define ON_WM_NCACTIVATE()                                                                                   \
    ORVANE_ON_WM_RESULT(WM_NCACTIVATE, self->OnNcActivate(static_cast<BOOL>(call.wParam)))
// The low word is the hit-test code and the high word the mouse message. OnWndMsg answers
// WM_SETCURSOR itself while the application's wait-cursor count is above zero, so this handler is
// not called then.
#define ON_WM_SETCURSOR()                                                                                    \
    ORVANE_ON_WM_RESULT(                                                                                     \
        WM_SETCURSOR, self->OnSetCursor(ORVANE_WND(call.wParam), LOWORD(call.lParam), HIWORD(call.lParam)))
// The point is in screen coordinates. A menu asked for from the keyboard comes with an lParam of
// -1, so the handler must choose a position itself.
#define ON_WM_CONTEXTMENU()                                                                                  \
    ORVANE_ON_WM(WM_CONTEXTMENU, self->OnContextMenu(ORVANE_WND(call.wParam), ORVANE_POINT(call.lParam)))
#define ON_WM_HELPINFO()                                                                                     \
    ORVANE_ON_WM_RESULT(WM_HELP, self->OnHelpInfo(reinterpret_cast<HELPINFO*>(call.lParam)))
#define ON_WM_SYSCOLORCHANGE() ORVANE_ON_WM(WM_SYSCOLORCHANGE, self->OnSysColorChange())
// The string names the area that changed and may be null.
#define ON_WM_SETTINGCHANGE()                                                                                \
    ORVANE_ON_WM(WM_SETTINGCHANGE, self->OnSettingChange(static_cast<UINT>(call.wParam),                     \
                                                         reinterpret_cast<LPCTSTR>(call.lParam)))
// The structure comes filled with defaults and is changed in place. An overlapped window can get
// this message during creation before WM_CREATE, so the handler must not count on work done in
// OnCreate.
#define ON_WM_GETMINMAXINFO()                                                                                \
    ORVANE_ON_WM(WM_GETMINMAXINFO, self->OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(call.lParam)))
#define ON_WM_CANCELMODE() ORVANE_ON_WM(WM_CANCELMODE, self->OnCancelMode())
// The window gaining the capture is in lParam, not wParam, and is null when the capture is simply
// released.
#define ON_WM_CAPTURECHANGED()                                                                               \
    ORVANE_ON_WM(WM_CAPTURECHANGED, self->OnCaptureChanged(ORVANE_WND(call.lParam)))
// The MA_ code returned decides both whether the window is activated and whether the click is then
// delivered.
#define ON_WM_MOUSEACTIVATE()                                                                                \
    ORVANE_ON_WM_RESULT(WM_MOUSEACTIVATE, self->OnMouseActivate(ORVANE_WND(call.wParam),                     \
                                                                LOWORD(call.lParam), HIWORD(call.lParam)))
// wParam is split around the window argument: its low word is the activation state, its high word
// is nonzero for a minimized window.
#define ON_WM_ACTIVATE()                                                                                     \
    ORVANE_ON_WM(WM_ACTIVATE,                                                                                \
                 self->OnActivate(LOWORD(call.wParam), ORVANE_WND(call.lParam), HIWORD(call.wParam)))
#define ON_WM_ACTIVATEAPP()                                                                                  \
    ORVANE_ON_WM(WM_ACTIVATEAPP,                                                                             \
                 self->OnActivateApp(static_cast<BOOL>(call.wParam), static_cast<DWORD>(call.lParam)))
#define ON_WM_CHILDACTIVATE() ORVANE_ON_WM(WM_CHILDACTIVATE, self->OnChildActivate())
// The scroll bar arrives as its window object, as the framework has always passed it.
#define ON_WM_HSCROLL()                                                                                      \
    ORVANE_ON_WM(WM_HSCROLL, self->OnHScroll(LOWORD(call.wParam), HIWORD(call.wParam),                       \
                                             reinterpret_cast<CScrollBar*>(ORVANE_WND(call.lParam))))
// The position is meaningful only for the thumb codes and has just 16 bits: 70000 would arrive as
// 4464, so long ranges need GetScrollInfo. The scroll bar handle is null when the window's own
// standard bar is used.
#define ON_WM_VSCROLL()                                                                                      \
    ORVANE_ON_WM(WM_VSCROLL, self->OnVScroll(LOWORD(call.wParam), HIWORD(call.wParam),                       \
                                             reinterpret_cast<CScrollBar*>(ORVANE_WND(call.lParam))))
// The comma expression runs the handler and then yields TRUE as the message's result. Its outer
// parentheses keep it a single macro argument.
#define ON_WM_DRAWITEM()                                                                                     \
    ORVANE_ON_WM_RESULT(WM_DRAWITEM, (self->OnDrawItem(static_cast<int>(call.wParam),                        \
                                                       reinterpret_cast<LPDRAWITEMSTRUCT>(call.lParam)),     \
                                      TRUE))
// The handler answers by filling in the structure's item size; the TRUE only reports the message
// as processed.
#define ON_WM_MEASUREITEM()                                                                                  \
    ORVANE_ON_WM_RESULT(WM_MEASUREITEM,                                                                      \
                        (self->OnMeasureItem(static_cast<int>(call.wParam),                                  \
                                             reinterpret_cast<LPMEASUREITEMSTRUCT>(call.lParam)),            \
                         TRUE))
// Every WM_CTLCOLORxxx reaches this one entry; call.nID carries which control kind asks.
#define ON_WM_CTLCOLOR()                                                                                     \
    ORVANE_ON_WM_RESULT(::platform::afx::kCtlColor,                                                          \
                        reinterpret_cast<LRESULT>(                                                           \
                            self->OnCtlColor(ORVANE_DC(call.wParam), ORVANE_WND(call.lParam), call.nID)))
// The control's own answer to its parent's WM_CTLCOLORxxx: HBRUSH CtlColor(CDC*, UINT). A null
// brush leaves the message to the parent.
#define ON_WM_CTLCOLOR_REFLECT()                                                                             \
    ORVANE_MSGMAP_ENTRY(WM_REFLECT_BASE + ::platform::afx::kCtlColor, 0, 0, 0, nullptr,                      \
                        call.result =                                                                        \
                            reinterpret_cast<LRESULT>(self->CtlColor(ORVANE_DC(call.wParam), call.nID));     \
                        return call.result != 0;)
// Windows uses the low four bits of the command itself, so a handler must mask with 0xFFF0 before
// comparing: 0xF012 becomes 0xF010, SC_MOVE.
#define ON_WM_SYSCOMMAND()                                                                                   \
    ORVANE_ON_WM(WM_SYSCOMMAND, self->OnSysCommand(static_cast<UINT>(call.wParam), call.lParam))
#define ON_WM_ENTERIDLE()                                                                                    \
    ORVANE_ON_WM(WM_ENTERIDLE, self->OnEnterIdle(static_cast<UINT>(call.wParam), ORVANE_WND(call.lParam)))
// The first value is a command id for a plain item but an index for one that opens a submenu. When
// the menu closes, the flags are 0xFFFF and the menu handle is null.
#define ON_WM_MENUSELECT()                                                                                   \
    ORVANE_ON_WM(WM_MENUSELECT, self->OnMenuSelect(LOWORD(call.wParam), HIWORD(call.wParam),                 \
                                                   reinterpret_cast<HMENU>(call.lParam)))
// The low word is the position of the item that opens the menu; the high word is nonzero for the
// window menu, which handlers normally leave alone.
#define ON_WM_INITMENUPOPUP()                                                                                \
    ORVANE_ON_WM(WM_INITMENUPOPUP,                                                                           \
                 self->OnInitMenuPopup(CMenu::FromHandle(reinterpret_cast<HMENU>(call.wParam)),              \
                                       LOWORD(call.lParam), HIWORD(call.lParam)))
// Returning zero objects to the end of the session. The entry below then reports the outcome, and
// its argument is FALSE when the session goes on after all.
#define ON_WM_QUERYENDSESSION() ORVANE_ON_WM_RESULT(WM_QUERYENDSESSION, self->OnQueryEndSession())
#define ON_WM_ENDSESSION() ORVANE_ON_WM(WM_ENDSESSION, self->OnEndSession(static_cast<BOOL>(call.wParam)))
