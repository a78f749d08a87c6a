#pragma once
// What a window hands its own tooltip before translating a message.

#include "platform/afx/ToolTipCtrl.h"

// Every message but the non-client mouse move: the tooltip itself picks the moves that show it
// and the presses and keys that hide it, and the caption buttons track the mouse with the capture,
// so their client moves are the ones that place the tip.
void RelayToToolTip(CToolTipCtrl& toolTip, MSG* pMsg);

// A bar of items (the toolbar's buttons, the status bar's panes): the client moves that place the
// tip, and the mouse presses anywhere on the bar and the key presses that hide it.
void RelayBarInputToToolTip(CToolTipCtrl& toolTip, MSG* pMsg);
