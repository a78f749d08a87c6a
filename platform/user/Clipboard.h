#pragma once
// The clipboard, in process. One window (or, with a null window, one thread) has it open at a
// time; EmptyClipboard makes the opener its owner; the clipboard owns the data it was given and
// frees it when emptied or replaced. CF_TEXT (UTF-8, the ANSI code page) and CF_UNICODETEXT
// stand in for each other: asking for the one that was not set converts the other.
//
// With a display shared with other programs (X11), a clipboard changed and closed offers its
// text and CF_HDROP files there; what another program puts there comes in as CF_UNICODETEXT and
// CF_HDROP, without owner, when the clipboard is opened or asked for its formats.

#include "platform/user/WinUser.h"

constexpr UINT CF_TEXT = 1;
constexpr UINT CF_BITMAP = 2;
constexpr UINT CF_DIB = 8;
constexpr UINT CF_UNICODETEXT = 13;
constexpr UINT CF_HDROP = 15;

// A clipboard format id as data objects carry it: registered ids run from 0xC000 to 0xFFFF.
using CLIPFORMAT = WORD;

// The header of CF_HDROP data: pFiles is the byte offset of the file names, each terminated,
// with one more terminator after the last; fWide says they are wide characters.
struct DROPFILES {
    DWORD pFiles;
    POINT pt;
    BOOL fNC;
    BOOL fWide;
};
static_assert(sizeof(DROPFILES) == 20);

// Fails with ERROR_ACCESS_DENIED while another window or thread has it open.
BOOL OpenClipboard(HWND hWndNewOwner);
// Fails with ERROR_CLIPBOARD_NOT_OPEN unless the caller has it open, as the calls below do.
BOOL CloseClipboard();
// Frees the data and makes the opener the owner; the previous owner gets WM_DESTROYCLIPBOARD.
BOOL EmptyClipboard();
// Takes the handle (an HGLOBAL, or an HBITMAP for CF_BITMAP), freeing what the format held before.
// Rendering on request is not offered: a null handle fails with ERROR_INVALID_PARAMETER.
HANDLE SetClipboardData(UINT uFormat, HANDLE hMem);
// The clipboard keeps owning the handle returned.
HANDLE GetClipboardData(UINT uFormat);
BOOL IsClipboardFormatAvailable(UINT format);
int CountClipboardFormats();
// The formats in the order they were set, then those the clipboard converts to; 0 after the last.
UINT EnumClipboardFormats(UINT format);
// One id per name, compared without case, from 0xC000; 0 for an empty name.
UINT RegisterClipboardFormatW(LPCWSTR lpszFormat);
// Copies a registered format's name; 0 for a standard or unknown format.
int GetClipboardFormatNameW(UINT format, LPWSTR lpszFormatName, int cchMaxCount);
HWND GetClipboardOwner();
HWND GetOpenClipboardWindow();
