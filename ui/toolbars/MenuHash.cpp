#include "ui/toolbars/MenuHash.h"

#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/base/MemFile.h"
#include "platform/kernel/TempFiles.h"
#include "ui/toolbars/ToolBar.h"

namespace {

constexpr UINT kArchiveBuffer = 4096;
constexpr LPCWSTR kPrefix = L"QXV";

// The user's temporary folder; false when it cannot be told.
bool TempFolder(WCHAR (&szTempPath)[MAX_PATH + 1]) {
    const DWORD nLength = GetTempPathW(MAX_PATH, szTempPath);
    return nLength != 0 && nLength <= MAX_PATH;
}

// Marks the store active for the life of a scope, however the scope ends.
class MenuHashActiveScope {
public:
    explicit MenuHashActiveScope(BOOL& bIsActive) : m_bIsActive(bIsActive) { m_bIsActive = TRUE; }
    MenuHashActiveScope(const MenuHashActiveScope&) = delete;
    MenuHashActiveScope& operator=(const MenuHashActiveScope&) = delete;
    ~MenuHashActiveScope() { m_bIsActive = FALSE; }

private:
    BOOL& m_bIsActive;
};

} // namespace

class CMenuHash::StoreFile : public CFile {
public:
    // The new file, or null when the temporary folder takes none. It has no name, so nothing of it
    // stays once the store closes it or the program ends, even by being killed.
    static std::unique_ptr<StoreFile> Create() {
        WCHAR szTempPath[MAX_PATH + 1] = {};
        if (!TempFolder(szTempPath))
            return nullptr;
        const int fd = platform::kernel::CreateUnnamedTempFile(szTempPath, kPrefix);
        if (fd < 0)
            return nullptr;
        auto file = std::make_unique<StoreFile>();
        file->m_fd = fd;
        return file;
    }
};

CMenuHash::CMenuHash() {
    // A program killed while it made a file may have left it under a name; such leftovers go here.
    WCHAR szTempPath[MAX_PATH + 1] = {};
    if (TempFolder(szTempPath))
        platform::kernel::DeleteTempFilesOfEndedProcesses(szTempPath, kPrefix);
}

CMenuHash::~CMenuHash() = default;

BOOL CMenuHash::SaveMenuBar(HMENU hMenu, CQXVPToolBar* pBar) {
    if (pBar == nullptr || pBar->GetCount() == 0)
        return FALSE;
    // The new layout is written whole before it takes the place of the earlier one, so a failure
    // leaves the earlier layout kept.
    std::unique_ptr<StoreFile> file = StoreFile::Create();
    if (!file || !SerializeBar(*file, CArchive::store, *pBar))
        return FALSE;
    m_StoreMap[hMenu] = std::move(file);
    return TRUE;
}

BOOL CMenuHash::LoadMenuBar(HMENU hMenu, CQXVPToolBar* pBar) const {
    const auto found = m_StoreMap.find(hMenu);
    if (pBar == nullptr || found == m_StoreMap.end())
        return FALSE;
    // What the bar holds now is kept aside, to be put back when the kept layout does not read.
    CMemFile fileBefore;
    if (!SerializeBar(fileBefore, CArchive::store, *pBar))
        return FALSE;
    if (SerializeBar(*found->second, CArchive::load, *pBar))
        return TRUE;
    SerializeBar(fileBefore, CArchive::load, *pBar);
    return FALSE;
}

BOOL CMenuHash::SerializeBar(CFile& file, UINT nMode, CQXVPToolBar& bar) const {
    try {
        // A kept file is read from its start; a new one is empty, so this changes nothing for it.
        file.SeekToBegin();
        CArchive ar(&file, nMode, kArchiveBuffer);
        const MenuHashActiveScope active(m_bIsActive);
        bar.Serialize(ar);
        ar.Close();
    } catch (const CException&) {
        return FALSE;
    }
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
