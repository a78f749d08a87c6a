#pragma once
// A registry of its own, in a temporary folder, for one test.

#include "platform/registry/Registry.h"
#include "tests/support/TempDir.h"

#include <cstdlib>

namespace toolbarstest {

class RegistryScope {
public:
    RegistryScope() {
        setenv("ORVANE_REGISTRY_DIR", m_dir.Path().c_str(), 1);
        platform::registry::ReopenStore();
    }
    ~RegistryScope() { platform::registry::ReopenStore(); }
    RegistryScope(const RegistryScope&) = delete;
    RegistryScope& operator=(const RegistryScope&) = delete;

private:
    testsupport::TempDir m_dir;
};

} // namespace toolbarstest
