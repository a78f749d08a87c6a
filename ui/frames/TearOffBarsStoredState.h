#pragma once
// The menus a user tore off into bars, as the frame stores them: read into plain records, each bar
// made from its stored state but without a window, before the frame makes any of them. The reading
// needs no frame, so the fuzz targets read the stored form as the program does. User-interface
// thread only.

#include "platform/base/String.h"
#include "ui/toolbars/ToolBar.h"

#include <memory>
#include <vector>

struct QXVTearOffBarStoredState {
    DWORD dwID = 0;
    CString strName;
    // Made from the stored class and state; its window is the frame's to create.
    std::unique_ptr<CQXVPToolBar> pBar;
};

// The key of the bar at the index below the base key of the torn-off bars.
CString TearOffBarKey(const CString& strBase, int i);

// The bars stored under the base key, in order, up to the first whose key, id, name or state cannot
// be read whole. A state whose class is no toolbar class is refused before any object of it is made,
// so a stored name can never bring up some other kind of window.
std::vector<QXVTearOffBarStoredState> ReadTearOffBarsStoredState(const CString& strBase);
