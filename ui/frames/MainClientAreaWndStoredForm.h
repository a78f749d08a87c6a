#pragma once
// The stored form of the MDI client area's arrangement ("MDITabsState"): the tab parameters, the
// mode, and either the document strip's record, the tab groups' records, or the list of document
// windows with their placements. A load reads the whole value into an Arrangement first, so that
// the client area changes nothing unless every byte made sense.
//
// A load throws CArchiveException on damage: a short value, a count beyond its bound or beyond the
// bytes left, a value outside its range, or an object of a class other than the one expected.
// Objects are owned by the records that read them. Depends only on the platform's base layer, so
// the fuzz target links it alone.

#include "platform/base/Archive.h"
#include "platform/base/Rect.h"
#include "platform/base/String.h"
#include "platform/user/WinUser.h"
#include "ui/frames/MDITabParams.h"

#include <memory>
#include <vector>

namespace frames::mditabs {

// Bounds a stored count may not pass.
constexpr DWORD kMaxGroups = 64;
constexpr DWORD kMaxTabs = 4096;
constexpr DWORD kMaxPalette = 256;
constexpr DWORD kMaxWindows = 4096;
// The largest margin, zone width and tab border a value may carry, in pixels.
constexpr int kMaxMetric = 10000;

struct TabRecord {
    CString documentName;
    std::unique_ptr<CObject> object;
    CString label;
    int resizeSide = 0;
    COLORREF color = static_cast<COLORREF>(-1);
};

struct GroupRecord {
    int activeTab = -1;
    BOOL activeGroup = FALSE;
    std::vector<TabRecord> tabs;
    BOOL autoColor = FALSE;
    std::vector<COLORREF> palette;
    BOOL documentMenu = FALSE;
    BOOL tabSwap = TRUE;
    int borderSize = 0;
    CRect rectScreen;
};

struct WindowRecord {
    CString documentName;
    std::unique_ptr<CObject> object;
    WINDOWPLACEMENT placement{};
    BOOL active = FALSE;
};

struct Arrangement {
    CQXVPMDITabParams params;
    BOOL simpleMode = FALSE;
    BOOL tabGroups = FALSE;
    BOOL tabsInUse = FALSE;
    int orientation = 0;
    int resizeMargin = 40;
    int newGroupMargin = 40;
    // Simple mode: one record, the strip's. Tab groups: one a group.
    std::vector<GroupRecord> groups;
    // Neither: the document windows in Z order.
    std::vector<WindowRecord> windows;
};

void StoreArrangement(CArchive& ar, const Arrangement& arrangement);
// Reads a whole arrangement; pObjectClass is the class a stored object must be of (null: none may
// be stored). The custom-tooltips and flat-frame parameters are not stored and keep what `params`
// held on entry.
void LoadArrangement(CArchive& ar, Arrangement& arrangement, const CRuntimeClass* pObjectClass);

} // namespace frames::mditabs
