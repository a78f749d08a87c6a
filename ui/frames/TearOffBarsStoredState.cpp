#include "ui/frames/TearOffBarsStoredState.h"

#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/base/MemFile.h"
#include "ui/foundation/RegistryHolder.h"

#include <optional>

namespace {

// The toolbar stored with its class in the value; null when the value is missing or damaged, or
// names a class that is no toolbar.
std::unique_ptr<CQXVPToolBar> ReadToolBar(CQXVPRegistry& reg, LPCTSTR lpszValueName) {
    std::optional<std::vector<BYTE>> bytes = reg.Read(lpszValueName);
    if (!bytes)
        return nullptr;
    CMemFile file(bytes->data(), static_cast<UINT>(bytes->size()));
    CArchive ar(&file, CArchive::load);
    try {
        return std::unique_ptr<CQXVPToolBar>(
            static_cast<CQXVPToolBar*>(ar.ReadObject(RUNTIME_CLASS(CQXVPToolBar))));
    } catch (const CException&) {
        // A bar's load deletes the buttons it began itself; only the bar the archive made is left here.
        const std::vector<CObject*> unfinished = ar.GetUnfinishedObjects();
        if (!unfinished.empty())
            delete unfinished.front();
        return nullptr;
    }
}

} // namespace

CString TearOffBarKey(const CString& strBase, int i) {
    CString strKey;
    strKey.Format(L"%s-%d", static_cast<LPCTSTR>(strBase), i);
    return strKey;
}

std::vector<QXVTearOffBarStoredState> ReadTearOffBarsStoredState(const CString& strBase) {
    std::vector<QXVTearOffBarStoredState> bars;
    for (int i = 0;; ++i) {
        CQXVPRegistryHolder holder;
        CQXVPRegistry& reg = holder.Create(FALSE, TRUE);
        QXVTearOffBarStoredState bar;
        if (!reg.Open(TearOffBarKey(strBase, i)) || !reg.Read(L"ID", bar.dwID) ||
            !reg.Read(L"Name", bar.strName))
            break;
        bar.pBar = ReadToolBar(reg, L"State");
        if (bar.pBar == nullptr)
            break;
        bars.push_back(std::move(bar));
    }
    return bars;
}
