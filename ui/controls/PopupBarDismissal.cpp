/*
 * Decides from one message whether a dropped bar should close, by the message type alone or, for a
 * mouse press, by its position.
 */
#include "ui/controls/PopupBarDismissal.h"

BOOL QXVClosesPopupBar(const MSG& msg, HWND hBar) {
    switch (msg.message) {
    case WM_CONTEXTMENU:
    case WM_SYSKEYDOWN:
        return TRUE;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
        // The coordinates are signed, so a press left of or above the receiving window still maps
        // correctly.
        CPoint point(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam));
        ::MapWindowPoints(msg.hwnd, hBar, &point, 1);
        CRect rectClient;
        ::GetClientRect(hBar, rectClient);
        return !rectClient.PtInRect(point);
    }
    default:
        return FALSE;
    }
}
