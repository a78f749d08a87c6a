#pragma once
// COleIPFrameWnd: the frame a server's item shows in while it is active in place inside a container.
//
// This system has no OLE in-place activation: no container asks another program's item in, no
// window, menu or border space is negotiated between programs, and no item's server is started. What
// is kept is the bookkeeping the framework's in-place frames build on, within one program: an
// activation names the container's frame window, which the in-place frame then sees through a
// container-frame object (COleCntrFrameWnd) attached to that window, and offers the frame its
// chance to put control bars there (OnCreateControlBars). The frame then shows and hears WM_ACTIVATE
// (WA_ACTIVE); the end of the activation tells it WA_INACTIVE, hides it, lets go of the window and
// deletes the object. Real window activation plays no part: the frame may be a child of the
// container's window, as an item's frame is.

#include "platform/afx/FrameWnd.h"

class COleCntrFrameWnd;

class COleIPFrameWnd : public CFrameWnd {
    DECLARE_DYNCREATE(COleIPFrameWnd)
public:
    COleIPFrameWnd();
    // The container's windows are let go of; the frame hears nothing more.
    ~COleIPFrameWnd() override;

    // Begins an activation in the container whose frame window is given (and its document frame's,
    // null for a single-document container); FALSE, with nothing kept, when the window is not one,
    // is already seen through an object of this program, or the frame refused its bars.
    BOOL ActivateInPlace(HWND hWndContainerFrame, HWND hWndContainerDoc = nullptr);
    // Ends the activation: the container's windows are let go and the frame hides.
    void DeactivateInPlace();
    BOOL IsInPlaceActive() const { return m_pMainFrame != nullptr; }

    // The activation's moment for bars in the container's frames; TRUE goes on with it.
    virtual BOOL OnCreateControlBars(CFrameWnd* pWndFrame, CFrameWnd* pWndDoc);
    // Puts the frame over the item's place, given in the container's client coordinates.
    virtual void RepositionFrame(LPCRECT lpPosRect, LPCRECT lpClipRect);

    // The container's frame and document frame during an activation; the frame owns these objects,
    // and a derived frame may put objects of its own kind in their place.
    COleCntrFrameWnd* m_pMainFrame = nullptr;
    COleCntrFrameWnd* m_pDocFrame = nullptr;

private:
    void ReleaseContainers();
};
