#pragma once
// CQXVPSpinButtonCtrl: the platform's up-down control with its behaviour unchanged (value, buddy,
// auto-repeat while held) but painted by the current look, each arrow with its own pressed and hot
// state. It is always treated as vertical: the up arrow is the upper half of the client area, the
// down arrow the lower half.
//
// User-interface thread only.

#include "platform/afx/SpinButtonCtrl.h"

class CQXVPSpinButtonCtrl : public CSpinButtonCtrl {
    DECLARE_DYNAMIC(CQXVPSpinButtonCtrl)
public:
    // The state bits the look is given.
    static constexpr int kUpPressed = 0x01;
    static constexpr int kDownPressed = 0x02;
    static constexpr int kUpHot = 0x04;
    static constexpr int kDownHot = 0x08;
    static constexpr int kDisabled = 0x10;

    CQXVPSpinButtonCtrl() = default;

    // The state bits as the next paint hands them to the look.
    int GetDrawState() const;

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnCancelMode();
    void OnMouseMove(UINT nFlags, CPoint point);
    LRESULT OnMouseLeave(WPARAM, LPARAM);

    BOOL m_bIsButtonPressedUp = FALSE;
    BOOL m_bIsButtonPressedDown = FALSE;
    BOOL m_bIsButtonHighligtedUp = FALSE;
    BOOL m_bIsButtonHighligtedDown = FALSE;
    BOOL m_bTracked = FALSE;

    DECLARE_MESSAGE_MAP()

private:
    // The two halves of the client area.
    void GetArrowRects(CRect& rectUp, CRect& rectDown) const;
    void ClearButtonFlags();
};
