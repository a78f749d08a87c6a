/*
 * Reads the major and minor version numbers from one registry section, and tells a section that
 * cannot be opened (no record) from an unreadable value (a record with that part empty).
 */
#include "ui/frames/WorkspaceVersionStoredState.h"

#include "ui/foundation/FrameworkNames.h"
#include "ui/foundation/RegistryHolder.h"

namespace {

std::optional<int> ReadPart(CQXVPRegistry& registry, LPCTSTR lpszValueName) {
    int nValue = 0;
    if (!registry.Read(lpszValueName, nValue))
        return std::nullopt;
    return nValue;
}

} // namespace

std::optional<QXVWorkspaceVersionStoredState> ReadWorkspaceVersionStoredState(const CString& strSection) {
    CQXVPRegistryHolder holder;
    CQXVPRegistry& registry = holder.Create(FALSE, TRUE);
    if (!registry.Open(strSection))
        return std::nullopt;
    // A section holding only a major number of 3 gives {3, nullopt}.
    return QXVWorkspaceVersionStoredState{ReadPart(registry, QXVRegVersionMajor),
                                          ReadPart(registry, QXVRegVersionMinor)};
}
