/*
 * Makes the placeholder creatable through its runtime class; its empty map leaves messages to the
 * base.
 */
#include "ui/docking/DummyDockingControlBar.h"

IMPLEMENT_DYNCREATE(CQXVPDummyDockingControlBar, CQXVPDockingControlBar)

BEGIN_MESSAGE_MAP(CQXVPDummyDockingControlBar, CQXVPDockingControlBar)
END_MESSAGE_MAP()
