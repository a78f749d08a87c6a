#pragma once
// Where the IP range view puts its controls, as plain arithmetic over the client rectangle, the
// font's line height and average character width, the view's switches and the size each list's
// "Delete" button asks for. A list is tall enough for its header and three rows of the font. A
// control that is hidden gets an empty rectangle.

#include "platform/base/Rect.h"
#include "platform/base/Size.h"
#include "platform/base/WinTypes.h"

struct IPRangeLayoutInput {
    CRect client;
    int nLineHeight = 0;
    int nCharWidth = 0;
    BOOL bRangeMode = TRUE; // "IP Range" chosen, else "IP Address"
    BOOL bAdditionalOpen = FALSE;
    BOOL bExcludedOpen = FALSE;
    CSize sizeAdditionalDelete;
    CSize sizeExcludedDelete;
};

// A check box and, while it is checked, its list with "Add" and "Delete" below it.
struct IPListLayout {
    CRect check;
    CRect list;
    CRect add;
    CRect del;
    int nColumnWidth = 0; // each of the list's two columns
};

struct IPRangeLayout {
    CRect radioRange;
    CRect radioAddress;
    CRect labelFrom; // these four in range mode only
    CRect from;
    CRect labelTo;
    CRect to;
    CRect labelIp; // these two in single-address mode only
    CRect single;
    IPListLayout additional;
    IPListLayout excluded;
};

IPRangeLayout LayOutIPRangeView(const IPRangeLayoutInput& in);
