/*
 * Builds a caller's registry object lazily and configures it only once.
 */
#include "ui/foundation/RegistryHolder.h"

CQXVPRegistry& CQXVPRegistryHolder::Create(BOOL bAdmin, BOOL bReadOnly) {
    if (!m_pRegistry) {
        m_pRegistry = std::make_unique<CQXVPRegistry>();
        m_pRegistry->m_bReadOnly = bReadOnly;
        m_pRegistry->m_bAdmin = bAdmin;
        // Must agree with m_bAdmin, from which Root() picks the hive.
        m_pRegistry->m_hKey = bAdmin ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
    }
    return *m_pRegistry;
}
