#include "ui/docking/ToolTipRelay.h"

void RelayToToolTip(CToolTipCtrl& toolTip, MSG* pMsg) {
    if (toolTip.GetSafeHwnd() != nullptr && pMsg->message != WM_NCMOUSEMOVE)
        toolTip.RelayEvent(pMsg);
}
