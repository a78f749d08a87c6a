/*
 * Carries the cause of an archive failure with the archive's name, and words the two as a sentence
 * only when MessageText is called. AfxThrowArchiveException throws it by value.
 */
#include "platform/base/ArchiveException.h"

#include "platform/base/TextCodec.h"

IMPLEMENT_DYNAMIC(CArchiveException, CException)

CArchiveException::CArchiveException(int cause, LPCWSTR lpszArchiveName)
    : m_cause(cause), m_strFileName(lpszArchiveName) {}

// The returned pointer belongs to m_message, so it lasts only until the next call or the end of
// this object. Causes without a case, such as genericException, keep the first text.
const wchar_t* CArchiveException::MessageText() const {
    const wchar_t* what = L"An unknown error occurred while accessing %s.";
    switch (m_cause) {
    case none:
        what = L"No error occurred while accessing %s.";
        break;
    case readOnly:
        what = L"Tried to write to %s, which is open for reading.";
        break;
    case endOfFile:
        what = L"Reached the end of %s before the data was complete.";
        break;
    case writeOnly:
        what = L"Tried to read from %s, which is open for writing.";
        break;
    case badIndex:
        what = L"%s refers to an object or class that it does not contain.";
        break;
    case badClass:
        what = L"%s holds an object of an unknown or unexpected class.";
        break;
    case badSchema:
        what = L"%s holds an object in a version this program cannot read.";
        break;
    case bufferFull:
        what = L"The buffer of %s is full.";
        break;
    }
    // A known name is quoted; without one, badIndex reads "An archive refers to...", its first
    // letter raised below.
    const CString name = m_strFileName.IsEmpty() ? CString(L"an archive") : L"'" + m_strFileName + L"'";
    m_message.Format(what, name);
    // The file name may open the sentence.
    if (!m_message.IsEmpty())
        m_message.SetAt(0, platform::text::ToUpper(m_message[0]));
    return m_message.GetString();
}

void AfxThrowArchiveException(int cause, LPCWSTR lpszArchiveName) {
    throw CArchiveException(cause, lpszArchiveName);
}
