#pragma once
// CResultImport: loads an XML result file back into the result list. It trusts only each entry's
// name and folder: it looks the entry up by its exact path and adds a row of what it finds, so
// only entries that still exist come back, with their sizes and times of now. The whole file is
// read and checked first (CResultImportFile): a file that cannot be read is told with the reason
// and leaves the list as it was, and a file cut short is offered with the entries before the cut.
// The entries are then checked in short turns, each turn's rows going into the list in one batch
// as a search's rows do, with the input that waits handled between turns and the list painted a
// few times a second; the progress shows in the status bar as a search's does. The program stays
// usable meanwhile in the ways it is during a search: Stop (or Escape) ends the loading with the
// rows added so far.
//
// User-interface thread only; the caller refuses it while a search runs.

#include "engine/FoundItem.h"
#include "platform/base/String.h"

#include <optional>

class CMyQXVPListCtrl;

class CResultImport {
public:
    // kRefused: the file could not be read, or the user chose not to load a file cut short; the
    // list is as it was.
    enum class Outcome { kLoaded, kCancelled, kRefused };

    static Outcome Load(CMyQXVPListCtrl& list, const CString& strPath);

    // The entry of exactly that name in the folder, looked up as a path (its one system call): no
    // character of the name is a pattern, so "a.", "*.txt" or "[x]" name that entry and no other.
    // Nothing when it is gone or has a time the program cannot hold.
    static std::optional<CFoundItem> LookUpEntry(const CString& folder, const CString& name);
};
