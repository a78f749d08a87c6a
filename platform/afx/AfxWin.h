#pragma once
// The framework in one include, and its global calls.

#include "platform/afx/ClientDC.h"
#include "platform/afx/CmdTarget.h"
#include "platform/afx/CmdUI.h"
#include "platform/afx/CommandLineInfo.h"
#include "platform/afx/CreateContext.h"
#include "platform/afx/DDX.h"
#include "platform/afx/DataExchange.h"
#include "platform/afx/Dialog.h"
#include "platform/afx/DocTemplate.h"
#include "platform/afx/Document.h"
#include "platform/afx/FormView.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/MessageBox.h"
#include "platform/afx/MiniFrameWnd.h"
#include "platform/afx/PaintDC.h"
#include "platform/afx/PropertyPage.h"
#include "platform/afx/PropertySheet.h"
#include "platform/afx/RecentFileList.h"
#include "platform/afx/SingleDocTemplate.h"
#include "platform/afx/View.h"
#include "platform/afx/WaitCursor.h"
#include "platform/afx/WinApp.h"
#include "platform/afx/WinThread.h"
#include "platform/afx/WindowDC.h"
#include "platform/afx/Wnd.h"
#include "platform/user/ResourceApi.h" // AfxGetResourceHandle lives with the resources

CWinApp* AfxGetApp();
// The CWinThread running this thread's loop, else the application.
CWinThread* AfxGetThread();
CWnd* AfxGetMainWnd();
// The program's module, which the window layer names with the null handle.
HINSTANCE AfxGetInstanceHandle();

// There is no component runtime or control container to start: both succeed at once.
BOOL AfxOleInit();
void AfxEnableControlContainer();

// Temporary handle objects live until the lock count returns to zero; idle time locks and unlocks
// once to free them (with the graphics wrappers of this thread).
void AfxLockTempMaps();
BOOL AfxUnlockTempMaps(BOOL bDeleteTemps = TRUE);

namespace platform::afx {
// What the program's main does: initialises the one application object with the command line,
// runs InitInstance, then the message loop unless that failed, and returns the exit code.
int RunApplication(int argc, char** argv);
} // namespace platform::afx
