#pragma once
// When a bar dropped as a popup (the calendar, the calculator) goes away by itself.

#include "platform/afx/AfxWin.h"

// Whether the message closes the popup bar: the context-menu key, an Alt key, or a press of any
// mouse button outside the bar. The bar holds the mouse, so a press anywhere comes to it.
BOOL QXVClosesPopupBar(const MSG& msg, HWND hBar);
