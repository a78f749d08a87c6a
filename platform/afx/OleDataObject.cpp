/*
 * Reads blocks from an attached data source without owning either. Before Attach and after Release
 * every query answers as if nothing were offered.
 */
#include "platform/afx/OleDataObject.h"

#include "platform/afx/OleDataSource.h"
#include "platform/base/MemFile.h"
#include "platform/kernel/GlobalMemory.h"

#include <memory>

void COleDataObject::Attach(COleDataSource* pDataSource) {
    m_pDataSource = pDataSource;
}

void COleDataObject::Release() {
    m_pDataSource = nullptr;
}

BOOL COleDataObject::IsDataAvailable(CLIPFORMAT cfFormat) const {
    return m_pDataSource != nullptr && m_pDataSource->GetGlobalData(cfFormat) != nullptr;
}

CFile* COleDataObject::GetFileData(CLIPFORMAT cfFormat) const {
    if (m_pDataSource == nullptr)
        return nullptr;
    HGLOBAL hGlobal = m_pDataSource->GetGlobalData(cfFormat);
    // A missing block and an empty one both end as null data, so the lock is taken only when there
    // are bytes to copy.
    const SIZE_T nSize = hGlobal != nullptr ? GlobalSize(hGlobal) : 0;
    const void* pData = nSize != 0 ? GlobalLock(hGlobal) : nullptr;
    if (pData == nullptr)
        return nullptr;
    // A copy, so that the reader holds nothing of the source's once it has the file.
    auto pFile = std::make_unique<CMemFile>();
    pFile->Write(pData, static_cast<UINT>(nSize));
    GlobalUnlock(hGlobal);
    // Writing leaves the position at the end; a reader would otherwise find nothing.
    pFile->SeekToBegin();
    return pFile.release();
}
