// The dialog's default window procedure, its state, the end of a dialog and the focus moves the
// keyboard interface shares with WM_NEXTDLGCTL.

#include "platform/gdi/Gdi.h"
#include "platform/gdi/Text.h"
#include "platform/kernel/LastError.h"
#include "platform/user/DialogState.h"
#include "platform/user/Focus.h"
#include "platform/user/MessageApi.h"
#include "platform/user/PaintApi.h"
#include "platform/user/SystemApi.h"
#include "platform/user/WindowApi.h"

#include <map>
#include <mutex>

namespace platform::user {
namespace {

// Guards the map, not the fields of the states in it. A shared_ptr taken from the map keeps its
// state alive after DropState has removed the entry.
std::mutex g_statesMutex;
std::map<HWND, std::shared_ptr<DialogState>> g_states;

// Kept per thread because a window's creation messages run on the creating thread, where StateFor
// picks up what SetPendingDialog left.
thread_local const PendingDialog* t_pending = nullptr;

// The state of a dialog seen for the first time takes what its creator left pending.
std::shared_ptr<DialogState> StateFor(HWND hDlg) {
    std::lock_guard lock(g_statesMutex);
    auto& state = g_states[hDlg];
    if (!state) {
        state = std::make_shared<DialogState>();
        if (t_pending != nullptr) {
            state->layout = t_pending->layout;
            SetWindowLongPtrW(hDlg, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(t_pending->proc));
            // Cleared once taken, so that another dialog created from within this one does not get
            // the same layout and procedure.
            t_pending = nullptr;
        } else {
            state->layout = LayoutFor(DialogTemplate{});
        }
    }
    return state;
}

void DropState(HWND hDlg) {
    std::lock_guard lock(g_statesMutex);
    // Window handles are reused; a leftover entry would give a new dialog the old state and keep
    // it from taking its pending one.
    g_states.erase(hDlg);
}

bool IsPushButton(LRESULT code) {
    return (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

// The default look belongs to the focused push button, else to the dialog's default button.
void MoveDefaultLook(HWND hDlg, HWND focus) {
    HWND wanted = nullptr;
    if (focus != nullptr && IsPushButton(DialogCode(focus))) {
        wanted = focus;
    } else if (const HWND def = GetDlgItem(hDlg, DefaultCommandId(hDlg));
               def != nullptr && IsPushButton(DialogCode(def))) {
        wanted = def;
    }
    for (HWND h : DialogControls(hDlg)) {
        // The old look is taken away before the new one is given, and buttons that already look
        // right get no style message, which spares a redraw.
        if (h != wanted && (DialogCode(h) & DLGC_DEFPUSHBUTTON) != 0) {
            SendMessageW(h, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
        }
    }
    if (wanted != nullptr && (DialogCode(wanted) & DLGC_UNDEFPUSHBUTTON) != 0) {
        SendMessageW(wanted, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    }
}

// The control that had the focus when the dialog last lost the activation, or the one
// WM_INITDIALOG chose for a dialog not yet shown.
HWND SavedFocus(HWND hDlg) {
    const auto state = FindDialogState(hDlg);
    // IsChild rejects a saved control that has since been destroyed or moved out of the dialog.
    return state && state->focusSave != nullptr && IsChild(hDlg, state->focusSave) ? state->focusSave
                                                                                   : nullptr;
}

LRESULT NextDialogControl(HWND hDlg, WPARAM wParam, LPARAM lParam) {
    HWND target = nullptr;
    // The low word of lParam decides what wParam means: a control's handle when nonzero, otherwise
    // a direction, in which a nonzero wParam goes back.
    if (LOWORD(lParam) != 0) {
        target = reinterpret_cast<HWND>(wParam);
    } else {
        const HWND focus = GetFocus();
        target = GetNextDlgTabItem(hDlg, IsChild(hDlg, focus) ? focus : nullptr, wParam != 0);
    }
    if (target != nullptr) {
        SetDialogFocus(hDlg, target);
    }
    return 0;
}

LRESULT DefaultId(HWND hDlg) {
    const auto state = FindDialogState(hDlg);
    // The high word marks that a default id exists, so DefaultCommandId can recognise its absence
    // and fall back to IDOK.
    return state && state->defId != 0 ? MAKELONG(state->defId, DC_HASDEFID) : 0;
}

// Messages whose answer is the procedure's own rather than DWLP_MSGRESULT.
bool AnswersDirectly(UINT msg) {
    return msg == WM_INITDIALOG || (msg >= WM_CTLCOLOREDIT && msg <= WM_CTLCOLORSTATIC);
}

LRESULT DefaultHandling(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG:
        return 0;
    case WM_CLOSE:
        // Closing is cancelling, unless the Cancel button is there and disabled.
        if (const HWND cancel = GetDlgItem(hDlg, IDCANCEL); cancel == nullptr || IsWindowEnabled(cancel)) {
            // Posted rather than sent, so the command runs after WM_CLOSE has returned. The window
            // is not destroyed here.
            PostMessageW(hDlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), reinterpret_cast<LPARAM>(cancel));
        }
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            const HWND focus = GetFocus();
            if (IsChild(hDlg, focus)) {
                StateFor(hDlg)->focusSave = focus;
            }
        } else if (const HWND target = SavedFocus(hDlg)) {
            DefActivate(target, wParam);
        }
        return 0;
    case WM_SETFOCUS:
        // The focus given to the dialog itself goes on to a control.
        if (HWND target = SavedFocus(hDlg);
            target != nullptr || (target = GetNextDlgTabItem(hDlg, nullptr, FALSE))) {
            SetDialogFocus(hDlg, target);
        }
        return 0;
    case WM_NEXTDLGCTL:
        return NextDialogControl(hDlg, wParam, lParam);
    case DM_GETDEFID:
        return DefaultId(hDlg);
    case DM_SETDEFID:
        // The id is stored first because MoveDefaultLook reads it back through DM_GETDEFID.
        StateFor(hDlg)->defId = static_cast<WORD>(wParam);
        MoveDefaultLook(hDlg, GetFocus());
        return TRUE;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(StateFor(hDlg)->layout.font);
    case WM_ERASEBKGND: {
        // The dialog's own answer to WM_CTLCOLORDLG is its background; without one, the face.
        const auto brush = reinterpret_cast<HBRUSH>(
            SendMessageW(hDlg, WM_CTLCOLORDLG, wParam, reinterpret_cast<LPARAM>(hDlg)));
        RECT rc;
        GetClientRect(hDlg, &rc);
        FillRect(reinterpret_cast<HDC>(wParam), &rc,
                 brush != nullptr ? brush : GetSysColorBrush(COLOR_3DFACE));
        return TRUE;
    }
    case WM_NCDESTROY:
        DropState(hDlg);
        return DefWindowProcW(hDlg, msg, wParam, lParam);
    default:
        return DefWindowProcW(hDlg, msg, wParam, lParam);
    }
}

} // namespace

// Unlike StateFor, this adds no entry, so a handle without a state gives null. EndDialog and
// MapDialogRect rely on that to refuse such a window.
std::shared_ptr<DialogState> FindDialogState(HWND hDlg) {
    std::lock_guard lock(g_statesMutex);
    const auto it = g_states.find(hDlg);
    return it != g_states.end() ? it->second : nullptr;
}

void SetPendingDialog(const PendingDialog* pending) {
    t_pending = pending;
}

LRESULT DialogCode(HWND hCtl) {
    return SendMessageW(hCtl, WM_GETDLGCODE, 0, 0);
}

int DefaultCommandId(HWND hDlg) {
    // Asked by message, so that the dialog procedure can answer in place of the stored id.
    const LRESULT def = SendMessageW(hDlg, DM_GETDEFID, 0, 0);
    return HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK;
}

void SetDialogFocus(HWND hDlg, HWND target) {
    if ((DialogCode(target) & DLGC_HASSETSEL) != 0) {
        SendMessageW(target, EM_SETSEL, 0, -1);
    }
    SetFocus(target);
    // The focus is read again instead of using target, because SetFocus can fail and handlers of
    // the focus messages can move it on.
    MoveDefaultLook(hDlg, GetFocus());
}

RECT MapDialogUnits(const RECT& units, SIZE baseUnits) {
    // Halves round away from zero.
    const auto scale = [](LONG value, LONG base, LONG divisor) {
        // The 64-bit product keeps large coordinates from overflowing. With base 6 and divisor 4,
        // 7 gives 42, then 44 / 4 = 11, and -7 gives -42, then -44 / 4 = -11.
        const long long product = static_cast<long long>(value) * base;
        const long long half = divisor / 2;
        return static_cast<LONG>(product >= 0 ? (product + half) / divisor : (product - half) / divisor);
    };
    return RECT{scale(units.left, baseUnits.cx, 4), scale(units.top, baseUnits.cy, 8),
                scale(units.right, baseUnits.cx, 4), scale(units.bottom, baseUnits.cy, 8)};
}

SIZE FontBaseUnits(HFONT font) {
    static constexpr wchar_t kAlphabet[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    const HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, font != nullptr ? font : GetStockObject(SYSTEM_FONT));
    SIZE extent{};
    GetTextExtentPoint32W(dc, kAlphabet, 52, &extent);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    DeleteDC(dc);
    // Adding half of 52 rounds the average letter width to the nearest pixel: an extent of 390 is
    // 7.5 per letter and becomes 416 / 52 = 8.
    return SIZE{(extent.cx + 26) / 52, metrics.tmHeight};
}

} // namespace platform::user

using platform::user::FindDialogState;
using platform::user::StateFor;

LRESULT DefDlgProcW(HWND hDlg, UINT Msg, WPARAM wParam, LPARAM lParam) {
    if (Msg == WM_NCCREATE) {
        // The state and a pending procedure are put in place here, so that later messages find
        // them. The dialog procedure is not called for WM_NCCREATE.
        StateFor(hDlg);
        return DefWindowProcW(hDlg, Msg, wParam, lParam);
    }
    if (const auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtrW(hDlg, DWLP_DLGPROC))) {
        // Cleared so that a procedure which handles the message without setting a result returns 0
        // and not the result of an earlier message.
        SetWindowLongPtrW(hDlg, DWLP_MSGRESULT, 0);
        const INT_PTR handled = proc(hDlg, Msg, wParam, lParam);
        if (handled != 0) {
            return platform::user::AnswersDirectly(Msg) ? handled : GetWindowLongPtrW(hDlg, DWLP_MSGRESULT);
        }
        // The procedure may have destroyed the window, and the default handling could then add a
        // new entry through StateFor for a dead handle.
        if (!IsWindow(hDlg)) {
            return 0;
        }
    }
    return platform::user::DefaultHandling(hDlg, Msg, wParam, lParam);
}

BOOL EndDialog(HWND hDlg, INT_PTR nResult) {
    const auto state = FindDialogState(hDlg);
    if (!state) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // The dialog is marked as ended but not destroyed here, and a second call overwrites the
    // result.
    state->ended = true;
    state->result = nResult;
    // Wakes a modal loop waiting for input.
    PostMessageW(hDlg, WM_NULL, 0, 0);
    return TRUE;
}

LONG GetDialogBaseUnits() {
    // Measured once, on the first call, with the system font. The width goes in the low word and
    // the height in the high word.
    static const SIZE units = platform::user::FontBaseUnits(nullptr);
    return MAKELONG(static_cast<WORD>(units.cx), static_cast<WORD>(units.cy));
}

BOOL MapDialogRect(HWND hDlg, LPRECT lpRect) {
    // The rectangle is converted in place with the base units of this dialog's layout, which can
    // differ from those of GetDialogBaseUnits.
    const auto state = FindDialogState(hDlg);
    if (!state || lpRect == nullptr) {
        SetLastError(state ? ERROR_INVALID_PARAMETER : ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    *lpRect = platform::user::MapDialogUnits(*lpRect, state->layout.baseUnits);
    return TRUE;
}
