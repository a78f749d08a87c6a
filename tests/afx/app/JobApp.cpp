/*
 * Brings up OLE, the profile settings and the document template before it handles the command
 * line, because opening the first document needs a template. Once the message loop runs, a posted
 * WM_RUN_SCRIPT calls whatever m_script holds; an empty m_script is skipped.
 */
#include "tests/afx/app/JobApp.h"

#include "tests/afx/app/JobDoc.h"
#include "tests/afx/app/JobFrame.h"
#include "tests/afx/app/JobView.h"
#include "tests/fixtures/resources/afx-app-ids.h"

CJobApp theApp;

// clang-format off
BEGIN_MESSAGE_MAP(CJobApp, CWinApp)
    ON_COMMAND(ID_FILE_NEW, &CWinApp::OnFileNew)
    ON_THREAD_MESSAGE(WM_RUN_SCRIPT, &CJobApp::OnRunScript)
END_MESSAGE_MAP()
// clang-format on

CJobApp::CJobApp() : CWinApp(L"AfxApp") {}

BOOL CJobApp::InitInstance() {
    if (!AfxOleInit()) {
        return FALSE;
    }
    AfxEnableControlContainer();
    SetRegistryKey(L"OrvaneTests");
    LoadStdProfileSettings(4);
    InitCommonControls();
    AddDocTemplate(new CSingleDocTemplate(IDR_JOBFRAME, RUNTIME_CLASS(CJobDoc), RUNTIME_CLASS(CJobFrame),
                                          RUNTIME_CLASS(CJobView)));
    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    // Without arguments this opens a new document, which creates the frame and sets m_pMainWnd;
    // the two calls below rely on that.
    if (!ProcessShellCommand(cmdInfo)) {
        return FALSE;
    }
    m_pMainWnd->ShowWindow(SW_SHOWMAXIMIZED);
    m_pMainWnd->UpdateWindow();
    return TRUE;
}

void CJobApp::OnRunScript(WPARAM, LPARAM) {
    if (m_script) {
        m_script();
    }
}
