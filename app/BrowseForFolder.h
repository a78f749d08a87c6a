#pragma once
// CBrowseForFolder: one question to the user for a folder of the file system, through the shell's
// folder-browse dialog owned by the program's main window. Made on the stack for one question.

#include "platform/base/String.h"

class CBrowseForFolder {
public:
    virtual ~CBrowseForFolder() = default;

    // The chosen folder's path; empty when the user cancels, when the chosen item has no path in
    // the file system, or when the shell's allocator is not there.
    CString GetFolder(const CString& strTitle);
};
