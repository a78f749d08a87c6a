#pragma once
// The test application: made as a static object before main, started by RunApplication in the
// order the program's own start-up follows, with a single-document template joining CJobDoc,
// CJobFrame and CJobView.

#include "platform/afx/AfxWin.h"

#include <functional>

// Posted to the thread before the program runs: the application runs its script from inside its
// message loop.
constexpr UINT WM_RUN_SCRIPT = WM_APP + 1;

class CJobApp : public CWinApp {
public:
    CJobApp();

    BOOL InitInstance() override;

    // What a test does with the running program.
    std::function<void()> m_script;

protected:
    void OnRunScript(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()
};

extern CJobApp theApp;
