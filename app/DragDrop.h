#pragma once
// CDragDrop: the result commands' calls to the clipboard and the shell's file operations, one
// entry at a time where a collision must be asked about, so that nothing is ever overwritten and
// each row knows where its file went. It holds nothing; callers make one for a command.
//
// User-interface thread only (the shell's confirmations and errors are modal boxes).

#include "platform/base/String.h"
#include "platform/base/WinError.h"
#include "platform/base/WinTypes.h"
#include "platform/shell/ShellApi.h"

#include <string>
#include <vector>

class CDragDrop {
public:
    virtual ~CDragDrop() = default;

    // The files on the clipboard as CF_HDROP (wide names), for pasting in a file manager; on a
    // shared display it is offered there as a list of file URIs. FALSE when the list is empty, the
    // clipboard cannot be opened or the data could not be placed.
    BOOL CopyToClipboard(const std::vector<std::wstring>& paths);
    // The text on the clipboard as CF_UNICODETEXT, the clipboard opened by the owner window.
    BOOL CopyTextToClipboard(HWND hOwner, const std::wstring& text);
    // Deletes the entries after the shell's confirmation: into the desktop's trash, or with
    // bOutright for good. The shell shows its own failures. 0, or the shell's error
    // (ERROR_CANCELLED when the user declined).
    int Delete(HWND hOwner, const std::vector<std::wstring>& paths, BOOL bOutright);
    // Renames or moves one entry to exactly the target path, never over an entry there
    // (ERROR_ALREADY_EXISTS then, whoever took the name meanwhile). The failure is shown by the
    // shell unless fFlags holds FOF_NOERRORUI. 0, or the error.
    int Rename(HWND hOwner, const CString& strFrom, const CString& strTo, FILEOP_FLAGS fFlags = 0);

    // The first of "name (2).ext", "name (3).ext"... that is free in the folder; empty when none
    // of the first ten thousand is.
    static CString FirstFreeName(const CString& strFolder, const CString& strName);
    // ERROR_SUCCESS when the path names an entry (a link counts, whether or not its target
    // exists); else why it cannot be seen.
    static DWORD LookUp(const CString& strPath);
    // Whether a look-up's error says the entry is not there, rather than out of reach.
    static bool IsGone(DWORD dwError) {
        return dwError == ERROR_FILE_NOT_FOUND || dwError == ERROR_PATH_NOT_FOUND;
    }
};
