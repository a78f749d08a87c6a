#pragma once
// The dialog manager: dialogs made from templates, modal and modeless, their default window
// procedure, the calls on their items, and the keyboard interface that moves among the items.
//
// A dialog's procedure hears every message after WM_NCCREATE, through DefDlgProcW: TRUE means
// handled (the answer is then DWLP_MSGRESULT, or the procedure's own for WM_INITDIALOG and the
// WM_CTLCOLOR messages), FALSE leaves the message to the default handling.

#include "platform/base/Size.h"
#include "platform/user/DialogTemplate.h"
#include "platform/user/WinUser.h"

using DLGPROC = INT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

// The bytes of a dialog template in memory (DLGTEMPLATE or DLGTEMPLATEEX and the items after it).
struct DLGTEMPLATE;
using LPCDLGTEMPLATEW = const DLGTEMPLATE*;
using LPCDLGTEMPLATE = LPCDLGTEMPLATEW;

// The class of every dialog whose template names none.
inline constexpr const wchar_t* WC_DIALOG = L"#32770";

// Creation sends WM_SETFONT (with DS_SETFONT) to the dialog, creates the controls in template order
// (each gets the font), then WM_INITDIALOG; a TRUE answer puts the focus on the first tab stop.
// A WS_VISIBLE dialog is shown after that. A control whose class does not exist fails the dialog
// (null, ERROR_CANNOT_FIND_WND_CLASS) unless the template has DS_NOFAILCREATE.
HWND CreateDialogIndirectParamW(HINSTANCE hInstance, LPCDLGTEMPLATEW lpTemplate, HWND hWndParent,
                                DLGPROC lpDialogFunc, LPARAM dwInitParam);
// The RT_DIALOG resource of the module.
HWND CreateDialogParamW(HINSTANCE hInstance, LPCWSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc,
                        LPARAM dwInitParam);
// Modal: the owner's top-level window is disabled while the dialog's own loop runs (IsDialogMessageW
// for each message, WM_ENTERIDLE to the owner whenever the queue runs dry). EndDialog ends the loop
// with its result; the owner is enabled and activated again before the dialog is destroyed. A
// WM_QUIT ends the loop too and is posted again for the loop outside. -1 when creation failed.
INT_PTR DialogBoxIndirectParamW(HINSTANCE hInstance, LPCDLGTEMPLATEW hDialogTemplate, HWND hWndParent,
                                DLGPROC lpDialogFunc, LPARAM dwInitParam);
INT_PTR DialogBoxParamW(HINSTANCE hInstance, LPCWSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc,
                        LPARAM dwInitParam);
BOOL EndDialog(HWND hDlg, INT_PTR nResult);
LRESULT DefDlgProcW(HWND hDlg, UINT Msg, WPARAM wParam, LPARAM lParam);

// Dialog units: a horizontal unit is a quarter of the font's average character width, a vertical
// unit an eighth of its height. GetDialogBaseUnits answers for the system font (width in the low
// word, height in the high word).
LONG GetDialogBaseUnits();
BOOL MapDialogRect(HWND hDlg, LPRECT lpRect);

// Items. The text and check calls reach the control with WM_SETTEXT, WM_GETTEXT and BM_SETCHECK,
// BM_GETCHECK. CheckRadioButton checks nIDCheckButton and clears the other children whose ids lie
// in nIDFirstButton..nIDLastButton.
LRESULT SendDlgItemMessageW(HWND hDlg, int nIDDlgItem, UINT Msg, WPARAM wParam, LPARAM lParam);
BOOL SetDlgItemTextW(HWND hDlg, int nIDDlgItem, LPCWSTR lpString);
UINT GetDlgItemTextW(HWND hDlg, int nIDDlgItem, LPWSTR lpString, int cchMax);
BOOL SetDlgItemInt(HWND hDlg, int nIDDlgItem, UINT uValue, BOOL bSigned);
// Blanks around the number are allowed, nothing else; *lpTranslated is FALSE (and the answer 0)
// for other text or a value out of range.
UINT GetDlgItemInt(HWND hDlg, int nIDDlgItem, BOOL* lpTranslated, BOOL bSigned);
BOOL CheckDlgButton(HWND hDlg, int nIDButton, UINT uCheck);
UINT IsDlgButtonChecked(HWND hDlg, int nIDButton);
BOOL CheckRadioButton(HWND hDlg, int nIDFirstButton, int nIDLastButton, int nIDCheckButton);

// The next (previous) visible, enabled WS_TABSTOP control after hCtl, wrapping around and looking
// inside WS_EX_CONTROLPARENT children; a null hCtl starts before the first (after the last).
HWND GetNextDlgTabItem(HWND hDlg, HWND hCtl, BOOL bPrevious);
// The same within hCtl's group: the siblings from a WS_GROUP control up to the next one.
HWND GetNextDlgGroupItem(HWND hDlg, HWND hCtl, BOOL bPrevious);

// Handles the keyboard interface for messages meant for the dialog or one of its controls: Tab,
// arrows within a group, Enter for the default button, Escape for IDCANCEL, mnemonics, each unless
// the control's WM_GETDLGCODE asks for the key. Every message for the dialog is dispatched here
// and gives TRUE; the caller must not dispatch it again.
BOOL IsDialogMessageW(HWND hDlg, LPMSG lpMsg);

inline HWND CreateDialogParam(HINSTANCE hInstance, LPCWSTR lpTemplateName, HWND hWndParent,
                              DLGPROC lpDialogFunc, LPARAM dwInitParam) {
    return CreateDialogParamW(hInstance, lpTemplateName, hWndParent, lpDialogFunc, dwInitParam);
}
inline INT_PTR DialogBoxParam(HINSTANCE hInstance, LPCWSTR lpTemplateName, HWND hWndParent,
                              DLGPROC lpDialogFunc, LPARAM dwInitParam) {
    return DialogBoxParamW(hInstance, lpTemplateName, hWndParent, lpDialogFunc, dwInitParam);
}
inline BOOL IsDialogMessage(HWND hDlg, LPMSG lpMsg) {
    return IsDialogMessageW(hDlg, lpMsg);
}

namespace platform::user {

// How a template's controls are laid out: the template's font (null for the system font) and its
// base units in pixels. Fonts are made once per face and size and live for the rest of the run.
struct DialogLayout {
    HFONT font = nullptr;
    SIZE baseUnits{};
};
DialogLayout LayoutFor(const DialogTemplate& dialogTemplate);
// The average character width of "A".."Z", "a".."z" and the character height of the font.
SIZE FontBaseUnits(HFONT font);

// Creates the template's controls as children of parent, in template order, each sent WM_SETFONT
// when the layout has a font. Serves dialogs and forms alike. False when a control could not be
// made and the template does not have DS_NOFAILCREATE.
bool CreateDialogItems(HWND parent, const DialogTemplate& dialogTemplate, HINSTANCE instance,
                       const DialogLayout& layout);

// The dialog made from the parsed template.
HWND CreateDialogFromTemplate(const DialogTemplate& dialogTemplate, HINSTANCE instance, HWND parent,
                              DLGPROC proc, LPARAM param);

// Moves the focus as WM_NEXTDLGCTL does: to `target`, selecting all of an edit that answers
// DLGC_HASSETSEL, and the default push button look follows. Works for any control parent.
void SetDialogFocus(HWND hDlg, HWND target);

} // namespace platform::user
