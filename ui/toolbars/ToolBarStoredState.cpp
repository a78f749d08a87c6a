#include "ui/toolbars/ToolBarStoredState.h"

#include "platform/base/ArchiveException.h"
#include "platform/base/Exception.h"

#include <algorithm>

namespace {

// An object record takes at least its tag word.
constexpr ULONGLONG kMinObjectSize = 2;

// The buttons of the list, read until one cannot be made. Each button read is held by the caller's
// list until the whole form has been read, so that a throw deletes it.
void ReadButtons(CArchive& ar, QXVToolBarStoredState& state, std::vector<CObject*>& loaded) {
    const DWORD_PTR nCount = ar.ReadCount();
    ar.EnsureAvailable(nCount, kMinObjectSize);
    for (DWORD_PTR i = 0; i < nCount; ++i) {
        CObject* pObject = ReadNewStoredObject(ar, RUNTIME_CLASS(CQXVPToolbarButton));
        if (pObject == nullptr) {
            state.bMissingButton = TRUE;
            return;
        }
        loaded.push_back(pObject);
    }
}

} // namespace

QXVToolBarStoredState ReadToolBarStoredState(CArchive& ar, BOOL bLocked) {
    QXVToolBarStoredState state;
    state.bLocked = bLocked;
    std::vector<CObject*> loaded;
    // The loads this one runs within, the bar's own when the archive made the bar: they are their
    // callers' to undo, so a failure here deletes only the buttons begun after them.
    const std::vector<CObject*> enclosing = ar.GetUnfinishedObjects();
    try {
        ar >> state.dwAlignment >> state.bVisible;
        if (bLocked)
            return state;
        ReadButtons(ar, state, loaded);
        if (!state.bMissingButton) {
            ar >> state.bTextLabels >> state.strName;
            if (QXVGetDataVersion() >= kQXVToolBarMRUWidthVersion) {
                int nMRUWidth = 0;
                ar >> nMRUWidth;
                state.nMRUWidth = nMRUWidth;
            }
        }
    } catch (const CException&) {
        std::vector<CObject*> unheld = loaded;
        for (CObject* pUnfinished : ar.GetUnfinishedObjects())
            if (std::find(enclosing.begin(), enclosing.end(), pUnfinished) == enclosing.end())
                unheld.push_back(pUnfinished);
        for (CObject* pObject : unheld)
            delete pObject;
        throw;
    }
    for (CObject* pObject : loaded)
        state.buttons.emplace_back(static_cast<CQXVPToolbarButton*>(pObject));
    // A list with a hole cannot stand for the bar.
    if (state.bMissingButton)
        state.buttons.clear();
    return state;
}

CObject* ReadNewStoredObject(CArchive& ar, const CRuntimeClass* pRequestedClass) {
    const size_t nCreated = ar.GetCreatedObjects().size();
    CObject* pObject = ar.ReadObject(pRequestedClass);
    if (pObject == nullptr)
        return nullptr;
    const std::vector<CObject*> created = ar.GetCreatedObjects();
    if (created.size() <= nCreated || created[nCreated] != pObject)
        throw CArchiveException(CArchiveException::badClass);
    return pObject;
}
