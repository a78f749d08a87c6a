/*
 * Maps command ids to image indexes, with separate maps for default and user images, and lists the
 * commands whose menu items go without one. A single process-wide object stands behind
 * GetCommandManager and GetCommandImage. LoadState and SaveState handle only the no-image list;
 * the two maps are not part of the stored state.
 */
#include "ui/toolbars/CommandManager.h"

#include "ui/foundation/FrameworkNames.h"
#include "ui/foundation/RegistryHolder.h"
#include "ui/foundation/RegistryPath.h"

namespace {

CQXVPCommandManager theCommandManager;

constexpr wchar_t kSectionFormat[] = L"%sQXVCommandManager";
constexpr wchar_t kCommandsWithoutImages[] = L"CommandsWithoutImages";

// Both 0 and -1, which is 0xFFFFFFFF as a UINT, count as no command, and SetCmdImage ignores them.
constexpr BOOL NamesCommand(UINT uiCmd) {
    return uiCmd != 0 && uiCmd != static_cast<UINT>(-1);
}

CString SectionOf(LPCTSTR lpszProfileName) {
    CString strSection;
    strSection.Format(kSectionFormat,
                      static_cast<LPCTSTR>(BuildRegistryPath(QXVRegToolBars, lpszProfileName)));
    return strSection;
}

} // namespace

CQXVPCommandManager* GetCommandManager() {
    return &theCommandManager;
}

int GetCommandImage(UINT uiCmd, BOOL bUserImage) {
    return GetCommandManager()->GetCmdImage(uiCmd, bUserImage);
}

CQXVPCommandManager::CQXVPCommandManager() {
    m_DefaultImages.InitHashTable(10);
    m_UserImages.InitHashTable(10);
}

CQXVPCommandManager::~CQXVPCommandManager() = default;

void CQXVPCommandManager::SetCmdImage(UINT uiCmd, int iImage, BOOL bUserImage) {
    if (!NamesCommand(uiCmd))
        return;
    // A command shows one picture everywhere: the kind it was first given wins.
    if (bUserImage) {
        // If a command has default image 5, setting user image 3 does nothing. Within the same
        // kind, a later index replaces the earlier one.
        if (GetCmdImage(uiCmd, FALSE) == -1)
            m_UserImages.SetAt(uiCmd, iImage);
    } else if (GetCmdImage(uiCmd, TRUE) == -1) {
        m_DefaultImages.SetAt(uiCmd, iImage);
    }
}

int CQXVPCommandManager::GetCmdImage(UINT uiCmd, BOOL bUserImage) const {
    int iImage = -1;
    return (bUserImage ? m_UserImages : m_DefaultImages).Lookup(uiCmd, iImage) ? iImage : -1;
}

void CQXVPCommandManager::ClearCmdImage(UINT uiCmd) {
    // Only the user image goes; after that SetCmdImage can give the command a default one.
    m_UserImages.RemoveKey(uiCmd);
}

void CQXVPCommandManager::ClearAllCmdImages() {
    m_DefaultImages.RemoveAll();
    m_UserImages.RemoveAll();
    m_NoImageCommands.RemoveAll();
}

void CQXVPCommandManager::EnableMenuItemImage(UINT uiCmd, BOOL bEnable) {
    // Looked up first, so that disabling a command twice still leaves one entry and enabling an
    // unlisted one changes nothing.
    POSITION pos = m_NoImageCommands.Find(uiCmd);
    if (bEnable) {
        if (pos != nullptr)
            m_NoImageCommands.RemoveAt(pos);
    } else if (pos == nullptr) {
        m_NoImageCommands.AddTail(uiCmd);
    }
}

BOOL CQXVPCommandManager::IsMenuItemWithoutImage(UINT uiCmd) const {
    return m_NoImageCommands.Find(uiCmd) != nullptr;
}

BOOL CQXVPCommandManager::LoadState(LPCTSTR lpszProfileName) {
    CQXVPRegistryHolder holder;
    CQXVPRegistry& reg = holder.Create(FALSE, TRUE);
    if (!reg.Open(SectionOf(lpszProfileName)))
        return FALSE;
    // Read into a list of our own, so that a damaged value leaves the commands as they were.
    CList<UINT, UINT> loaded;
    if (!reg.Read(kCommandsWithoutImages, loaded))
        return FALSE;
    // AddTail appends the loaded elements, so without clearing first the old entries would remain
    // beside them.
    m_NoImageCommands.RemoveAll();
    m_NoImageCommands.AddTail(&loaded);
    return TRUE;
}

BOOL CQXVPCommandManager::SaveState(LPCTSTR lpszProfileName) {
    CQXVPRegistryHolder holder;
    CQXVPRegistry& reg = holder.Create(FALSE, FALSE);
    if (!reg.CreateKey(SectionOf(lpszProfileName)))
        return FALSE;
    return reg.Write(kCommandsWithoutImages, m_NoImageCommands);
}
