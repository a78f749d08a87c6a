/*
 * Owns the user's tools and ties each to a command id from a fixed range. The list's order is the
 * menu order, and it is what SaveState writes and LoadState restores. Commands reach a tool
 * through FindTool, while edits to the list find it by address through FindOwned. Ids stay unique
 * because CreateNewTool takes only a free one and LoadState drops repeats. Pointers handed out
 * refer to tools the list owns and end with RemoveTool, a reload or the manager itself.
 */
#include "ui/customize/UserToolsManager.h"

#include "platform/base/Archive.h"
#include "platform/base/ArchiveException.h"
#include "platform/base/MemFile.h"
#include "ui/customize/UserTool.h"
#include "ui/docking/CreateOfClass.h"
#include "ui/foundation/RegistryHolder.h"
#include "ui/foundation/RegistryPath.h"
#include "ui/toolbars/ToolBar.h"

#include <algorithm>
#include <new>
#include <set>
#include <vector>

CQXVPUserToolsManager* g_pUserToolsManager = nullptr;

namespace {

constexpr wchar_t kToolsSection[] = L"QXVUserToolsManager";
constexpr wchar_t kToolsValue[] = L"Tools";
constexpr UINT kIdsToolFilter = 16023;

// The set makes an object listed twice get deleted once; a null entry does no harm.
void DeleteAll(const std::vector<CObject*>& objects) {
    for (CObject* pObject : std::set<CObject*>(objects.begin(), objects.end()))
        delete pObject;
}

} // namespace

// A class not derived from CQXVPUserTool is replaced by the plain one. LoadState and CreateNewTool
// rely on this when they treat what they make as user tools.
CQXVPUserToolsManager::CQXVPUserToolsManager(UINT uiCmdToolsDummy, UINT uiCmdFirst, UINT uiCmdLast,
                                             CRuntimeClass* pToolRTC, UINT uArgMenuID, UINT uInitDirMenuID)
    : CQXVPWorkspaceManager(Slot::UserTools), m_uiCmdToolsDummy(uiCmdToolsDummy), m_uiCmdFirst(uiCmdFirst),
      m_uiCmdLast(uiCmdLast),
      m_pToolRTC(pToolRTC != nullptr && pToolRTC->IsDerivedFrom(RUNTIME_CLASS(CQXVPUserTool))
                     ? pToolRTC
                     : RUNTIME_CLASS(CQXVPUserTool)),
      m_uiArgumentsMenuID(uArgMenuID), m_uiInitialDirMenuID(uInitDirMenuID) {
    m_strFilter.LoadString(kIdsToolFilter);
    g_pUserToolsManager = this;
}

void CQXVPUserToolsManager::SetFilter(LPCTSTR lpszFilter, LPCTSTR lpszDefExt) {
    m_strFilter = lpszFilter != nullptr ? lpszFilter : L"";
    m_strDefExt = lpszDefExt != nullptr ? lpszDefExt : L"";
}

CQXVPUserToolsManager::~CQXVPUserToolsManager() {
    RemoveAllTools();
    // Cleared only if it still points here, so a manager made later stays reachable when this one
    // goes.
    if (g_pUserToolsManager == this)
        g_pUserToolsManager = nullptr;
}

void CQXVPUserToolsManager::RemoveAllTools() {
    m_lstUserTools.clear();
}

// Appends to the list given without emptying it first. The entries are not owned and must not be
// used after their tools are deleted.
void CQXVPUserToolsManager::ListTools(CObList& lstTools) const {
    for (CQXVPUserTool* pTool : GetUserTools())
        lstTools.AddTail(pTool);
}

// The present tools are deleted before anything is read, so a missing key, an empty value or a
// failed read leaves the list empty and returns FALSE.
BOOL CQXVPUserToolsManager::LoadState(LPCTSTR lpszProfileName) {
    RemoveAllTools();
    CQXVPRegistryHolder holder;
    CQXVPRegistry& registry = holder.Create(FALSE, TRUE);
    if (!registry.Open(BuildRegistryPath(kToolsSection, lpszProfileName)))
        return FALSE;
    std::optional<std::vector<BYTE>> bytes = registry.Read(kToolsValue);
    if (!bytes || bytes->empty())
        return FALSE;
    // Only user tools are made from the value, each checked before the list takes any.
    std::vector<CObject*> loaded;
    CMemFile file(bytes->data(), static_cast<UINT>(bytes->size()));
    CArchive ar(&file, CArchive::load);
    try {
        const DWORD_PTR nCount = ar.ReadCount();
        ar.EnsureAvailable(nCount, 1);
        for (DWORD_PTR i = 0; i < nCount; ++i)
            loaded.push_back(ar.ReadObject(m_pToolRTC));
    } catch (const CException&) {
        // An object may stand both among the unfinished ones and in the loaded list; DeleteAll
        // copes with the overlap.
        std::vector<CObject*> unheld = ar.GetUnfinishedObjects();
        unheld.insert(unheld.end(), loaded.begin(), loaded.end());
        DeleteAll(unheld);
        return FALSE;
    } catch (const std::bad_alloc&) {
        DeleteAll(loaded);
        return FALSE;
    }
    // An object the value names twice is one tool; ids outside the range or taken already are dropped.
    std::set<CObject*> seen;
    std::set<UINT> idsTaken;
    for (CObject* pObject : loaded) {
        // This test must come before the unique_ptr below: a second owner for the same object
        // would delete it twice.
        if (pObject == nullptr || !seen.insert(pObject).second)
            continue;
        std::unique_ptr<CQXVPUserTool> pTool(static_cast<CQXVPUserTool*>(pObject));
        // The range is tested first, so an id outside it is never marked as taken. With a range of
        // 100 to 109, stored ids 100, 100 and 250 leave only the first tool. A tool that is
        // refused is deleted as pTool goes out of scope.
        if (IsUserToolCmd(pTool->m_uiCmdId) && idsTaken.insert(pTool->m_uiCmdId).second)
            m_lstUserTools.push_back(std::move(pTool));
    }
    return TRUE;
}

BOOL CQXVPUserToolsManager::SaveState(LPCTSTR lpszProfileName) {
    CQXVPRegistryHolder holder;
    CQXVPRegistry& registry = holder.Create(FALSE, FALSE);
    CObList lstTools;
    ListTools(lstTools);
    // The value is written only once the key exists; either failure gives FALSE.
    return registry.CreateKey(BuildRegistryPath(kToolsSection, lpszProfileName)) &&
           registry.Write(kToolsValue, lstTools);
}

CQXVPUserTool* CQXVPUserToolsManager::CreateNewTool() {
    // With fewer tools than ids, all of them distinct and in the range, at least one id is free,
    // so the search below ends inside the range.
    if (static_cast<int>(m_lstUserTools.size()) >= GetMaxTools())
        return nullptr;
    UINT uiCmdId = m_uiCmdFirst;
    // With 100, 101 and 103 in use, the search stops at 102, so the id of a removed tool is given
    // out again.
    while (FindTool(uiCmdId) != nullptr)
        ++uiCmdId;
    std::unique_ptr<CQXVPUserTool> pTool = CreateOfClass<CQXVPUserTool>(m_pToolRTC);
    if (pTool == nullptr)
        return nullptr;
    pTool->m_uiCmdId = uiCmdId;
    m_lstUserTools.push_back(std::move(pTool));
    return m_lstUserTools.back().get();
}

// The pointer is only compared until it is found in the list, so null or a tool of another list
// gives FALSE without being read.
BOOL CQXVPUserToolsManager::RemoveTool(CQXVPUserTool* pTool) {
    const auto it = FindOwned(pTool);
    if (it == m_lstUserTools.end())
        return FALSE;
    // The id is copied first because erase deletes the tool, and the toolbars are searched by it
    // afterwards.
    const UINT uiCmdId = pTool->m_uiCmdId;
    m_lstUserTools.erase(it);
    const CObList& toolbars = CQXVPToolBar::GetAllToolbars();
    for (POSITION posBar = toolbars.GetHeadPosition(); posBar != nullptr;) {
        auto* pToolBar = static_cast<CQXVPToolBar*>(toolbars.GetNext(posBar));
        BOOL bRemoved = FALSE;
        // A bar can hold several buttons for the command, and a removal shifts the indexes, so
        // each round searches afresh. RemoveButton stands before the "or" so that it runs even
        // once bRemoved is set.
        for (int i = pToolBar->CommandToIndex(uiCmdId); i >= 0; i = pToolBar->CommandToIndex(uiCmdId))
            bRemoved = pToolBar->RemoveButton(i) || bRemoved;
        // The layout is done once per bar, after its last removal, and only for a bar that has a
        // window.
        if (bRemoved && pToolBar->GetSafeHwnd() != nullptr)
            pToolBar->AdjustLayout();
    }
    return TRUE;
}

BOOL CQXVPUserToolsManager::MoveToolUp(CQXVPUserTool* pTool) {
    const auto it = FindOwned(pTool);
    if (it == m_lstUserTools.end() || it == m_lstUserTools.begin())
        return FALSE;
    // Only the owning pointers change places. The tools stay at their addresses and keep their
    // ids, so pointers and toolbar buttons still match.
    std::iter_swap(it, it - 1);
    return TRUE;
}

BOOL CQXVPUserToolsManager::MoveToolDown(CQXVPUserTool* pTool) {
    const auto it = FindOwned(pTool);
    // The test for a missing tool comes first, since stepping past the end iterator is not
    // allowed.
    if (it == m_lstUserTools.end() || it + 1 == m_lstUserTools.end())
        return FALSE;
    std::iter_swap(it, it + 1);
    return TRUE;
}

CQXVPUserTool* CQXVPUserToolsManager::FindTool(UINT uiCmdId) const {
    if (!IsUserToolCmd(uiCmdId))
        return nullptr;
    for (CQXVPUserTool* pTool : GetUserTools()) {
        if (pTool->m_uiCmdId == uiCmdId)
            return pTool;
    }
    return nullptr;
}

std::vector<std::unique_ptr<CQXVPUserTool>>::iterator
CQXVPUserToolsManager::FindOwned(const CQXVPUserTool* pTool) {
    return std::find_if(m_lstUserTools.begin(), m_lstUserTools.end(),
                        [pTool](const auto& pOwned) { return pOwned.get() == pTool; });
}

BOOL CQXVPUserToolsManager::InvokeTool(UINT uiCmdId) {
    CQXVPUserTool* pTool = FindTool(uiCmdId);
    return pTool != nullptr && pTool->Invoke();
}

// TRUE means that the command belongs to a tool, even if the program failed to start; InvokeTool
// is the one that reports the start.
BOOL CQXVPUserToolsManager::RunUserTool(UINT uiCmdId) {
    CQXVPUserTool* pTool = FindTool(uiCmdId);
    if (pTool == nullptr)
        return FALSE;
    pTool->Invoke();
    return TRUE;
}
