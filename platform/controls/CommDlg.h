#pragma once
// The standard dialogs: open and save, find, and colour. Each is our own dialog made of the
// window system's controls and run by its dialog manager; the structures keep their usual fields
// and the flags their usual values. Hooks and custom templates are not offered: their fields are
// there for the structures' layout and are ignored.

#include "platform/user/WinUser.h"

using LPOFNHOOKPROC = UINT_PTR (*)(HWND, UINT, WPARAM, LPARAM);
using LPFRHOOKPROC = UINT_PTR (*)(HWND, UINT, WPARAM, LPARAM);
using LPCCHOOKPROC = UINT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

// ---- Open and save ----

struct OPENFILENAMEW {
    DWORD lStructSize;
    HWND hwndOwner;
    HINSTANCE hInstance;
    // Pairs of a description and its patterns ("*.html;*.htm"), each terminated, with one more
    // terminator at the end.
    LPCWSTR lpstrFilter;
    LPWSTR lpstrCustomFilter;
    DWORD nMaxCustFilter;
    DWORD nFilterIndex; // 1-based; 0 takes the first pair
    // In: the initial name or path; out: the chosen path.
    LPWSTR lpstrFile;
    DWORD nMaxFile;
    LPWSTR lpstrFileTitle; // out: the chosen name alone, when given
    DWORD nMaxFileTitle;
    LPCWSTR lpstrInitialDir;
    LPCWSTR lpstrTitle;
    DWORD Flags;
    WORD nFileOffset;    // out: where the name starts in lpstrFile
    WORD nFileExtension; // out: where the extension starts, or the terminator when there is none
    LPCWSTR lpstrDefExt;
    LPARAM lCustData;
    LPOFNHOOKPROC lpfnHook;
    LPCWSTR lpTemplateName;
    void* pvReserved;
    DWORD dwReserved;
    DWORD FlagsEx;
};
using OPENFILENAME = OPENFILENAMEW;
using LPOPENFILENAMEW = OPENFILENAMEW*;
using LPOPENFILENAME = OPENFILENAMEW*;

constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;

// FALSE when the user cancels, or when the chosen path does not fit in nMaxFile (or the
// structure is missing or too small).
BOOL GetOpenFileNameW(LPOPENFILENAMEW lpofn);
BOOL GetSaveFileNameW(LPOPENFILENAMEW lpofn);
inline BOOL GetOpenFileName(LPOPENFILENAMEW lpofn) {
    return GetOpenFileNameW(lpofn);
}
inline BOOL GetSaveFileName(LPOPENFILENAMEW lpofn) {
    return GetSaveFileNameW(lpofn);
}

// ---- Find ----

struct FINDREPLACEW {
    DWORD lStructSize;
    HWND hwndOwner;
    HINSTANCE hInstance;
    DWORD Flags;
    LPWSTR lpstrFindWhat;
    LPWSTR lpstrReplaceWith;
    WORD wFindWhatLen;
    WORD wReplaceWithLen;
    LPARAM lCustData;
    LPFRHOOKPROC lpfnHook;
    LPCWSTR lpTemplateName;
};
using FINDREPLACE = FINDREPLACEW;
using LPFINDREPLACEW = FINDREPLACEW*;
using LPFINDREPLACE = FINDREPLACEW*;

constexpr DWORD FR_DOWN = 0x00000001;
constexpr DWORD FR_WHOLEWORD = 0x00000002;
constexpr DWORD FR_MATCHCASE = 0x00000004;
constexpr DWORD FR_FINDNEXT = 0x00000008;
constexpr DWORD FR_REPLACE = 0x00000010;
constexpr DWORD FR_REPLACEALL = 0x00000020;
constexpr DWORD FR_DIALOGTERM = 0x00000040;
constexpr DWORD FR_NOUPDOWN = 0x00000400;
constexpr DWORD FR_NOMATCHCASE = 0x00000800;
constexpr DWORD FR_NOWHOLEWORD = 0x00001000;
constexpr DWORD FR_HIDEUPDOWN = 0x00004000;
constexpr DWORD FR_HIDEMATCHCASE = 0x00008000;
constexpr DWORD FR_HIDEWHOLEWORD = 0x00010000;

// The message the find dialog sends its owner, registered under this name; lParam is the
// FINDREPLACEW the dialog was made with.
inline constexpr const wchar_t* FINDMSGSTRINGW = L"commdlg_FindReplace";
inline constexpr const wchar_t* FINDMSGSTRING = FINDMSGSTRINGW;

// The modeless find dialog, visible, or null when the structure is unusable (no owner, no buffer
// of at least one character). The structure must outlive the dialog: Find Next and the dialog's
// end write their flags and the text into it before the owner hears of them. The owner's loop
// passes messages through IsDialogMessageW for the dialog's keys to work.
HWND FindTextW(LPFINDREPLACEW lpfr);
inline HWND FindText(LPFINDREPLACEW lpfr) {
    return FindTextW(lpfr);
}

// ---- Colour ----

struct CHOOSECOLORW {
    DWORD lStructSize;
    HWND hwndOwner;
    HWND hInstance;
    COLORREF rgbResult;     // in with CC_RGBINIT; out: the chosen colour
    COLORREF* lpCustColors; // sixteen custom colours, in and out
    DWORD Flags;
    LPARAM lCustData;
    LPCCHOOKPROC lpfnHook;
    LPCWSTR lpTemplateName;
};
using CHOOSECOLOR = CHOOSECOLORW;
using LPCHOOSECOLORW = CHOOSECOLORW*;
using LPCHOOSECOLOR = CHOOSECOLORW*;

constexpr DWORD CC_RGBINIT = 0x00000001;
constexpr DWORD CC_FULLOPEN = 0x00000002;
constexpr DWORD CC_PREVENTFULLOPEN = 0x00000004;
constexpr DWORD CC_SOLIDCOLOR = 0x00000080;
constexpr DWORD CC_ANYCOLOR = 0x00000100;

// FALSE when the user cancels, or without the custom colours array.
BOOL ChooseColorW(LPCHOOSECOLORW lpcc);
inline BOOL ChooseColor(LPCHOOSECOLORW lpcc) {
    return ChooseColorW(lpcc);
}
