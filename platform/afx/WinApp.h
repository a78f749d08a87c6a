#pragma once
// CWinApp: the program's one application object, its command line and its profile in the
// registry.

#include "platform/afx/CommandLineInfo.h"
#include "platform/afx/WinThread.h"
#include "platform/registry/Profile.h"

#include <memory>
#include <vector>

class CWinApp : public CWinThread {
    DECLARE_DYNAMIC(CWinApp)
public:
    // The one object, made before the program's main runs; lpszAppName null means the program's
    // file name.
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    ~CWinApp() override;

    LPCTSTR m_pszAppName = nullptr;
    LPCTSTR m_pszExeName = nullptr;
    LPCTSTR m_pszProfileName = nullptr;
    LPCTSTR m_pszRegistryKey = nullptr;
    LPCTSTR m_lpCmdLine = nullptr;
    HINSTANCE m_hInstance = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;

    virtual BOOL InitApplication();
    BOOL InitInstance() override;
    // An application without a main window has nothing to run: the loop ends at once.
    int Run() override;
    int ExitInstance() override;
    BOOL OnIdle(LONG lCount) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The arguments after the program's name; RunApplication sets them from main's.
    void SetArguments(std::vector<CString> arguments);
    void ParseCommandLine(CCommandLineInfo& rCmdInfo);
    // FALSE when the program should end instead of running its message loop.
    BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);
    // The document side arrives with the document templates; until then a new document and an
    // opened file are whatever a derived application makes of them.
    virtual void OnFileNew();
    virtual CObject* OpenDocumentFile(LPCTSTR lpszFileName);

    // Profile values live under HKCU\Software\<lpszRegistryKey>\<application name>.
    void SetRegistryKey(LPCTSTR lpszRegistryKey);
    void SetRegistryKey(UINT nIDRegistryKey);
    HKEY GetAppRegistryKey();
    HKEY GetSectionKey(LPCTSTR lpszSection);
    UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
    BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);
    CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = nullptr);
    BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);
    BOOL GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE* ppData, UINT* pBytes);
    BOOL WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes);

private:
    platform::registry::Profile& Profile();

    CString m_appName;
    CString m_exeName;
    CString m_profileName;
    CString m_registryKey;
    CString m_cmdLine;
    std::vector<CString> m_arguments;
    std::unique_ptr<platform::registry::Profile> m_profile;
};
