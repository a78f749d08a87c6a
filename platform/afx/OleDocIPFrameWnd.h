#pragma once
// COleDocIPFrameWnd: the in-place frame of a document object, an item that is a whole document; it
// activates as any in-place frame does (COleIPFrameWnd).

#include "platform/afx/OleIPFrameWnd.h"

class COleDocIPFrameWnd : public COleIPFrameWnd {
    DECLARE_DYNCREATE(COleDocIPFrameWnd)
public:
    COleDocIPFrameWnd() = default;
};
