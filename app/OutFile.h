#pragma once
// COutFile: writes the result list to a file, in the format its extension names: "txt" a
// tab-separated table, "html" or "htm" a web page, "xml" the document that the loader reads back,
// anything else a play list of full paths. Texts are converted to the thread's ANSI code page.
//
// What is written goes, through a buffer, to a temporary file in the target's folder, which Close
// renames over the target: a failure anywhere leaves the old file as it was, never half of a new
// one. User-interface thread, or the thread that ends a search once its workers are gone.

#include "platform/base/File.h"
#include "platform/base/String.h"

#include <string>
#include <string_view>

class CMyQXVPListCtrl;

class COutFile {
public:
    COutFile() = default;
    // Drops what was written without Close: the target stays as it was.
    virtual ~COutFile();
    COutFile(const COutFile&) = delete;
    COutFile& operator=(const COutFile&) = delete;

    // Starts the file for the path; FALSE, after telling the user why, when it cannot.
    BOOL Create(const CString& strPath);
    BOOL Write(std::wstring_view text);
    // Replaces the target with what was written; FALSE, after telling the user why, when it cannot.
    BOOL Close();

    static BOOL WriteXml(CMyQXVPListCtrl& list, COutFile& file);
    // The whole list in its display order; FALSE when the file could not be written.
    static BOOL Export(CMyQXVPListCtrl& list, const CString& strPath);

private:
    // Hands the buffer to the file once it holds this much, and at Close.
    static constexpr std::size_t kBufferSize = 64 * 1024;

    BOOL Flush();
    void ReportError(DWORD dwError) const;

    CString m_strPath;
    platform::AtomicFile m_file;
    std::string m_buffer;
    bool m_bOpen = false;
    // The first failure, told at Close: a file that failed writes nothing more.
    CFileException m_error;
    bool m_bFailed = false;
};
