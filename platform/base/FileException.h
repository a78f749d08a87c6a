#pragma once
// CFileException: what CFile and its kin throw, or fill in for Open, when a file operation fails.
// m_lOsError holds the error code the programming interface would report (ERROR_...).

#include "platform/base/Exception.h"
#include "platform/base/String.h"

class CFileException : public CException {
    DECLARE_DYNAMIC(CFileException)
public:
    // The framework's cause numbers; callers compare m_cause against them.
    enum {
        none,
        genericException,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile,
    };

    explicit CFileException(int cause = none, LONG lOsError = -1, LPCWSTR lpszFileName = nullptr);
    CFileException(const CFileException& other) = default;

    static int OsErrorToException(LONG lOsError);
    static int ErrnoToException(int nErrno);
    [[noreturn]] static void ThrowOsError(LONG lOsError, LPCWSTR lpszFileName = nullptr);
    [[noreturn]] static void ThrowErrno(int nErrno, LPCWSTR lpszFileName = nullptr);

    int m_cause;
    LONG m_lOsError;
    CString m_strFileName;

protected:
    const wchar_t* MessageText() const override;

private:
    mutable CString m_message;
};

[[noreturn]] void AfxThrowFileException(int cause, LONG lOsError = -1, LPCWSTR lpszFileName = nullptr);
