/*
 * Looks up handlers in message maps, walking from the most derived class's map to its bases; the
 * first match wins, so a derived entry hides a base one. FindMessageEntry returns the entry to its
 * caller, while OnCmdMsg also calls the handler unless it is only asked who would handle it. Wait
 * cursor calls pass 1, -1 or 0 to the application object.
 */
#include "platform/afx/CmdTarget.h"

#include "platform/afx/AfxWin.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

namespace {
// The entry with a null handler ends a map; FindEntry has no other bound, so every table needs
// one.
const AFX_MSGMAP_ENTRY kNoEntries[] = {{0, 0, 0, 0, nullptr, nullptr}};
const AFX_MSGMAP kCmdTargetMap = {nullptr, &kNoEntries[0]};
} // namespace

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
    return &kCmdTargetMap;
}
const AFX_MSGMAP* CCmdTarget::GetMessageMap() const {
    return GetThisMessageMap();
}

namespace {
void DoWaitCursor(int nCode) {
    // Without an application object the call does nothing.
    if (CWinApp* pApp = AfxGetApp(); pApp != nullptr) {
        pApp->DoWaitCursor(nCode);
    }
}
} // namespace

void CCmdTarget::BeginWaitCursor() {
    DoWaitCursor(1);
}
void CCmdTarget::EndWaitCursor() {
    DoWaitCursor(-1);
}
void CCmdTarget::RestoreWaitCursor() {
    DoWaitCursor(0);
}

namespace platform::afx {

const AFX_MSGMAP_ENTRY* FindEntry(const AFX_MSGMAP_ENTRY* lpEntry, UINT nMsg, UINT nCode, UINT nID) {
    for (; lpEntry->pfn != nullptr; ++lpEntry) {
        // Registered messages have numbers known only at run time, so the entry points to the
        // variable holding the number.
        const bool messageMatches = lpEntry->pnRegistered != nullptr
                                        ? nMsg >= kRegisteredMessage && *lpEntry->pnRegistered == nMsg
                                        : lpEntry->nMessage == nMsg;
        if (messageMatches && lpEntry->nCode == nCode && nID >= lpEntry->nID && nID <= lpEntry->nLastID) {
            return lpEntry;
        }
    }
    return nullptr;
}

} // namespace platform::afx

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT message) const {
    for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap != nullptr;
         pMap = pMap->pfnGetBaseMap != nullptr ? pMap->pfnGetBaseMap() : nullptr) {
        if (const AFX_MSGMAP_ENTRY* pEntry = platform::afx::FindEntry(pMap->lpEntries, message, 0, 0)) {
            return pEntry;
        }
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    // The message travels in the high word of nCode; zero there means WM_COMMAND. Update requests
    // keep their all-ones code whole.
    UINT nMsg = 0;
    UINT code = static_cast<UINT>(nCode);
    if (code != CN_UPDATE_COMMAND_UI) {
        // With nCode 0x004E0005, nMsg becomes 0x004E (WM_NOTIFY) and code 5; a plain 0 ends as
        // WM_COMMAND with code 0.
        nMsg = HIWORD(code);
        code = LOWORD(code);
    }
    if (nMsg == 0) {
        nMsg = WM_COMMAND;
    }
    for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap != nullptr;
         pMap = pMap->pfnGetBaseMap != nullptr ? pMap->pfnGetBaseMap() : nullptr) {
        const AFX_MSGMAP_ENTRY* pEntry = platform::afx::FindEntry(pMap->lpEntries, nMsg, code, nID);
        if (pEntry == nullptr) {
            continue;
        }
        // A query fills in the target and entry and stops before the handler runs.
        if (pHandlerInfo != nullptr) {
            pHandlerInfo->pTarget = this;
            pHandlerInfo->pEntry = pEntry;
            return TRUE;
        }
        platform::afx::MsgCall call{nID, 0, 0, pExtra, 0};
        return pEntry->pfn(this, call);
    }
    return FALSE;
}
