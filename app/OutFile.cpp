#include "app/OutFile.h"

#include "platform/base/File.h"
#include "platform/base/FileException.h"
#include "platform/base/WinError.h"
#include "platform/controls/MessageBox.h"
#include "platform/kernel/CodePage.h"
#include "platform/kernel/ErrorText.h"

namespace {
constexpr LPCWSTR kProductName = L"Orvane";
} // namespace

COutFile::~COutFile() = default;

BOOL COutFile::Create(const CString& strPath) {
    m_strPath = strPath;
    m_bytes.clear();
    m_bOpen = !strPath.IsEmpty();
    if (!m_bOpen)
        ReportError(ERROR_PATH_NOT_FOUND);
    return m_bOpen ? TRUE : FALSE;
}

BOOL COutFile::Write(const CString& strText) {
    if (!m_bOpen)
        return FALSE;
    if (strText.IsEmpty())
        return TRUE;
    const int length = strText.GetLength();
    const int size =
        ::WideCharToMultiByte(CP_THREAD_ACP, 0, strText.GetString(), length, nullptr, 0, nullptr, nullptr);
    const std::size_t start = m_bytes.size();
    m_bytes.resize(start + static_cast<std::size_t>(size));
    ::WideCharToMultiByte(CP_THREAD_ACP, 0, strText.GetString(), length, m_bytes.data() + start, size,
                          nullptr, nullptr);
    return TRUE;
}

BOOL COutFile::Close() {
    if (!m_bOpen)
        return FALSE;
    m_bOpen = false;
    CFileException error;
    const BOOL written =
        platform::WriteFileAtomically(m_strPath.GetString(), m_bytes.data(), m_bytes.size(), &error);
    m_bytes.clear();
    if (!written)
        ReportError(static_cast<DWORD>(error.m_lOsError));
    return written;
}

void COutFile::ReportError(DWORD dwError) const {
    const auto systemText = platform::kernel::SystemErrorText(dwError);
    CString text = systemText ? CString(*systemText) : CString(L"The file could not be written.");
    text += L"\n";
    text += m_strPath;
    ::MessageBoxW(nullptr, text.GetString(), kProductName, MB_ICONINFORMATION);
}
