// Dialogs made from templates: the dialog class, fonts and dialog units, the controls, and the
// modal loop.

#include "platform/gdi/Gdi.h"
#include "platform/gdi/Text.h"
#include "platform/kernel/LastError.h"
#include "platform/user/DialogState.h"
#include "platform/user/Focus.h"
#include "platform/user/MenuApi.h"
#include "platform/user/MessageApi.h"
#include "platform/user/PaintApi.h"
#include "platform/user/SystemApi.h"
#include "platform/user/WindowApi.h"

#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <tuple>

namespace platform::user {
namespace {

// Has to run before a window of the dialog class is created; later calls, from any thread, find
// the class registered and do nothing.
void RegisterDialogClass() {
    static std::once_flag once;
    std::call_once(once, [] {
        WNDCLASSW wc{};
        // CS_GLOBALCLASS lets a dialog created for any module's instance find the class, which is
        // registered here without one.
        wc.style = CS_DBLCLKS | CS_SAVEBITS | CS_GLOBALCLASS;
        wc.lpfnWndProc = &DefDlgProcW;
        wc.cbWndExtra = DLGWINDOWEXTRA;
        wc.lpszClassName = WC_DIALOG;
        RegisterClassW(&wc);
    });
}

// One font per face, size and look, shared by every dialog that asks for it.
HFONT TemplateFont(const DialogTemplate& t) {
    using Key = std::tuple<std::wstring, WORD, WORD, BYTE, BYTE>;
    static std::mutex mutex;
    static std::map<Key, HFONT> fonts;
    const Key key{t.fontName, t.pointSize, t.weight, t.italic, t.charSet};
    // Held while the font is made too, so two threads asking for the same key cannot both create
    // it.
    std::lock_guard lock(mutex);
    auto& font = fonts[key];
    // A new key starts as null. If creation fails the entry stays null, and the next request tries
    // again.
    if (font == nullptr) {
        const HDC dc = CreateCompatibleDC(nullptr);
        const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
        DeleteDC(dc);
        LOGFONTW lf{};
        // Points become pixels, rounded to the nearest by adding half of 72: 8 points at 96 dpi
        // give (768 + 36) / 72 = 11. The minus sign asks for a character height instead of a cell
        // height.
        lf.lfHeight = -((t.pointSize * dpi + 36) / 72);
        lf.lfWeight = t.weight != 0 ? t.weight : FW_NORMAL;
        lf.lfItalic = t.italic;
        lf.lfCharSet = t.charSet != 0 ? t.charSet : DEFAULT_CHARSET;
        // One character less than the array holds, so the zeroed structure keeps its terminator
        // when the name is too long.
        t.fontName.copy(lf.lfFaceName, LF_FACESIZE - 1);
        font = CreateFontIndirectW(&lf);
    }
    return font;
}

// The class a template names, as a name the window layer finds.
std::wstring ClassOf(const DialogTemplate& t) {
    if (t.windowClass.isNumber) {
        // The "#number" form is how a class atom is written as a string: 32770 gives "#32770", the
        // same text as WC_DIALOG.
        return L"#" + std::to_wstring(t.windowClass.number);
    }
    return t.windowClass.text.empty() ? std::wstring(WC_DIALOG) : t.windowClass.text;
}

// The dialog's window rectangle: the template gives the client area in dialog units, relative to
// the owner's client area (the parent's for a child, the screen with DS_ABSALIGN).
RECT DialogRect(const DialogTemplate& t, DWORD style, DWORD exStyle, bool hasMenu, HWND parent,
                SIZE baseUnits) {
    RECT rc = MapDialogUnits(RECT{t.x, t.y, t.x + t.cx, t.y + t.cy}, baseUnits);
    // Grows the rectangle outward by the frame, caption and menu, so the client area keeps the
    // size and place the template asked for.
    AdjustWindowRectEx(&rc, style, hasMenu, exStyle);
    const int width = rc.right - rc.left;
    const int height = rc.bottom - rc.top;
    const bool child = (style & WS_CHILD) != 0;
    // Centring uses only the size and drops the template's position. A width of 300 in an area
    // from 0 to 1920 gives x = (1920 - 300) / 2 = 810.
    if ((t.style & DS_CENTER) != 0) {
        RECT area{};
        if (child) {
            GetClientRect(parent, &area);
        } else {
            SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
        }
        const int x = area.left + (area.right - area.left - width) / 2;
        const int y = area.top + (area.bottom - area.top - height) / 2;
        return RECT{x, y, x + width, y + height};
    }
    // A window that is not a child is placed in screen coordinates, so the owner's client origin
    // is added. A child's position is already relative to its parent.
    if (!child && parent != nullptr && (t.style & DS_ABSALIGN) == 0) {
        POINT origin{0, 0};
        ClientToScreen(parent, &origin);
        OffsetRect(&rc, origin.x, origin.y);
    }
    return rc;
}

// A number as a control's text is the resource id of its picture: 0xFFFF and the id.
std::wstring ItemText(const DialogName& text) {
    if (text.isNumber) {
        return std::wstring{wchar_t{0xFFFF}, static_cast<wchar_t>(text.number)};
    }
    return text.text;
}

// Creates the dialog window, its controls and runs WM_INITDIALOG; `show` shows it even without
// WS_VISIBLE, as a modal dialog is.
HWND CreateDialogWindow(const DialogTemplate& t, HINSTANCE instance, HWND parent, DLGPROC proc, LPARAM param,
                        bool show) {
    RegisterDialogClass();
    DWORD style = t.style;
    DWORD exStyle = t.exStyle;
    // Both style changes come before DialogRect, which measures the frame from the final styles.
    if ((style & DS_MODALFRAME) != 0) {
        exStyle |= WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
    }
    // A dialog used as part of another has no caption of its own, and WS_EX_CONTROLPARENT lets
    // tabbing go on into its controls.
    if ((style & DS_CONTROL) != 0) {
        style &= ~(WS_CAPTION | WS_SYSMENU);
        exStyle |= WS_EX_CONTROLPARENT;
    }
    const bool child = (style & WS_CHILD) != 0;
    HMENU menu = nullptr;
    // For a child window the menu argument of CreateWindowExW is its id, so no menu is loaded and
    // the argument stays null.
    if (!child && (t.menu.isNumber || !t.menu.text.empty())) {
        menu = LoadMenuW(instance, t.menu.isNumber ? MAKEINTATOM(t.menu.number) : t.menu.text.c_str());
    }
    const PendingDialog pending{proc, LayoutFor(t)};
    const RECT rc = DialogRect(t, style, exStyle, menu != nullptr, parent, pending.layout.baseUnits);
    const std::wstring className = ClassOf(t);

    // Set only around the creation call, since it points to a local. This is how the procedure and
    // layout are on hand while the window is still being created.
    SetPendingDialog(&pending);
    const HWND hDlg =
        CreateWindowExW(exStyle, className.c_str(), t.caption.c_str(), style & ~WS_VISIBLE, rc.left, rc.top,
                        rc.right - rc.left, rc.bottom - rc.top, parent, menu, instance, nullptr);
    SetPendingDialog(nullptr);
    if (hDlg == nullptr) {
        return nullptr;
    }
    const auto state = FindDialogState(hDlg);
    if (state && pending.layout.font != nullptr) {
        SendMessageW(hDlg, WM_SETFONT, reinterpret_cast<WPARAM>(pending.layout.font), FALSE);
    }
    // The font message runs window code that may have destroyed the dialog, so the handle is
    // checked before controls are added.
    if (!IsWindow(hDlg) || !CreateDialogItems(hDlg, t, instance, pending.layout)) {
        // Saved first because destroying the window may change the last error, and the caller
        // should see why creation failed. Controls already made go with the dialog.
        const DWORD error = GetLastError();
        if (IsWindow(hDlg)) {
            DestroyWindow(hDlg);
        }
        SetLastError(error);
        return nullptr;
    }
    // The button made the default one in the template stays the dialog's default while the default
    // look moves from button to button with the focus.
    if (state) {
        // There is no early exit, so when several controls report themselves as the default button
        // the last one counts.
        for (HWND h : DialogControls(hDlg)) {
            if ((DialogCode(h) & DLGC_DEFPUSHBUTTON) != 0) {
                state->defId = static_cast<WORD>(GetDlgCtrlID(h));
            }
        }
    }
    // Found before WM_INITDIALOG because that message carries it as wParam; the procedure answers
    // zero if it has set the focus itself.
    const HWND first = GetNextDlgTabItem(hDlg, nullptr, FALSE);
    const LRESULT focusFirst = SendMessageW(hDlg, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param);
    if (!IsWindow(hDlg)) {
        return nullptr;
    }
    show = show || (t.style & WS_VISIBLE) != 0;
    if (focusFirst != 0 && first != nullptr) {
        // A dialog that stays hidden does not take the focus now; the control is only remembered
        // in its state.
        if (show) {
            SetDialogFocus(hDlg, first);
        } else if (state) {
            state->focusSave = first;
        }
    }
    // Checked again because moving the focus sends messages whose handlers may destroy the dialog.
    // The same holds for the final return after showing it.
    if (show && IsWindow(hDlg)) {
        ShowWindow(hDlg, SW_SHOWNORMAL);
        // Showing does not activate here; a dialog shown is the one the user works in.
        if (!child && GetActiveWindow() != hDlg) {
            SetActiveWindow(hDlg);
        }
    }
    return IsWindow(hDlg) ? hDlg : nullptr;
}

// Messages until EndDialog, the dialog's end or WM_QUIT.
void RunDialogLoop(HWND hDlg, HWND owner, bool idleMessages) {
    const auto state = FindDialogState(hDlg);
    bool idle = false;
    // The end is tested before each message is read, so a dialog already ended during
    // WM_INITDIALOG never takes one from the queue.
    while (state && !state->ended && IsWindow(hDlg)) {
        MSG msg;
        // With no window filter, messages for the thread's other windows are taken too, so those
        // keep painting and working while the dialog is up.
        if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // The owner hears once each time the queue runs dry.
            if (!idle && idleMessages && owner != nullptr) {
                SendMessageW(owner, WM_ENTERIDLE, MSGF_DIALOGBOX, reinterpret_cast<LPARAM>(hDlg));
            }
            idle = true;
            // The owner's idle handler may have ended the dialog. Waiting then could block with no
            // further message to wake the loop.
            if (!state->ended) {
                WaitMessage();
            }
            continue;
        }
        idle = false;
        if (msg.message == WM_QUIT) {
            // The quit message was removed from the queue, so it is posted again for the loop
            // outside to end as well.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        // A message it handles has already been dispatched, so only the others are translated and
        // dispatched here.
        if (!IsDialogMessageW(hDlg, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
}

INT_PTR RunModal(const std::optional<DialogTemplate>& t, HINSTANCE instance, HWND parent, DLGPROC proc,
                 LPARAM param) {
    // Comes before the owner is touched, so a missing template leaves its enabled state and
    // activation as they were.
    if (!t) {
        return -1;
    }
    const HWND owner = parent != nullptr ? GetAncestor(parent, GA_ROOT) : nullptr;
    // Only an owner that was enabled is disabled and later enabled again. One that was disabled
    // beforehand, say by an outer modal dialog, stays so when this one closes.
    const bool disabledOwner = owner != nullptr && IsWindowEnabled(owner);
    if (disabledOwner) {
        EnableWindow(owner, FALSE);
    }
    const HWND hDlg = CreateDialogWindow(*t, instance, owner, proc, param, true);
    INT_PTR result = -1;
    if (hDlg != nullptr) {
        RunDialogLoop(hDlg, owner, (t->style & DS_NOIDLEMSG) == 0);
        // The state is looked up afresh after the loop; if there is none, the result stays -1.
        if (const auto state = FindDialogState(hDlg)) {
            result = state->result;
        }
    }
    const bool wasActive = hDlg != nullptr && GetActiveWindow() == hDlg;
    // The owner is enabled and activated while the dialog still exists. Were the active dialog
    // destroyed first, the system would find the owner disabled and could activate some other
    // window.
    if (disabledOwner) {
        EnableWindow(owner, TRUE);
    }
    // If another window is active by now, the activation is left where it is.
    if (owner != nullptr && (hDlg == nullptr || wasActive || GetActiveWindow() == nullptr)) {
        SetActiveWindow(owner);
    }
    if (hDlg != nullptr && IsWindow(hDlg)) {
        DestroyWindow(hDlg);
    }
    return result;
}

// The caller built the template in memory and vouches for its length, as with the system's own.
std::optional<DialogTemplate> FromMemory(LPCDLGTEMPLATEW lpTemplate) {
    if (lpTemplate == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return std::nullopt;
    }
    auto t = DialogTemplate::Parse(reinterpret_cast<const BYTE*>(lpTemplate),
                                   std::numeric_limits<size_t>::max() / 2);
    if (!t) {
        SetLastError(ERROR_INVALID_DATA);
    }
    return t;
}

} // namespace

DialogLayout LayoutFor(const DialogTemplate& dialogTemplate) {
    // A null font here means that no WM_SETFONT is sent to the dialog or its controls. The base
    // units arrive packed in one value: 0x00100008 is 8 wide and 16 high.
    if ((dialogTemplate.style & DS_SETFONT) == 0 || dialogTemplate.pointSize == 0) {
        const LONG units = GetDialogBaseUnits();
        return DialogLayout{nullptr, SIZE{LOWORD(units), HIWORD(units)}};
    }
    const HFONT font = TemplateFont(dialogTemplate);
    return DialogLayout{font, FontBaseUnits(font)};
}

bool CreateDialogItems(HWND parent, const DialogTemplate& dialogTemplate, HINSTANCE instance,
                       const DialogLayout& layout) {
    for (const DialogItemTemplate& item : dialogTemplate.items) {
        // Right and bottom edges are converted as positions, not as sizes, so controls that touch
        // in dialog units share the same pixel edge.
        const RECT rc =
            MapDialogUnits(RECT{item.x, item.y, item.x + item.cx, item.y + item.cy}, layout.baseUnits);
        const std::wstring text = ItemText(item.text);
        const HWND hCtl = CreateWindowExW(
            item.exStyle | WS_EX_NOPARENTNOTIFY, item.className.c_str(), text.c_str(), item.style | WS_CHILD,
            rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, parent,
            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(item.id)), instance,
            item.creationData.empty() ? nullptr : const_cast<BYTE*>(item.creationData.data()));
        if (hCtl == nullptr) {
            if ((dialogTemplate.style & DS_NOFAILCREATE) == 0) {
                // Controls made so far are left in place; clearing them away is up to the caller,
                // as CreateDialogWindow does by destroying the dialog.
                return false;
            }
            continue;
        }
        if (layout.font != nullptr) {
            SendMessageW(hCtl, WM_SETFONT, reinterpret_cast<WPARAM>(layout.font), FALSE);
        }
    }
    return true;
}

HWND CreateDialogFromTemplate(const DialogTemplate& dialogTemplate, HINSTANCE instance, HWND parent,
                              DLGPROC proc, LPARAM param) {
    // With false, only WS_VISIBLE in the template shows the dialog; otherwise the caller shows it
    // later.
    return CreateDialogWindow(dialogTemplate, instance, parent, proc, param, false);
}

} // namespace platform::user

HWND CreateDialogIndirectParamW(HINSTANCE hInstance, LPCDLGTEMPLATEW lpTemplate, HWND hWndParent,
                                DLGPROC lpDialogFunc, LPARAM dwInitParam) {
    const auto t = platform::user::FromMemory(lpTemplate);
    return t ? platform::user::CreateDialogFromTemplate(*t, hInstance, hWndParent, lpDialogFunc, dwInitParam)
             : nullptr;
}

HWND CreateDialogParamW(HINSTANCE hInstance, LPCWSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc,
                        LPARAM dwInitParam) {
    const auto t = platform::user::DialogTemplate::Load(hInstance, lpTemplateName);
    return t ? platform::user::CreateDialogFromTemplate(*t, hInstance, hWndParent, lpDialogFunc, dwInitParam)
             : nullptr;
}

INT_PTR DialogBoxIndirectParamW(HINSTANCE hInstance, LPCDLGTEMPLATEW hDialogTemplate, HWND hWndParent,
                                DLGPROC lpDialogFunc, LPARAM dwInitParam) {
    // A template that could not be read arrives empty, and RunModal answers it with -1.
    return platform::user::RunModal(platform::user::FromMemory(hDialogTemplate), hInstance, hWndParent,
                                    lpDialogFunc, dwInitParam);
}

INT_PTR DialogBoxParamW(HINSTANCE hInstance, LPCWSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc,
                        LPARAM dwInitParam) {
    return platform::user::RunModal(platform::user::DialogTemplate::Load(hInstance, lpTemplateName),
                                    hInstance, hWndParent, lpDialogFunc, dwInitParam);
}
