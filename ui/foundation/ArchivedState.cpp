/*
 * Opens the section, reads the value and runs the load in turn, stopping at the first step that
 * fails, so the result tells how far it got.
 */
#include "ui/foundation/ArchivedState.h"

#include "ui/foundation/RegistryForm.h"

QXVArchivedState LoadArchivedState(CQXVPRegistry& reg, LPCTSTR lpszSection, LPCTSTR lpszValueName,
                                   const std::function<void(CArchive&)>& load) {
    if (!reg.Open(lpszSection))
        return QXVArchivedState::Missing;
    const std::optional<std::vector<BYTE>> bytes = reg.Read(lpszValueName);
    if (!bytes)
        return QXVArchivedState::Missing;
    return registryform::Load(*bytes, load) ? QXVArchivedState::Loaded : QXVArchivedState::Damaged;
}
