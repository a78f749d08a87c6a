#pragma once
// The archived state of a bar or a manager: one binary value in a registry section, read back through
// the owner's own load. User-interface thread only.

#include "platform/base/Archive.h"
#include "ui/foundation/Registry.h"

#include <functional>

// What became of a load: the section or the value could not be read (the load did not run); the
// value was empty or its load threw; the load went through.
enum class QXVArchivedState { Missing, Damaged, Loaded };

// Opens the section in the registry object (which stays open there for the caller's further reads)
// and runs `load` on an archive over the value's bytes. A load that throws is told as Damaged and
// must leave its owner as it was.
QXVArchivedState LoadArchivedState(CQXVPRegistry& reg, LPCTSTR lpszSection, LPCTSTR lpszValueName,
                                   const std::function<void(CArchive&)>& load);
