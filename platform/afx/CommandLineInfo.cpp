/*
 * Turns command-line arguments, given one at a time and in order, into a shell command, a few
 * flags and up to four names. ParseParam sends each argument to the switch handler or the
 * plain-text handler, and ParseLast settles the result on the final one. Order matters, because a
 * plain argument is placed according to the command set so far.
 */
#include "platform/afx/CommandLineInfo.h"

#include "platform/base/TextCodec.h"

#include <cwchar>

void CCommandLineInfo::ParseParam(const TCHAR* pszParam, BOOL bFlag, BOOL bLast) {
    if (bFlag) {
        ParseParamFlag(pszParam);
    } else {
        ParseParamNotFlag(pszParam);
    }
    ParseLast(bLast);
}

void CCommandLineInfo::ParseParamFlag(const TCHAR* pszParam) {
    // The printing and DDE switches keep their case; the registration and automation ones do not.
    auto is = [pszParam](LPCWSTR name) { return platform::text::CompareNoCase(pszParam, name) == 0; };
    // A switch that matches no branch changes nothing and is not reported.
    if (std::wcscmp(pszParam, L"pt") == 0) {
        m_nShellCommand = FilePrintTo;
    } else if (std::wcscmp(pszParam, L"p") == 0) {
        m_nShellCommand = FilePrint;
    } else if (std::wcscmp(pszParam, L"dde") == 0) {
        m_nShellCommand = FileDDE;
    } else if (is(L"Register") || is(L"Regserver")) {
        m_nShellCommand = AppRegister;
    } else if (is(L"RegisterPerUser") || is(L"RegserverPerUser")) {
        m_nShellCommand = AppRegister;
        m_bRegisterPerUser = TRUE;
    } else if (is(L"Unregister") || is(L"Unregserver")) {
        m_nShellCommand = AppUnregister;
    } else if (is(L"UnregisterPerUser") || is(L"UnregserverPerUser")) {
        m_nShellCommand = AppUnregister;
        m_bRegisterPerUser = TRUE;
    } else if (is(L"Embedding")) {
        m_bRunEmbedded = TRUE;
        m_bShowSplash = FALSE;
    } else if (is(L"Automation")) {
        m_bRunAutomated = TRUE;
        m_bShowSplash = FALSE;
    }
}

void CCommandLineInfo::ParseParamNotFlag(const TCHAR* pszParam) {
    // After pt, the arguments "a.txt P D L" fill file, printer, driver and port in turn; without
    // it, the second is dropped.
    if (m_strFileName.IsEmpty()) {
        m_strFileName = pszParam;
    } else if (m_nShellCommand == FilePrintTo && m_strPrinterName.IsEmpty()) {
        m_strPrinterName = pszParam;
    } else if (m_nShellCommand == FilePrintTo && m_strDriverName.IsEmpty()) {
        m_strDriverName = pszParam;
    } else if (m_nShellCommand == FilePrintTo && m_strPortName.IsEmpty()) {
        m_strPortName = pszParam;
    }
}

void CCommandLineInfo::ParseLast(BOOL bLast) {
    if (!bLast) {
        return;
    }
    // A lone file name turns the default command into an open, while "p a.txt" stays a print.
    if (m_nShellCommand == FileNew && !m_strFileName.IsEmpty()) {
        m_nShellCommand = FileOpen;
    }
    m_bShowSplash = !m_bRunEmbedded && !m_bRunAutomated;
}
