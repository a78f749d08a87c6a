#pragma once
// Registry-layer tests run against a store of their own in a temporary folder, opened afresh.

#include "platform/registry/Registry.h"
#include "tests/support/TempDir.h"
#include "ui/foundation/RegistryHolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

class RegistryLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("ORVANE_REGISTRY_DIR", m_dir.Path().c_str(), 1);
        platform::registry::ReopenStore();
    }
    void TearDown() override { platform::registry::ReopenStore(); }

    // A writable object opened on a fresh key under the current user.
    CQXVPRegistry& Writable(CQXVPRegistryHolder& holder, LPCTSTR path = L"Software\\Test\\") {
        CQXVPRegistry& reg = holder.Create(FALSE, FALSE);
        EXPECT_TRUE(reg.CreateKey(path));
        return reg;
    }

    // The type and exact stored bytes of a value under the path.
    static std::vector<BYTE> Stored(LPCTSTR path, LPCTSTR name, DWORD& type) {
        HKEY key = nullptr;
        std::vector<BYTE> bytes;
        EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &key), ERROR_SUCCESS);
        EXPECT_EQ(platform::registry::StoredValue(key, name, type, bytes), ERROR_SUCCESS);
        RegCloseKey(key);
        return bytes;
    }

    testsupport::TempDir m_dir;
};
