#pragma once
// CResultImport: loads an XML result file back into the result list. It trusts only each entry's
// name and folder: it looks the entry up by its exact path and adds a row of what it finds, so
// only entries that still exist come back, with their sizes and times of now. The whole file is
// read and checked first (CResultImportFile): a file that cannot be read is told with the reason
// and leaves the list as it was, and a file cut short is offered with the entries before the cut.
// A progress window shows how far the look-ups have come; the rest of the program is disabled
// meanwhile, as under a modal dialog, and the progress window's Cancel (or Esc) stops the loading
// with the rows added so far.
//
// User-interface thread only; the caller refuses it while a search runs.

#include "platform/base/String.h"

class CMyQXVPListCtrl;
class CWnd;

class CResultImport {
public:
    // kRefused: the file could not be read, or the user chose not to load a file cut short; the
    // list is as it was.
    enum class Outcome { kLoaded, kCancelled, kRefused };

    // pOwner is disabled while the file loads; null stands for the application's main window.
    static Outcome Load(CMyQXVPListCtrl& list, const CString& strPath, CWnd* pOwner);
};
