#pragma once
// COutFile: writes the result list to a file, in the format its extension names: "txt" a
// tab-separated table, "html" or "htm" a web page, "xml" the document that the loader reads back,
// anything else a play list of full paths. Texts are converted to the thread's ANSI code page.
//
// What is written is kept until Close, which puts it in a temporary file in the target's folder and
// renames that over the target: a failure anywhere leaves the old file as it was, never half of a
// new one. User-interface thread, or the thread that ends a search once its workers are gone.

#include "platform/base/String.h"

#include <string>

class CMyQXVPListCtrl;

class COutFile {
public:
    COutFile() = default;
    // Drops what was written without Close: the target stays as it was.
    virtual ~COutFile();
    COutFile(const COutFile&) = delete;
    COutFile& operator=(const COutFile&) = delete;

    // Starts the file for the path; FALSE for an empty path.
    BOOL Create(const CString& strPath);
    BOOL Write(const CString& strText);
    // Replaces the target with what was written; FALSE, after telling the user why, when it cannot.
    BOOL Close();

    static BOOL WriteXml(CMyQXVPListCtrl& list, COutFile& file);
    // The whole list in its display order; FALSE when the file could not be written.
    static BOOL Export(CMyQXVPListCtrl& list, const CString& strPath);

private:
    void ReportError(DWORD dwError) const;

    CString m_strPath;
    std::string m_bytes;
    bool m_bOpen = false;
};
