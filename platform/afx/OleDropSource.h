#pragma once
// COleDropSource: the side of a drag that started it. The drag loop (COleDataSource::DoDragDrop)
// asks it after each mouse or key input whether to go on, drop or give up, and tells it the effect
// a drop would have now so that it can show its cursor. A derived source changes either answer.
// User-interface thread only; one drag runs at a time.

#include "platform/afx/OleDragTypes.h"
#include "platform/base/Rect.h"

class CWnd;

class COleDropSource {
public:
    COleDropSource() = default;
    COleDropSource(const COleDropSource&) = delete;
    COleDropSource& operator=(const COleDropSource&) = delete;
    virtual ~COleDropSource() = default;

    // Escape or a press of another button gives up (DRAGDROP_S_CANCEL), releasing the button that
    // drags drops (DRAGDROP_S_DROP), anything else goes on (S_OK).
    virtual SCODE QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState);
    // DRAGDROP_S_USEDEFAULTCURSORS: the loop shows the no-drop, copy or move cursor itself.
    virtual SCODE GiveFeedback(DROPEFFECT dropEffect);
    // Holds the mouse captured for pWnd until it leaves m_rectStartDrag or the drag delay passes
    // (TRUE, with m_bDragStarted set), so that a plain click is not taken for a drag; the button's
    // release, Escape or a lost capture first answer FALSE and release the capture.
    virtual BOOL OnBeginDrag(CWnd* pWnd);

    // Set once the drag really began.
    BOOL m_bDragStarted = FALSE;
    // The mouse buttons (MK_ flags) whose press gives up the drag, and the one whose release drops.
    DWORD m_dwButtonCancel = 0;
    DWORD m_dwButtonDrop = 0;
    // Where the pointer may wander, in screen coordinates, before the drag begins.
    CRect m_rectStartDrag;

    // How long a still press waits before it becomes a drag, on the program's clock.
    static constexpr UINT kDragDelay = 200;
};
