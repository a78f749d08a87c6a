/*
 * Makes panes that form outlook bars when tabbed, and holds at most one icon: KeepPageIcon copies
 * it and the destructor frees it.
 */
#include "ui/frames/OutlookBarDockingPane.h"

#include "ui/foundation/SerialSchemas.h"
#include "ui/frames/OutlookBar.h"

IMPLEMENT_SERIAL(CQXVPOutlookBarDockingPane, CQXVPDockingCBWrapper,
                 QXVSerialSchemaOf("CQXVPOutlookBarDockingPane"))

CQXVPOutlookBarDockingPane::CQXVPOutlookBarDockingPane() {
    SetTabbedControlBarRTC(RUNTIME_CLASS(CQXVPOutlookBar));
}

CQXVPOutlookBarDockingPane::~CQXVPOutlookBarDockingPane() {
    if (m_hPageIcon != nullptr)
        ::DestroyIcon(m_hPageIcon);
}

void CQXVPOutlookBarDockingPane::KeepPageIcon(HICON hIcon) {
    // After a successful call the window reports the copied icon, so a further call stops here and
    // the copy is not lost.
    if (hIcon == nullptr || m_hWnd == nullptr || SendMessage(WM_GETICON, ICON_SMALL, 0) != 0)
        return;
    m_hPageIcon = ::CopyIcon(hIcon);
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hPageIcon));
}
