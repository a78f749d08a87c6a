#pragma once
// CQXVPOleIPFrameWnd: the framework's in-place frame of a server's item, with the framework's bars,
// popup menus and activation (CQXVPOleInPlaceFrame).

#include "platform/afx/OleIPFrameWnd.h"
#include "ui/frames/OleInPlaceFrame.h"

class CQXVPOleIPFrameWnd : public CQXVPOleInPlaceFrame<COleIPFrameWnd> {
    DECLARE_DYNCREATE(CQXVPOleIPFrameWnd)
public:
    CQXVPOleIPFrameWnd() = default;
};
