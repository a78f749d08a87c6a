#pragma once
// COrvane2App: the application object, and the workspace that saves and restores the layout of
// the main window. Its start makes the registry's home, the result list's pop-up menus and the
// one document with its main frame and result view; its end cleans up the framework.
//
// The program has one such object (app/main.cpp); a test may make its own. Starting, closing the
// main window and ending may be repeated with the same object in one process.

#include "platform/afx/WinApp.h"
#include "platform/user/EndSignals.h"
#include "ui/frames/Workspace.h"

#include <memory>

class COrvane2App : public CWinApp, public CQXVPWorkspace {
public:
    COrvane2App();
    ~COrvane2App() override;

    BOOL InitInstance() override;
    int ExitInstance() override;
    // Before the saved state loads: the context menus it may hold customisations of.
    void PreLoadState() override;

    void OnAppAbout();

    DECLARE_MESSAGE_MAP()

private:
    // The title of the program's message boxes: the product's name, where the program's file name
    // would stand. The settings stay under the file's name, where they have always been.
    CString m_strTitle;
    // While the main window stands, a signal to end closes it as the user's close would.
    std::unique_ptr<CEndSignals> m_pEndSignals;
};
