/*
 * Registers the run-time class through which the platform creates this in-place frame.
 */
#include "ui/frames/OleDocIPFrameWnd.h"

IMPLEMENT_DYNCREATE(CQXVPOleDocIPFrameWnd, COleDocIPFrameWnd)
