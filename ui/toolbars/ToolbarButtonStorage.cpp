// The button's stored form, and how it travels in a data object under the clipboard format.

#include "platform/afx/AfxWin.h"
#include "platform/afx/OleDataObject.h"
#include "platform/afx/OleDataSource.h"
#include "platform/base/ArchiveException.h"
#include "platform/base/Exception.h"
#include "platform/base/MemFile.h"
#include "platform/kernel/GlobalMemory.h"
#include "platform/user/Clipboard.h"
#include "ui/toolbars/DataVersion.h"
#include "ui/toolbars/ToolBar.h"
#include "ui/toolbars/ToolbarButton.h"

#include <cstring>
#include <memory>

namespace {

// The visible flag joined the stored form in version 1.41.
constexpr int kVisibleFlagVersion = QXVDataVersionOf(1, 41);

// One name per program instance, so that buttons dragged between two running programs do not mix.
CLIPFORMAT RegisterButtonFormat() {
    CString strName;
    strName.Format(L"QXVToolbarButton%lx", reinterpret_cast<ULONG_PTR>(AfxGetInstanceHandle()));
    return static_cast<CLIPFORMAT>(RegisterClipboardFormatW(strName));
}

} // namespace

CLIPFORMAT CQXVPToolbarButton::GetClipboardFormat() {
    static const CLIPFORMAT cfButton = RegisterButtonFormat();
    return cfButton;
}

void CQXVPToolbarButton::Serialize(CArchive& ar) {
    CObject::Serialize(ar);
    const BOOL bVisibleFlag = QXVGetDataVersion() >= kVisibleFlagVersion;
    if (ar.IsStoring()) {
        ar << static_cast<int>(m_nID) << static_cast<int>(m_nStyle) << GetImage() << m_strText
           << m_bUserButton << m_bDragFromCollection << m_bText << m_bImage;
        if (bVisibleFlag)
            ar << m_bVisible;
        return;
    }
    int iImage = -1;
    ar >> m_nID >> m_nStyle >> iImage >> m_strText >> m_bUserButton >> m_bDragFromCollection >> m_bText >>
        m_bImage;
    if (bVisibleFlag)
        ar >> m_bVisible;
    // Last, so that the image goes where the user-button flag says.
    SetImage(iImage);
}

BOOL CQXVPToolbarButton::PrepareDrag(COleDataSource& srcItem) {
    if (!IsEditable())
        return TRUE;
    try {
        CMemFile file(4096);
        {
            CArchive ar(&file, CArchive::store, 4096);
            ar << static_cast<const CObject*>(this);
            ar.Close();
        }
        const UINT nLength = static_cast<UINT>(file.GetLength());
        HGLOBAL hGlobal = GlobalAlloc(GMEM_MOVEABLE, nLength);
        if (hGlobal == nullptr)
            return TRUE;
        file.SeekToBegin();
        void* pData = GlobalLock(hGlobal);
        file.Read(pData, nLength);
        GlobalUnlock(hGlobal);
        srcItem.CacheGlobalData(GetClipboardFormat(), hGlobal);
    } catch (const CException&) {
        // Nothing is offered; the drag goes on without the button's data.
    }
    return TRUE;
}

CQXVPToolbarButton* CQXVPToolbarButton::CreateFromOleData(COleDataObject* pDataObject) {
    if (pDataObject == nullptr)
        return nullptr;
    const std::unique_ptr<CFile> pFile(pDataObject->GetFileData(GetClipboardFormat()));
    if (pFile == nullptr)
        return nullptr;
    CArchive ar(pFile.get(), CArchive::load, 4096);
    try {
        return static_cast<CQXVPToolbarButton*>(ar.ReadObject(RUNTIME_CLASS(CQXVPToolbarButton)));
    } catch (const CException&) {
        // A button whose load failed is held by no one.
        for (CObject* pObject : ar.GetUnfinishedObjects())
            delete pObject;
    }
    return nullptr;
}
