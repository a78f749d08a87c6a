/*
 * Reads and writes application settings as registry values, one key per section below the
 * application's key. Typed getters go through ReadValue, which opens the section without creating
 * it, and fall back to a default or FALSE. Typed setters go through WriteValue, which creates the
 * section when needed. Each call builds the path afresh and closes the keys it opened for itself,
 * so no handle is held between calls.
 */
#include "platform/registry/Profile.h"

#include "platform/registry/Registry.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace platform::registry {

namespace {

struct KeyCloser {
    void operator()(HKEY key) const { RegCloseKey(key); }
};
using KeyHolder = std::unique_ptr<HKEY__, KeyCloser>;

// One handle must serve queries, value changes and, on the application's key, the removal of a
// section, which needs the right to create subkeys that KEY_WRITE includes.
constexpr REGSAM kProfileAccess = KEY_READ | KEY_WRITE;

HKEY CreateKey(HKEY parent, LPCWSTR path) {
    HKEY key = nullptr;
    DWORD disposition = 0;
    if (RegCreateKeyExW(parent, path, 0, nullptr, REG_OPTION_NON_VOLATILE, kProfileAccess, nullptr, &key,
                        &disposition) != ERROR_SUCCESS)
        return nullptr;
    return key;
}

} // namespace

Profile::Profile(LPCWSTR profileName) : m_profileName(profileName) {}

// Later calls use the new path; settings stored under the former one are not moved.
void Profile::SetRegistryKey(LPCWSTR company) {
    m_registryKey = company;
}

CString Profile::AppKeyPath() const {
    CString path(L"Software\\");
    if (!m_registryKey.IsEmpty()) {
        path += m_registryKey;
        path += L'\\';
    }
    path += m_profileName;
    return path;
}

HKEY Profile::GetAppRegistryKey() const {
    return CreateKey(HKEY_CURRENT_USER, AppKeyPath());
}

HKEY Profile::GetSectionKey(LPCWSTR section) const {
    return OpenSection(section, true);
}

HKEY Profile::OpenSection(LPCWSTR section, bool create) const {
    CString path = AppKeyPath();
    path += L'\\';
    path += section;
    if (create)
        return CreateKey(HKEY_CURRENT_USER, path);
    // Reading a setting should not leave empty sections behind.
    HKEY key = nullptr;
    return RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, kProfileAccess, &key) == ERROR_SUCCESS ? key : nullptr;
}

// Queries twice: first without a buffer for type and size, so a value of another type is turned
// down before its data is fetched, then for the bytes.
bool Profile::ReadValue(LPCWSTR section, LPCWSTR entry, std::initializer_list<DWORD> types,
                        std::vector<BYTE>& data) const {
    const KeyHolder key(OpenSection(section, false));
    if (!key)
        return false;
    DWORD type = REG_NONE;
    DWORD size = 0;
    if (RegQueryValueExW(key.get(), entry, nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
        return false;
    if (std::find(types.begin(), types.end(), type) == types.end())
        return false;
    data.resize(size);
    if (RegQueryValueExW(key.get(), entry, nullptr, &type, data.data(), &size) != ERROR_SUCCESS)
        return false;
    // The value may have become shorter between the two queries, so the size from the second one
    // counts.
    data.resize(size);
    return true;
}

BOOL Profile::WriteValue(LPCWSTR section, LPCWSTR entry, DWORD type, const BYTE* data, DWORD bytes) const {
    const KeyHolder key(GetSectionKey(section));
    return key && RegSetValueExW(key.get(), entry, 0, type, data, bytes) == ERROR_SUCCESS;
}

UINT Profile::GetProfileInt(LPCWSTR section, LPCWSTR entry, int defaultValue) const {
    std::vector<BYTE> data;
    if (!ReadValue(section, entry, {REG_DWORD}, data) || data.size() != sizeof(DWORD))
        return static_cast<UINT>(defaultValue);
    // Lowest byte first: 2C 01 00 00 gives 44 + 256 = 300. The top byte is widened to UINT before
    // the shift, because 0x80 or more shifted by 24 does not fit an int.
    return static_cast<UINT>(data[0] | (data[1] << 8) | (data[2] << 16) | (static_cast<UINT>(data[3]) << 24));
}

BOOL Profile::WriteProfileInt(LPCWSTR section, LPCWSTR entry, int value) const {
    const auto bits = static_cast<DWORD>(value);
    const BYTE data[] = {static_cast<BYTE>(bits), static_cast<BYTE>(bits >> 8), static_cast<BYTE>(bits >> 16),
                         static_cast<BYTE>(bits >> 24)};
    return WriteValue(section, entry, REG_DWORD, data, sizeof(data));
}

CString Profile::GetProfileString(LPCWSTR section, LPCWSTR entry, LPCWSTR defaultValue) const {
    std::vector<BYTE> data;
    if (!ReadValue(section, entry, {REG_SZ, REG_EXPAND_SZ}, data))
        return CString(defaultValue);
    // Bytes that do not fill a whole character are dropped: with a 4-byte wchar_t, 10 bytes make 2
    // characters.
    std::wstring text(data.size() / sizeof(wchar_t), L'\0');
    if (!text.empty())
        std::memcpy(text.data(), data.data(), text.size() * sizeof(wchar_t));
    // The text ends at its first terminator, whatever the stored size says.
    text.resize(std::wcslen(text.c_str()));
    return CString(std::move(text));
}

BOOL Profile::WriteProfileString(LPCWSTR section, LPCWSTR entry, LPCWSTR value) const {
    if (!entry) {
        const KeyHolder appKey(GetAppRegistryKey());
        return appKey && RegDeleteKeyW(appKey.get(), section) == ERROR_SUCCESS;
    }
    if (!value) {
        // Opened without creating, so removing an entry from a missing section returns FALSE and
        // leaves no empty section.
        const KeyHolder key(OpenSection(section, false));
        return key && RegDeleteValueW(key.get(), entry) == ERROR_SUCCESS;
    }
    // The size is in bytes and includes the terminator: "abc" takes 16 with a 4-byte wchar_t.
    const auto bytes = static_cast<DWORD>((std::wcslen(value) + 1) * sizeof(wchar_t));
    return WriteValue(section, entry, REG_SZ, reinterpret_cast<const BYTE*>(value), bytes);
}

// The outputs are cleared first, so a failed read leaves null and 0. An empty value succeeds with
// 0 bytes and a non-null array that the caller still has to free.
BOOL Profile::GetProfileBinary(LPCWSTR section, LPCWSTR entry, BYTE** data, UINT* bytes) const {
    *data = nullptr;
    *bytes = 0;
    std::vector<BYTE> value;
    if (!ReadValue(section, entry, {REG_BINARY}, value))
        return FALSE;
    *data = new BYTE[value.size()];
    if (!value.empty())
        std::memcpy(*data, value.data(), value.size());
    *bytes = static_cast<UINT>(value.size());
    return TRUE;
}

BOOL Profile::WriteProfileBinary(LPCWSTR section, LPCWSTR entry, const BYTE* data, UINT bytes) const {
    return WriteValue(section, entry, REG_BINARY, data, bytes);
}

} // namespace platform::registry
