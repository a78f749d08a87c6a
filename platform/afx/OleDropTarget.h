#pragma once
// COleDropTarget: what a window answers to a drag over it. Registered for one window at a time;
// the drag loop finds it for the window under the cursor or that window's nearest registered
// ancestor and tells it, in the window's client coordinates, that the drag entered, moved over,
// left or dropped. Every answer is the effect a drop would have; the defaults refuse everything.
// User-interface thread only: the registrations are the thread's own.

#include "platform/afx/OleDragTypes.h"
#include "platform/base/Point.h"

class CWnd;
class COleDataObject;

class COleDropTarget {
public:
    COleDropTarget() = default;
    COleDropTarget(const COleDropTarget&) = delete;
    COleDropTarget& operator=(const COleDropTarget&) = delete;
    // A target still registered is revoked, so that no drag reaches a destroyed object.
    virtual ~COleDropTarget();

    // FALSE for a missing window, a window of another thread, one that has a target already, or
    // when this target serves another window.
    BOOL Register(CWnd* pWnd);
    void Revoke();

    virtual DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual void OnDragLeave(CWnd* pWnd);
    // Called only when the last answer was an effect: whether the data was taken.
    virtual BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point);
    // The drop with the effects the source allows: the effect it had, or (DROPEFFECT)-1 to have
    // OnDrop decide instead, which the default does.
    virtual DROPEFFECT OnDropEx(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropDefault,
                                DROPEFFECT dropList, CPoint point);

    // The target registered for exactly this window of the calling thread, else null.
    static COleDropTarget* FromWindow(HWND hWnd);

private:
    HWND m_hWnd = nullptr;
};
