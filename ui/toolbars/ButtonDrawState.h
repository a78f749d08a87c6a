#pragma once
// QXVButtonDrawState: how a toolbar button is to be drawn, in one record with the usual case as its
// defaults, so that a caller names only what differs (CQXVPToolbarButton::OnDraw).

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

class CQXVPToolBarImages;

struct QXVButtonDrawState {
    // Where the button is drawn, and the strip its image comes from (none: no image).
    CRect rect;
    CQXVPToolBarImages* pImages = nullptr;
    BOOL bHorz = TRUE;
    BOOL bCustomizeMode = FALSE;
    BOOL bHighlight = FALSE;
    BOOL bDrawBorder = TRUE;
    // A disabled button's image drawn grayed; FALSE where the caller passes a strip of disabled images.
    BOOL bGrayDisabledButtons = TRUE;
};
