/*
 * Remembers which command a double click runs for each registered view, in three maps: name to id,
 * id to command and id to icon. AddView fills the name and icon maps, while SetViewCommand and
 * Serialize change the command map, and lookups answer 0 or -1 for a missing entry. LoadState and
 * SaveState hand the object to a registry value. Commands are stored by view id, not by name, so
 * the ids must stay the same from run to run.
 */
#include "ui/customize/MouseManager.h"

#include "platform/base/Archive.h"
#include "ui/foundation/RegistryHolder.h"
#include "ui/foundation/RegistryPath.h"

IMPLEMENT_DYNAMIC(CQXVPMouseManager, CObject)

CQXVPMouseManager* g_pMouseManager = nullptr;

namespace {

constexpr wchar_t kMouseSection[] = L"QXVMouseManager";
constexpr wchar_t kMouseValue[] = L"Mouse";

} // namespace

CQXVPMouseManager::CQXVPMouseManager() : CQXVPWorkspaceManager(Slot::Mouse) {
    g_pMouseManager = this;
}

CQXVPMouseManager::~CQXVPMouseManager() {
    // A manager created later may have taken the pointer over; clearing it then would cut the
    // program off from the live one.
    if (g_pMouseManager == this)
        g_pMouseManager = nullptr;
}

BOOL CQXVPMouseManager::AddView(int iViewId, LPCTSTR lpszViewName, UINT uiIconId) {
    if (lpszViewName == nullptr || m_ViewsNames.contains(lpszViewName))
        return FALSE;
    // The map is keyed by name, so an id in use is found only by a scan. After "Text" is added as
    // 1, "Text" as 2 fails at the lookup above and "Chart" as 1 fails here.
    for (const auto& [strName, iId] : m_ViewsNames) {
        if (iId == iViewId)
            return FALSE;
    }
    m_ViewsNames[lpszViewName] = iViewId;
    if (uiIconId != 0)
        m_ViewsToIcons[iViewId] = uiIconId;
    return TRUE;
}

UINT CQXVPMouseManager::GetViewCommand(int iViewId) const {
    const auto found = m_ViewsToCommands.find(iViewId);
    return found != m_ViewsToCommands.end() ? found->second : 0;
}

void CQXVPMouseManager::SetViewCommand(int iViewId, UINT uiCmd) {
    if (uiCmd == 0)
        m_ViewsToCommands.erase(iViewId);
    else
        m_ViewsToCommands[iViewId] = uiCmd;
}

UINT CQXVPMouseManager::GetViewIconId(int iViewId) const {
    const auto found = m_ViewsToIcons.find(iViewId);
    return found != m_ViewsToIcons.end() ? found->second : 0;
}

int CQXVPMouseManager::GetViewIdByName(LPCTSTR lpszViewName) const {
    const auto found = lpszViewName != nullptr ? m_ViewsNames.find(lpszViewName) : m_ViewsNames.end();
    return found != m_ViewsNames.end() ? found->second : -1;
}

void CQXVPMouseManager::GetViewNames(CStringList& listOfNames) const {
    listOfNames.RemoveAll();
    for (const auto& [strName, iId] : m_ViewsNames)
        listOfNames.AddTail(strName);
}

void CQXVPMouseManager::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // The count goes first because reading relies on it to know how many pairs follow: two
        // entries take 4 + 2 * 8 = 20 bytes.
        ar << static_cast<DWORD>(m_ViewsToCommands.size());
        for (const auto& [iViewId, uiCmd] : m_ViewsToCommands)
            ar << static_cast<DWORD>(iViewId) << static_cast<DWORD>(uiCmd);
        return;
    }
    // Read whole before anything changes: a short value throws on the way and leaves the map.
    DWORD dwCount = 0;
    ar >> dwCount;
    std::map<int, UINT> commands;
    for (DWORD i = 0; i < dwCount; ++i) {
        DWORD dwViewId = 0, dwCmd = 0;
        ar >> dwViewId >> dwCmd;
        // Skipping command 0 keeps the rule that a view without a command has no entry. If a view
        // id occurs twice, the later command wins.
        if (dwCmd != 0)
            commands[static_cast<int>(dwViewId)] = dwCmd;
    }
    m_ViewsToCommands = std::move(commands);
}

BOOL CQXVPMouseManager::LoadState(LPCTSTR lpszProfileName) {
    CQXVPRegistryHolder holder;
    CQXVPRegistry& registry = holder.Create(FALSE, TRUE);
    return registry.Open(BuildRegistryPath(kMouseSection, lpszProfileName)) &&
           registry.Read(kMouseValue, *this);
}

BOOL CQXVPMouseManager::SaveState(LPCTSTR lpszProfileName) {
    CQXVPRegistryHolder holder;
    CQXVPRegistry& registry = holder.Create(FALSE, FALSE);
    return registry.CreateKey(BuildRegistryPath(kMouseSection, lpszProfileName)) &&
           registry.Write(kMouseValue, *this);
}
