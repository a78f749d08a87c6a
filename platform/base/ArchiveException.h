#pragma once
// CArchiveException: what CArchive throws when a stored form cannot be read or written.

#include "platform/base/Exception.h"
#include "platform/base/String.h"

class CArchiveException : public CException {
    DECLARE_DYNAMIC(CArchiveException)
public:
    // The framework's cause numbers; callers compare m_cause against them.
    enum {
        none,
        genericException,
        readOnly,
        endOfFile,
        writeOnly,
        badIndex,
        badClass,
        badSchema,
        bufferFull,
    };

    explicit CArchiveException(int cause = none, LPCWSTR lpszArchiveName = nullptr);
    CArchiveException(const CArchiveException& other) = default;

    int m_cause;
    CString m_strFileName;

protected:
    const wchar_t* MessageText() const override;

private:
    mutable CString m_message;
};

[[noreturn]] void AfxThrowArchiveException(int cause, LPCWSTR lpszArchiveName = nullptr);
