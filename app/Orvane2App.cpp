#include "app/Orvane2App.h"

#include "app/AboutDlg.h"
#include "app/MainFrame.h"
#include "app/Orvane2Doc.h"
#include "app/Orvane2View.h"
#include "app/Resource.h"
#include "app/SettingsStoreNotice.h"
#include "platform/afx/AfxWin.h"
#include "platform/afx/SingleDocTemplate.h"
#include "platform/base/TemporaryFileNotes.h"
#include "platform/net/SmbNetwork.h"
#include "platform/registry/Registry.h"
#include "platform/user/MessageApi.h"
#include "ui/customize/Install.h"
#include "ui/foundation/GlobalData.h"
#include "ui/toolbars/ContextMenuManager.h"

#include <clocale>

namespace {

// A timer's WM_TIMER comes only when no window waits for a paint: the SMB helpers load their
// library once the first picture is up, never in its way, and are ready before a user asks the
// network anything.
void StartNetworkHelpersAfterFirstPaint(HWND, UINT, UINT_PTR idEvent, DWORD) {
    ::KillTimer(nullptr, idEvent);
    platform::net::StartSmbHelpers();
}

} // namespace

// clang-format off
BEGIN_MESSAGE_MAP(COrvane2App, CWinApp)
    ON_COMMAND(ID_APP_ABOUT, &COrvane2App::OnAppAbout)
    ON_COMMAND(ID_FILE_NEW, &CWinApp::OnFileNew)
END_MESSAGE_MAP()
// clang-format on

COrvane2App::COrvane2App() = default;

COrvane2App::~COrvane2App() = default;

BOOL COrvane2App::InitInstance() {
    // The framework's folders hand each other what they ask of the higher ones before any window.
    QXVInstallFramework();
    // The platform's stand-ins: OLE needs no starting here and hosts no controls.
    if (!AfxOleInit())
        return FALSE;
    AfxEnableControlContainer();

    CString strProduct;
    strProduct.LoadString(IDS_PRODUCT_NAME);
    m_strTitle = strProduct;
    m_pszAppName = m_strTitle.GetString();
    SetRegistryKey(strProduct);
    LoadStdProfileSettings(4);
    // The settings were just read for the first time: a damaged file found then is told before the
    // window comes with its default layout.
    CSettingsStoreNotice::TellDamagedStoreMovedAside();
    CSettingsStoreNotice::TellUnwritableStore();
    SetRegistryBase(L"Settings");
    // An export being written when the program was last killed, on a file system that holds no
    // unnamed file, lies under a temporary name beside its target: it goes now.
    platform::SetTemporaryFileNotes(platform::registry::StoreFile().parent_path() / "unfinished-files");
    platform::RemoveLeftTemporaryFiles();
    InitContextMenuManager();
    // The result list's dates name their months in the user's language.
    std::setlocale(LC_ALL, "");

    // A second start of the same object finds its template still there.
    if (GetFirstDocTemplatePosition() == nullptr)
        AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(COrvane2Doc),
                                              RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(COrvane2View)));
    // The first start fills the work area; a later one comes back as the window was closed,
    // maximised or restored where it was, which the frame's saved placement sets as it is made.
    CRect rectNormal;
    int nFlags = 0;
    int nShowCmd = SW_SHOWNORMAL;
    m_nCmdShow = LoadWindowPlacement(rectNormal, nFlags, nShowCmd) ? SW_SHOWNORMAL : SW_SHOWMAXIMIZED;
    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    if (!ProcessShellCommand(cmdInfo))
        return FALSE;

    m_pMainWnd->UpdateWindow();
    m_pMainWnd->SetWindowText(strProduct);
    ::SetTimer(nullptr, 0, 0, StartNetworkHelpersAfterFirstPaint);
    m_pEndSignals = std::make_unique<CEndSignals>(m_pMainWnd->m_hWnd);
    return TRUE;
}

int COrvane2App::ExitInstance() {
    m_pEndSignals.reset();
    QXVCleanUp();
    const int nExitCode = CWinApp::ExitInstance();
    // After the last setting was written.
    CSettingsStoreNotice::TellUnwritableStore();
    CSettingsStoreNotice::TellUnsavedSettings();
    return nExitCode;
}

void COrvane2App::PreLoadState() {
    CQXVPContextMenuManager* pManager = GetContextMenuManager();
    pManager->AddMenu(L"Tree Menu", IDR_TREE_POPUP);
    pManager->AddMenu(L"PopUp Menu", IDR_RESULT_POPUP);
}

void COrvane2App::OnAppAbout() {
    CAboutDlg aboutDlg;
    aboutDlg.DoModal();
}
