#pragma once
// COleCntrFrameWnd: a container's frame window as an in-place frame sees it during an activation.
// The object is attached to the container's window, which it does not own; it knows the in-place
// frame it serves. Its bar layout moves the in-place frame back over the item.

#include "platform/afx/FrameWnd.h"

class COleIPFrameWnd;

class COleCntrFrameWnd : public CFrameWnd {
    DECLARE_DYNAMIC(COleCntrFrameWnd)
public:
    explicit COleCntrFrameWnd(COleIPFrameWnd* pInPlaceFrame);
    // Lets go of the container's window, which goes on without it.
    ~COleCntrFrameWnd() override;

    COleIPFrameWnd* GetInPlaceFrame() const { return m_pInPlaceFrame; }

protected:
    COleIPFrameWnd* m_pInPlaceFrame;
};
