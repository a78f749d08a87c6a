/*
 * Gives a test its own registry store and short wrappers round the registry calls. SetUp names the
 * store's folder in an environment variable and reopens the store, so the calls that follow land
 * there. Open, SetString and SetDword hand the error code back for the test to judge, while
 * Create, QueryDword and the two listing helpers check it themselves and record a failure without
 * stopping the test. Handles from Create and Open belong to the test, which closes them.
 */
#pragma once
// Every registry test runs against a store of its own in a temporary folder, opened afresh, so
// no test sees another's keys and none touches the user's settings.

#include "platform/registry/Registry.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override { UseStoreIn(m_dir.Path()); }
    void TearDown() override { platform::registry::ReopenStore(); }

    // The variable is set before the reopen, because the store finds its folder from it when it
    // next opens. A test may call this again midway to move to another folder.
    static void UseStoreIn(const std::filesystem::path& folder) {
        setenv("ORVANE_REGISTRY_DIR", folder.c_str(), 1);
        platform::registry::ReopenStore();
    }

    static HKEY Create(LPCWSTR path, HKEY parent = HKEY_CURRENT_USER) {
        HKEY key = nullptr;
        EXPECT_EQ(RegCreateKeyExW(parent, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                                  &key, nullptr),
                  ERROR_SUCCESS);
        return key;
    }

    static LONG Open(LPCWSTR path, HKEY& key, REGSAM access = KEY_ALL_ACCESS,
                     HKEY parent = HKEY_CURRENT_USER) {
        return RegOpenKeyExW(parent, path, 0, access, &key);
    }

    // The size is in bytes and counts the terminator: "five!" is stored as 6 * sizeof(wchar_t)
    // bytes.
    static LONG SetString(HKEY key, LPCWSTR name, const std::wstring& text, DWORD type = REG_SZ) {
        return RegSetValueExW(key, name, 0, type, reinterpret_cast<const BYTE*>(text.c_str()),
                              static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    }

    static LONG SetDword(HKEY key, LPCWSTR name, DWORD value) {
        return RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
    }

    // The text of a string value up to its terminator, or "<error N>".
    static std::wstring QueryString(HKEY key, LPCWSTR name) {
        wchar_t buffer[256] = {};
        // One character of the zeroed buffer is held back, so text stored without a terminator
        // still ends.
        DWORD size = sizeof(buffer) - sizeof(wchar_t);
        const LONG result =
            RegQueryValueExW(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size);
        return result == ERROR_SUCCESS ? std::wstring(buffer) : L"<error " + std::to_wstring(result) + L">";
    }

    static DWORD QueryDword(HKEY key, LPCWSTR name) {
        DWORD value = 0;
        DWORD size = sizeof(value);
        EXPECT_EQ(RegQueryValueExW(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size),
                  ERROR_SUCCESS);
        return value;
    }

    static std::vector<std::wstring> SubKeys(HKEY key) {
        std::vector<std::wstring> names;
        for (DWORD i = 0;; ++i) {
            wchar_t name[256];
            // Set afresh on each pass, since the call replaces it with the length of the name it
            // returned; a short name would otherwise leave too little room for a longer one.
            DWORD length = 256;
            const LONG result = RegEnumKeyExW(key, i, name, &length, nullptr, nullptr, nullptr, nullptr);
            if (result != ERROR_SUCCESS) {
                // A listing that ends for another reason, such as a stale handle, fails the test
                // instead of passing for a short or empty list.
                EXPECT_EQ(result, ERROR_NO_MORE_ITEMS);
                return names;
            }
            names.emplace_back(name, length);
        }
    }

    static std::vector<std::wstring> ValueNames(HKEY key) {
        std::vector<std::wstring> names;
        for (DWORD i = 0;; ++i) {
            wchar_t name[256];
            DWORD length = 256;
            const LONG result = RegEnumValueW(key, i, name, &length, nullptr, nullptr, nullptr, nullptr);
            if (result != ERROR_SUCCESS) {
                EXPECT_EQ(result, ERROR_NO_MORE_ITEMS);
                return names;
            }
            names.emplace_back(name, length);
        }
    }

    testsupport::TempDir m_dir;
};
