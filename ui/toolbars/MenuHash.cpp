#include "ui/toolbars/MenuHash.h"

#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/kernel/TempFiles.h"
#include "ui/toolbars/ToolBar.h"

namespace {

constexpr UINT kArchiveBuffer = 4096;

} // namespace

class CMenuHash::StoreFile : public CFile {
public:
    // The new file, or null when the temporary folder takes none.
    static std::unique_ptr<StoreFile> Create() {
        WCHAR szTempPath[MAX_PATH + 1] = {};
        const DWORD nLength = GetTempPathW(MAX_PATH, szTempPath);
        if (nLength == 0 || nLength > MAX_PATH)
            return nullptr;
        WCHAR szFileName[MAX_PATH + 1] = {};
        if (GetTempFileNameW(szTempPath, L"QXV", 0, szFileName) == 0)
            return nullptr;
        auto file = std::make_unique<StoreFile>();
        if (!file->Open(szFileName, modeCreate | modeReadWrite | shareExclusive | typeBinary)) {
            DeleteQuietly(szFileName);
            return nullptr;
        }
        return file;
    }

    ~StoreFile() override {
        const CString strPath = GetFilePath();
        Abort();
        DeleteQuietly(strPath);
    }

private:
    static void DeleteQuietly(LPCWSTR lpszPath) {
        try {
            CFile::Remove(lpszPath);
        } catch (const CException&) {
            // Gone already, or the folder refuses: nothing of the menu depends on it.
        }
    }
};

CMenuHash::CMenuHash() = default;

CMenuHash::~CMenuHash() = default;

BOOL CMenuHash::SaveMenuBar(HMENU hMenu, CQXVPToolBar* pBar) {
    if (pBar == nullptr || pBar->GetCount() == 0)
        return FALSE;
    RemoveMenu(hMenu);
    std::unique_ptr<StoreFile> file = StoreFile::Create();
    if (!file)
        return FALSE;
    try {
        CArchive ar(file.get(), CArchive::store, kArchiveBuffer);
        m_bIsActive = TRUE;
        pBar->Serialize(ar);
        ar.Close();
    } catch (const CException&) {
        m_bIsActive = FALSE;
        return FALSE;
    }
    m_bIsActive = FALSE;
    m_StoreMap[hMenu] = std::move(file);
    return TRUE;
}

BOOL CMenuHash::LoadMenuBar(HMENU hMenu, CQXVPToolBar* pBar) const {
    const auto found = m_StoreMap.find(hMenu);
    if (pBar == nullptr || found == m_StoreMap.end())
        return FALSE;
    try {
        found->second->SeekToBegin();
        CArchive ar(found->second.get(), CArchive::load, kArchiveBuffer);
        m_bIsActive = TRUE;
        pBar->Serialize(ar);
        ar.Close();
    } catch (const CException&) {
        m_bIsActive = FALSE;
        return FALSE;
    }
    m_bIsActive = FALSE;
    return TRUE;
}

BOOL CMenuHash::RemoveMenu(HMENU hMenu) {
    return m_StoreMap.erase(hMenu) != 0;
}

void CMenuHash::CleanUp() {
    m_StoreMap.clear();
}

CMenuHash& MenuHashInstance() {
    static CMenuHash store;
    return store;
}
