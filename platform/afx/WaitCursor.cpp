/*
 * Forwards construction, destruction and Restore to the application's wait cursor calls; with no
 * application object they do nothing.
 */
#include "platform/afx/WaitCursor.h"

#include "platform/afx/AfxWin.h"

CWaitCursor::CWaitCursor() {
    if (CWinApp* pApp = AfxGetApp(); pApp != nullptr) {
        pApp->BeginWaitCursor();
    }
}

CWaitCursor::~CWaitCursor() {
    if (CWinApp* pApp = AfxGetApp(); pApp != nullptr) {
        pApp->EndWaitCursor();
    }
}

void CWaitCursor::Restore() {
    if (CWinApp* pApp = AfxGetApp(); pApp != nullptr) {
        pApp->RestoreWaitCursor();
    }
}
