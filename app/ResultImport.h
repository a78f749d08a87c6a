#pragma once
// CResultImport: loads an XML result file back into the result list. It trusts only each entry's
// name and folder: it looks the entry up and adds a row of what it finds, so only entries that
// still exist come back, with their sizes and times of now. A progress window shows how far it has
// come; the rest of the program is disabled meanwhile, as under a modal dialog, and the progress
// window's Cancel (or Esc) stops the loading with the rows added so far.
//
// User-interface thread only; the caller refuses it while a search runs.

#include "platform/base/String.h"

class CMyQXVPListCtrl;
class CWnd;

class CResultImport {
public:
    enum class Outcome { kLoaded, kCancelled, kCannotOpen };

    // pOwner is disabled while the file loads; null stands for the application's main window.
    static Outcome Load(CMyQXVPListCtrl& list, const CString& strPath, CWnd* pOwner);
};
