#pragma once
// CSearchParameters: the search parameter file (".ovp"), what the user set up for a search: the
// search area's pane, the options pane and where the options pane stands, in that order, as the
// panes' Serialize write them, with no header of its own.
//
// Reading takes the whole file into memory and walks it once without touching a pane; only a file
// that walks through to its last byte is then loaded into the panes, so a cut or foreign file
// leaves the search area and the options as they were. Writing goes through a temporary file that
// is renamed over the old one, so a failed save leaves the old file whole.
// User-interface thread only.

#include "platform/base/String.h"

#include <vector>

class CExtendedOptionsPanel;
class CLeftDocPanel;

class CSearchParameters {
public:
    // Where the options pane stood: the file's last three values.
    struct PanePlace {
        BOOL bAutoHide = FALSE;
        BOOL bTabbed = FALSE;
        BOOL bVisible = FALSE;
    };

    CSearchParameters(CLeftDocPanel& area, CExtendedOptionsPanel& options)
        : m_area(area), m_options(options) {}

    // FALSE when the file was not written, with strFault saying why.
    BOOL Save(const CString& strPath, const PanePlace& place, CString& strFault);
    // FALSE when the file could not be read or is not a whole parameter file, with strFault saying
    // why; the panes are then untouched.
    BOOL Load(const CString& strPath, PanePlace& place, CString& strFault);

    // Walks the bytes as a parameter file; the fault found, empty when they are one.
    static CString Check(const std::vector<BYTE>& bytes);

private:
    CLeftDocPanel& m_area;
    CExtendedOptionsPanel& m_options;
};
