#pragma once
// CWinApp: the program's one application object, its command line and its profile in the
// registry.

#include "platform/afx/CommandLineInfo.h"
#include "platform/afx/DocTemplate.h"
#include "platform/afx/RecentFileList.h"
#include "platform/afx/WinThread.h"
#include "platform/registry/Profile.h"
#include "platform/user/WinUser.h"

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
    // Waits begun and not yet ended, and the cursor the first of them replaced.
    int m_nWaitCursorCount = 0;
    HCURSOR m_hcurWaitCursorRestore = nullptr;

    virtual BOOL InitApplication();
    BOOL InitInstance() override;
    // An application without a main window has nothing to run: the loop ends at once.
    int Run() override;
    int ExitInstance() override;
    BOOL OnIdle(LONG lCount) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // nCode 1 begins a wait, -1 ends one, 0 shows the wait cursor again while one lasts.
    virtual void DoWaitCursor(int nCode);
    // Shows the application's help for the data (a help id, or a table of control and help ids)
    // as the HELP_ command asks. The platform has no help viewer and no help files: a program with
    // help of its own shows it here; the base shows nothing.
    virtual void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT);

    // The arguments after the program's name; RunApplication sets them from main's.
    void SetArguments(std::vector<CString> arguments);
    void ParseCommandLine(CCommandLineInfo& rCmdInfo);
    // FALSE when the program should end instead of running its message loop.
    BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);
    // The application owns its templates from here on; the first one makes new documents.
    void AddDocTemplate(CDocTemplate* pTemplate);
    POSITION GetFirstDocTemplatePosition() const;
    CDocTemplate* GetNextDocTemplate(POSITION& rPosition) const;
    // ID_APP_EXIT: the main window is asked to close, which ends the program when it goes.
    void OnAppExit();
    virtual void OnFileNew();
    // The document of the first template, opened from the file; nullptr when that fails.
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszFileName);
    virtual BOOL SaveAllModified();
    void CloseAllDocuments(BOOL bEndSession);

    // Reads the recent-file list of nMaxMRU files (none for 0) from the profile; ExitInstance
    // writes it back.
    void LoadStdProfileSettings(UINT nMaxMRU = 4);
    void SaveStdProfileSettings();
    virtual void AddToRecentFileList(LPCTSTR lpszPathName);
    // ID_FILE_MRU_FILE1 and the fifteen after it open that entry of the list; an entry that no
    // longer opens leaves the list.
    BOOL OnOpenRecentFile(UINT nID);
    CRecentFileList* GetRecentFileList() const { return m_pRecentFileList.get(); }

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

    DECLARE_MESSAGE_MAP()

private:
    platform::registry::Profile& Profile();

    CString m_appName;
    CString m_exeName;
    CString m_profileName;
    CString m_registryKey;
    CString m_cmdLine;
    std::vector<CString> m_arguments;
    std::unique_ptr<platform::registry::Profile> m_profile;
    std::vector<std::unique_ptr<CDocTemplate>> m_templates;
    std::unique_ptr<CRecentFileList> m_pRecentFileList;
};
