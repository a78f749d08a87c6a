#pragma once
// CQXVPOleDocIPFrameWnd: the framework's in-place frame of a document object, the twin of
// CQXVPOleIPFrameWnd over the document object's platform frame (CQXVPOleInPlaceFrame).

#include "platform/afx/OleDocIPFrameWnd.h"
#include "ui/frames/OleInPlaceFrame.h"

class CQXVPOleDocIPFrameWnd : public CQXVPOleInPlaceFrame<COleDocIPFrameWnd> {
    DECLARE_DYNCREATE(CQXVPOleDocIPFrameWnd)
public:
    CQXVPOleDocIPFrameWnd() = default;
};
