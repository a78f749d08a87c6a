#pragma once
// CStdioFile: a buffered file for text read and written line by line. Text is UTF-8 on disk (the
// program's ANSI code page); lines end in "\n", and a "\r\n" written elsewhere reads the same.

#include "platform/base/File.h"

#include <cstdio>
#include <memory>

class CStdioFile : public CFile {
    DECLARE_DYNAMIC(CStdioFile)
public:
    CStdioFile() = default;
    // Opens the file or throws CFileException.
    CStdioFile(LPCWSTR lpszFileName, UINT nOpenFlags);
    ~CStdioFile() override;

    BOOL Open(LPCWSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr) override;

    // The next line without its line end; FALSE at the end of the file.
    virtual BOOL ReadString(CString& rString);
    // Writes the text as it is: a line end is written only where the text has one.
    virtual void WriteString(LPCWSTR lpsz);

    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    ULONGLONG GetLength() const override;
    ULONGLONG GetPosition() const override;
    void SetLength(ULONGLONG dwNewLen) override;
    void Flush() override;
    void Close() override;
    void Abort() override;

private:
    struct StreamCloser {
        void operator()(FILE* stream) const { std::fclose(stream); }
    };

    FILE* Stream() const;
    [[noreturn]] void ThrowStreamError() const;

    std::unique_ptr<FILE, StreamCloser> m_stream;
};
