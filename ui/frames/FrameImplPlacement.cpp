#include "ui/frames/FrameImpl.h"

#include "platform/afx/FrameWnd.h"
#include "ui/frames/Workspace.h"

void CQXVPFrameImpl::StoreWindowPlacement() {
    CQXVPWorkspace* pWorkspace = CQXVPWorkspace::GetInstance();
    if (pWorkspace == nullptr || m_pFrame->GetSafeHwnd() == nullptr)
        return;
    WINDOWPLACEMENT wp{};
    wp.length = sizeof(wp);
    ::GetWindowPlacement(m_pFrame->GetSafeHwnd(), &wp);
    CRect rect = wp.rcNormalPosition;
    CRect rectWork;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rectWork, 0);
    rect.OffsetRect(rectWork.TopLeft());
    pWorkspace->StoreWindowPlacement(rect, static_cast<int>(wp.flags),
                                     wp.showCmd == SW_SHOWMAXIMIZED ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
}
