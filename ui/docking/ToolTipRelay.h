#pragma once
// The messages a window with caption-button tooltips hands to its tooltip before translating
// them: the client mouse move, which shows and moves the tip, and the button presses and
// releases (client and non-client) and keys, which hide it.

#include "platform/afx/ToolTipCtrl.h"

void RelayToToolTip(CToolTipCtrl& toolTip, MSG* pMsg);
