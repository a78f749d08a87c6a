/*
 * Registers the run-time class through which the platform creates this in-place frame.
 */
#include "ui/frames/OleIPFrameWnd.h"

IMPLEMENT_DYNCREATE(CQXVPOleIPFrameWnd, COleIPFrameWnd)
