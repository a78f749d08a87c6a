#pragma once
// The registry store's fuzzing entry: arbitrary bytes as the store's file (registry.db), opened and
// read through the registry functions the way the program reads its settings.
//
// Each input starts in an empty folder of its own. The whole tree is walked within a budget; the
// store then keeps a new setting and reads it back, unless it could not be opened at all (a damaged
// file is moved aside and a fresh store made, so that is rare). A violation aborts, which the fuzzer
// reports as a crash.

#include "platform/registry/Registry.h"
#include "tests/fuzz/FuzzScratchFolder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace storefuzz {

inline void Require(bool bHeld) {
    if (!bHeld)
        std::abort();
}

inline const std::filesystem::path& StoreFolder() {
    static const std::filesystem::path folder = [] {
        std::filesystem::path made = fuzzscratch::MakeScratchFolder("orvane-store-fuzz");
        setenv("ORVANE_REGISTRY_DIR", made.c_str(), 1);
        return made;
    }();
    return folder;
}

// Every value and subkey below the key, as far as the budget of keys reaches.
inline void Walk(HKEY key, int depth, int& budget) {
    if (depth > 32 || --budget < 0)
        return;
    DWORD subKeys = 0;
    DWORD values = 0;
    RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, &values, nullptr, nullptr,
                     nullptr, nullptr);
    for (DWORD i = 0; i < 64; ++i) {
        wchar_t name[256];
        DWORD length = 256;
        DWORD type = 0;
        DWORD bytes = 0;
        if (RegEnumValueW(key, i, name, &length, nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS)
            break;
        std::vector<BYTE> data(std::min<DWORD>(bytes, 1 << 20));
        DWORD size = static_cast<DWORD>(data.size());
        RegQueryValueExW(key, name, nullptr, &type, data.data(), &size);
    }
    for (DWORD i = 0; i < 64; ++i) {
        wchar_t name[256];
        DWORD length = 256;
        if (RegEnumKeyExW(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        HKEY sub = nullptr;
        if (RegOpenKeyExW(key, name, 0, KEY_READ, &sub) == ERROR_SUCCESS) {
            Walk(sub, depth + 1, budget);
            RegCloseKey(sub);
        }
    }
}

inline void OpenStore(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path& folder = StoreFolder();
    platform::registry::ReopenStore();
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        std::filesystem::remove_all(entry.path());
    std::ofstream(folder / "registry.db", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    int budget = 2000;
    Walk(HKEY_CURRENT_USER, 0, budget);
    Walk(HKEY_LOCAL_MACHINE, 0, budget);
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Fuzz", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                        nullptr) == ERROR_SUCCESS) {
        const DWORD kept = 0x5EED;
        if (RegSetValueExW(key, L"Kept", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&kept), sizeof(kept)) ==
            ERROR_SUCCESS) {
            DWORD read = 0;
            DWORD bytes = sizeof(read);
            Require(RegQueryValueExW(key, L"Kept", nullptr, nullptr, reinterpret_cast<BYTE*>(&read),
                                     &bytes) == ERROR_SUCCESS &&
                    read == kept);
        }
        RegCloseKey(key);
    }
    platform::registry::TakeMovedAsideStore();
}

} // namespace storefuzz
