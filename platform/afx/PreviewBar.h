#pragma once
// CPreviewBar: the strip along the top of a frame in print preview, with a push button for each of
// the preview's commands. Its buttons' commands go to its owner, the preview view, and on the idle
// pass the owner's update handlers enable them and set their text. The frame's layout gives it its
// default height across the top.

#include "platform/afx/Button.h"
#include "platform/afx/Wnd.h"

#include <array>

class CFrameWnd;

class CPreviewBar : public CWnd {
public:
    // A visible child of the frame with the preview bar's id, its commands going to pOwner.
    BOOL Create(CFrameWnd* pFrame, CWnd* pOwner);

    // The height the frame's layout gives the bar.
    CSize m_sizeDefault;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    static constexpr size_t kButtonCount = 7;
    std::array<CButton, kButtonCount> m_buttons;
};
