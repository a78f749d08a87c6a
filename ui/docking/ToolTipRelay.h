#pragma once
// What a window with caption-button tooltips hands its tooltip before translating a message.

#include "platform/afx/ToolTipCtrl.h"

// Every message but the non-client mouse move: the tooltip itself picks the moves that show it
// and the presses and keys that hide it, and the caption buttons track the mouse with the capture,
// so their client moves are the ones that place the tip.
void RelayToToolTip(CToolTipCtrl& toolTip, MSG* pMsg);
