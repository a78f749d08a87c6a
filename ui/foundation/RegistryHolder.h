#pragma once
// CQXVPRegistryHolder: the registry object of one caller's scope.

#include "ui/foundation/Registry.h"

#include <memory>

// Holds at most one CQXVPRegistry for the caller's scope and deletes it at the end.
class CQXVPRegistryHolder {
public:
    CQXVPRegistryHolder() = default;
    CQXVPRegistryHolder(const CQXVPRegistryHolder&) = delete;
    CQXVPRegistryHolder& operator=(const CQXVPRegistryHolder&) = delete;
    ~CQXVPRegistryHolder() = default;

    // The held object; the first call makes it, on HKEY_LOCAL_MACHINE when bAdmin is set, else on
    // HKEY_CURRENT_USER. Later calls hand back the same object unchanged.
    CQXVPRegistry& Create(BOOL bAdmin, BOOL bReadOnly);

private:
    std::unique_ptr<CQXVPRegistry> m_pRegistry;
};
