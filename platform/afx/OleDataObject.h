#pragma once
// COleDataObject: the receiving end of a drag, reading what a data source offers. It only uses the
// source it is attached to, which must outlive the attachment. User-interface thread only.

#include "platform/user/Clipboard.h"

class CFile;
class COleDataSource;

class COleDataObject {
public:
    COleDataObject() = default;
    COleDataObject(const COleDataObject&) = delete;
    COleDataObject& operator=(const COleDataObject&) = delete;

    void Attach(COleDataSource* pDataSource);
    void Release();

    BOOL IsDataAvailable(CLIPFORMAT cfFormat) const;
    // A memory file holding a copy of the format's data, positioned at its start, the caller's to
    // delete; null when the data is not offered or cannot be read.
    CFile* GetFileData(CLIPFORMAT cfFormat) const;

private:
    COleDataSource* m_pDataSource = nullptr;
};
