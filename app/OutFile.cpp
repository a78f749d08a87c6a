/*
 * Converts text to the thread's ANSI code page and gathers it in a buffer that reaches the file in
 * large pieces. Write does nothing until Create has succeeded, and Close flushes the rest and
 * commits. A failed write sets a flag that turns later writes away and is reported at Close, while
 * a failed Create is reported at once.
 */
#include "app/OutFile.h"

#include "platform/base/FileException.h"
#include "platform/base/WinError.h"
#include "platform/controls/MessageBox.h"
#include "platform/kernel/CodePage.h"
#include "platform/kernel/ErrorText.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace {
constexpr LPCWSTR kProductName = L"Orvane";
} // namespace

COutFile::~COutFile() = default;

BOOL COutFile::Create(const CString& strPath) {
    m_strPath = strPath;
    m_buffer.clear();
    // Write appends its whole text before checking the size, so the buffer can pass 65,536 bytes;
    // the extra 16,384 leave room for that.
    m_buffer.reserve(kBufferSize + kBufferSize / 4);
    m_bFailed = false;
    m_bOpen = m_file.Open(strPath.GetString(), &m_error) != FALSE;
    if (!m_bOpen)
        ReportError(static_cast<DWORD>(m_error.m_lOsError));
    return m_bOpen ? TRUE : FALSE;
}

BOOL COutFile::Write(std::wstring_view text) {
    if (!m_bOpen || m_bFailed)
        return FALSE;
    const auto isAscii = [](wchar_t ch) { return static_cast<std::uint32_t>(ch) < 0x80; };
    // Each pass takes an ASCII run, then a non-ASCII one: "aéb" needs two, "a" with "é", then "b"
    // alone.
    while (!text.empty()) {
        // ASCII is the same in every ANSI code page: it goes across as it is, and only the rest
        // through the conversion, which costs a string of its own each time.
        const auto ascii = std::find_if_not(text.begin(), text.end(), isAscii);
        std::transform(text.begin(), ascii, std::back_inserter(m_buffer),
                       [](wchar_t ch) { return static_cast<char>(ch); });
        const auto other = std::find_if(ascii, text.end(), isAscii);
        const auto length = static_cast<int>(other - ascii);
        if (length > 0) {
            // The first call only measures, since the byte count depends on the code page.
            const int size =
                ::WideCharToMultiByte(CP_THREAD_ACP, 0, &*ascii, length, nullptr, 0, nullptr, nullptr);
            const std::size_t start = m_buffer.size();
            m_buffer.resize(start + static_cast<std::size_t>(size));
            ::WideCharToMultiByte(CP_THREAD_ACP, 0, &*ascii, length, m_buffer.data() + start, size, nullptr,
                                  nullptr);
        }
        text.remove_prefix(static_cast<std::size_t>(other - text.begin()));
    }
    return m_buffer.size() < kBufferSize ? TRUE : Flush();
}

BOOL COutFile::Flush() {
    if (!m_bFailed && !m_file.Write(m_buffer.data(), m_buffer.size(), &m_error))
        m_bFailed = true;
    m_buffer.clear();
    return m_bFailed ? FALSE : TRUE;
}

BOOL COutFile::Close() {
    if (!m_bOpen)
        return FALSE;
    // Cleared first, so a second Close returns FALSE without repeating the message.
    m_bOpen = false;
    // Commit runs only if every write succeeded; otherwise the target is not replaced.
    if (Flush() && !m_file.Commit(&m_error))
        m_bFailed = true;
    if (m_bFailed)
        ReportError(static_cast<DWORD>(m_error.m_lOsError));
    return m_bFailed ? FALSE : TRUE;
}

void COutFile::ReportError(DWORD dwError) const {
    const auto systemText = platform::kernel::SystemErrorText(dwError);
    CString text = systemText ? CString(*systemText) : CString(L"The file could not be written.");
    text += L"\n";
    text += m_strPath;
    ::MessageBoxW(nullptr, text.GetString(), kProductName, MB_ICONINFORMATION);
}
