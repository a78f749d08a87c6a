/*
 * Keeps the application object that AfxGetApp, AfxGetThread and AfxGetMainWnd answer from; its
 * constructor enters it in g_pApp and its destructor takes it out. Arguments pass from
 * SetArguments through ParseCommandLine to ProcessShellCommand, whose defaults open or create a
 * document through the first template, so templates must be added before that. Settings go through
 * a Profile object, made on first use or by SetRegistryKey, and ExitInstance writes the
 * recent-file list back when the inherited loop ends.
 */
#include "platform/afx/WinApp.h"

#include "platform/afx/AfxWin.h"
#include "platform/afx/Document.h"
#include "platform/afx/IndexPosition.h"
#include "platform/afx/ThreadState.h"
#include "platform/controls/BasicControls.h"
#include "platform/gdi/Image.h"
#include "platform/gdi/SystemImages.h"
#include "platform/kernel/Module.h"

#include <utility>

IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

// clang-format off
BEGIN_MESSAGE_MAP(CWinApp, CWinThread)
    ON_COMMAND(ID_APP_EXIT, &CWinApp::OnAppExit)
    ON_COMMAND_EX_RANGE(ID_FILE_MRU_FIRST, ID_FILE_MRU_LAST, &CWinApp::OnOpenRecentFile)
END_MESSAGE_MAP()
// clang-format on

namespace {

CWinApp* g_pApp = nullptr;

// The program's file name without folder or extension.
CString ProgramName() {
    // GetModuleFileNameW returns the length it wrote, which trims the padding. With no slash, npos
    // + 1 wraps to 0 and the whole path is the name. /opt/demo/Editor.exe gives Editor, while
    // .tool stays whole because a dot at index 0 starts no extension.
    std::wstring path(MAX_PATH, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    std::wstring name = path.substr(path.find_last_of(L'/') + 1);
    if (const auto dot = name.find_last_of(L'.'); dot != std::wstring::npos && dot != 0) {
        name.resize(dot);
    }
    return CString(name.c_str());
}

} // namespace

CWinApp* AfxGetApp() {
    return g_pApp;
}

CWinThread* AfxGetThread() {
    // Where no current thread is recorded, as before Run records one, the application object
    // answers, so the result is null only without an application.
    CWinThread* pThread = platform::afx::CurrentThreadState().pCurrentThread;
    return pThread != nullptr ? pThread : g_pApp;
}

CWnd* AfxGetMainWnd() {
    CWinThread* pThread = AfxGetThread();
    return pThread != nullptr ? pThread->GetMainWnd() : nullptr;
}

HINSTANCE AfxGetInstanceHandle() {
    return nullptr;
}

BOOL AfxOleInit() {
    return TRUE;
}
void AfxEnableControlContainer() {}

CWinApp::CWinApp(LPCTSTR lpszAppName) : m_exeName(ProgramName()) {
    m_appName = lpszAppName != nullptr ? CString(lpszAppName) : m_exeName;
    m_profileName = m_appName;
    // These public pointers look into the CString members' buffers, so a change to one of those
    // strings must be followed by setting its pointer again, as SetArguments and SetRegistryKey
    // do.
    m_pszAppName = m_appName.GetString();
    m_pszExeName = m_exeName.GetString();
    m_pszProfileName = m_profileName.GetString();
    m_lpCmdLine = m_cmdLine.GetString();
    g_pApp = this;
    platform::controls::RegisterBasicControls();
}

CWinApp::~CWinApp() {
    // Templates close their documents, whose views and frames may still ask the application.
    m_templates.clear();
    // A later application object may have replaced this one, and its entry must stay.
    if (g_pApp == this) {
        g_pApp = nullptr;
    }
}

BOOL CWinApp::InitApplication() {
    return TRUE;
}

BOOL CWinApp::InitInstance() {
    return TRUE;
}

int CWinApp::Run() {
    // The quit message lets the inherited loop start and finish normally, so ExitInstance still
    // runs and supplies the exit code.
    if (m_pMainWnd == nullptr) {
        PostQuitMessage(0);
    }
    return CWinThread::Run();
}

int CWinApp::ExitInstance() {
    SaveStdProfileSettings();
    return m_nExitCode;
}

BOOL CWinApp::OnIdle(LONG lCount) {
    // Count 0 updates the user-interface items, count 1 frees temporaries; then the application
    // has nothing left to do until the next message.
    if (lCount <= 1) {
        CWinThread::OnIdle(lCount);
    }
    // Run passes 0 and then 1: TRUE after 0 asks for the second call, FALSE after 1 lets the loop
    // wait for a message. The base's own answer is dropped because it is already FALSE at 0, which
    // would skip the freeing of temporaries.
    return lCount < 1;
}

BOOL CWinApp::PreTranslateMessage(MSG* pMsg) {
    return CWinThread::PreTranslateMessage(pMsg);
}

void CWinApp::SetArguments(std::vector<CString> arguments) {
    m_arguments = std::move(arguments);
    m_cmdLine.Empty();
    // The arguments are joined with one space and no quotes, so "a b" and "c" become a b c and the
    // boundaries are lost. ParseCommandLine therefore works from m_arguments.
    for (const CString& argument : m_arguments) {
        if (!m_cmdLine.IsEmpty()) {
            m_cmdLine += L' ';
        }
        m_cmdLine += argument;
    }
    m_lpCmdLine = m_cmdLine.GetString();
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo) {
    for (size_t i = 0; i < m_arguments.size(); ++i) {
        LPCTSTR pszParam = m_arguments[i].GetString();
        const BOOL bFlag = pszParam[0] == L'-' || pszParam[0] == L'/';
        const BOOL bLast = i + 1 == m_arguments.size();
        rCmdInfo.ParseParam(bFlag ? pszParam + 1 : pszParam, bFlag, bLast);
    }
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo) {
    switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        // A handler of ID_FILE_NEW in the application's map replaces the default.
        if (!OnCmdMsg(ID_FILE_NEW, 0, nullptr, nullptr)) {
            OnFileNew();
        }
        // OnFileNew returns nothing, so success is judged by whether a main window exists
        // afterwards.
        return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
        return OpenDocumentFile(rCmdInfo.m_strFileName) != nullptr;
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo:
        // Printing opens the document hidden, prints it and ends the program.
        m_nCmdShow = SW_HIDE;
        if (OpenDocumentFile(rCmdInfo.m_strFileName) != nullptr && m_pMainWnd != nullptr) {
            // Sent rather than posted, so the command's handler has returned before FALSE tells
            // the caller to end the program.
            m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
        }
        return FALSE;
    case CCommandLineInfo::FileDDE:
        m_nCmdShow = SW_HIDE;
        return TRUE;
    case CCommandLineInfo::AppRegister:
    case CCommandLineInfo::AppUnregister:
        // Nothing to register with on this system; the program ends as it would afterwards.
        return FALSE;
    default:
        return TRUE;
    }
}

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate) {
    // The unique_ptr deletes the template, so it must come from new and be added only once; the
    // order of adding decides which one is first.
    m_templates.emplace_back(pTemplate);
}

POSITION CWinApp::GetFirstDocTemplatePosition() const {
    return m_templates.empty() ? nullptr : platform::afx::PositionOfIndex(0);
}

CDocTemplate* CWinApp::GetNextDocTemplate(POSITION& rPosition) const {
    return platform::afx::StepPosition(m_templates, rPosition).get();
}

void CWinApp::OnAppExit() {
    if (m_pMainWnd != nullptr) {
        m_pMainWnd->SendMessage(WM_CLOSE);
    }
}

BOOL CWinApp::OnOpenRecentFile(UINT nID) {
    const int nIndex = static_cast<int>(nID - ID_FILE_MRU_FIRST);
    if (!m_pRecentFileList || nIndex >= m_pRecentFileList->GetSize() ||
        (*m_pRecentFileList)[nIndex].IsEmpty()) {
        return FALSE;
    }
    // A copy: opening the file moves the entries.
    const CString path = (*m_pRecentFileList)[nIndex];
    if (OpenDocumentFile(path) == nullptr) {
        m_pRecentFileList->Remove(nIndex);
    }
    return TRUE;
}

void CWinApp::OnFileNew() {
    if (!m_templates.empty()) {
        m_templates.front()->OpenDocumentFile(nullptr);
    }
}

CDocument* CWinApp::OpenDocumentFile(LPCTSTR lpszFileName) {
    return m_templates.empty() ? nullptr : m_templates.front()->OpenDocumentFile(lpszFileName);
}

BOOL CWinApp::SaveAllModified() {
    for (const auto& pTemplate : m_templates) {
        if (!pTemplate->SaveAllModified()) {
            // The first refusal ends the round; templates after it are not asked, while those
            // before it may already have saved.
            return FALSE;
        }
    }
    return TRUE;
}

void CWinApp::CloseAllDocuments(BOOL bEndSession) {
    for (const auto& pTemplate : m_templates) {
        pTemplate->CloseAllDocuments(bEndSession);
    }
}

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU) {
    if (nMaxMRU == 0) {
        // Without a list, saving and adding do nothing and OnOpenRecentFile declines.
        m_pRecentFileList.reset();
        return;
    }
    m_pRecentFileList =
        std::make_unique<CRecentFileList>(1, L"Recent File List", L"File%d", static_cast<int>(nMaxMRU));
    m_pRecentFileList->ReadList();
}

void CWinApp::SaveStdProfileSettings() {
    if (m_pRecentFileList) {
        m_pRecentFileList->WriteList();
    }
}

void CWinApp::AddToRecentFileList(LPCTSTR lpszPathName) {
    if (m_pRecentFileList) {
        m_pRecentFileList->Add(lpszPathName);
    }
}

platform::registry::Profile& CWinApp::Profile() {
    if (!m_profile) {
        // An access before SetRegistryKey makes a profile that has not been given a registry key;
        // SetRegistryKey later replaces it.
        m_profile = std::make_unique<platform::registry::Profile>(m_profileName);
    }
    return *m_profile;
}

void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey) {
    m_registryKey = lpszRegistryKey;
    m_pszRegistryKey = m_registryKey.GetString();
    m_profileName = m_appName;
    m_pszProfileName = m_profileName.GetString();
    // The new object replaces an earlier one, so a reference from Profile() does not outlive this
    // call. Call it before LoadStdProfileSettings, or the list is read from the former place.
    m_profile = std::make_unique<platform::registry::Profile>(m_profileName);
    m_profile->SetRegistryKey(m_registryKey);
}

void CWinApp::SetRegistryKey(UINT nIDRegistryKey) {
    CString key;
    key.LoadString(nIDRegistryKey);
    SetRegistryKey(key.GetString());
}

HKEY CWinApp::GetAppRegistryKey() {
    return Profile().GetAppRegistryKey();
}

HKEY CWinApp::GetSectionKey(LPCTSTR lpszSection) {
    return Profile().GetSectionKey(lpszSection);
}

UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault) {
    return Profile().GetProfileInt(lpszSection, lpszEntry, nDefault);
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue) {
    return Profile().WriteProfileInt(lpszSection, lpszEntry, nValue);
}

CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault) {
    return Profile().GetProfileString(lpszSection, lpszEntry, lpszDefault);
}

BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue) {
    return Profile().WriteProfileString(lpszSection, lpszEntry, lpszValue);
}

BOOL CWinApp::GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE* ppData, UINT* pBytes) {
    return Profile().GetProfileBinary(lpszSection, lpszEntry, ppData, pBytes);
}

BOOL CWinApp::WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes) {
    return Profile().WriteProfileBinary(lpszSection, lpszEntry, pData, nBytes);
}

void CWinApp::WinHelp(DWORD_PTR, UINT) {}

void CWinApp::DoWaitCursor(int nCode) {
    m_nWaitCursorCount += nCode;
    if (m_nWaitCursorCount > 0) {
        const HCURSOR hcurPrevious = ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
        // Only the step from 0 to 1 saves the cursor; a nested wait would otherwise save the wait
        // cursor itself. Codes 1, 1, -1, -1 give counts 1, 2, 1, 0: the first -1 still shows the
        // wait cursor and the second brings the old one back.
        if (nCode > 0 && m_nWaitCursorCount == 1) {
            m_hcurWaitCursorRestore = hcurPrevious;
        }
        return;
    }
    // An End without a Begin leaves nothing to undo below zero.
    m_nWaitCursorCount = 0;
    ::SetCursor(m_hcurWaitCursorRestore);
}
