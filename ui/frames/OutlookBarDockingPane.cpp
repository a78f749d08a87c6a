#include "ui/frames/OutlookBarDockingPane.h"

#include "ui/foundation/SerialSchemas.h"
#include "ui/frames/OutlookBar.h"

IMPLEMENT_SERIAL(CQXVPOutlookBarDockingPane, CQXVPDockingCBWrapper,
                 QXVSerialSchemaOf("CQXVPOutlookBarDockingPane"))

CQXVPOutlookBarDockingPane::CQXVPOutlookBarDockingPane() {
    SetTabbedControlBarRTC(RUNTIME_CLASS(CQXVPOutlookBar));
}
