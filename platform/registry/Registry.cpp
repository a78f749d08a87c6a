#include "platform/registry/Registry.h"

#include "platform/base/FileTime.h"
#include "platform/base/TextCodec.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/Thread.h"
#include "platform/registry/HandleTable.h"
#include "platform/registry/Store.h"
#include "platform/registry/ValueData.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <new>
#include <string>
#include <string_view>

using platform::registry::HandleTable;
using platform::registry::KeyId;
using platform::registry::KeyInfo;
using platform::registry::KeyPath;
using platform::registry::OpenKey;
using platform::registry::Store;
using platform::registry::StoreError;

namespace {

// How long a call waits for another running instance to finish its write before it fails.
constexpr auto kLockWait = std::chrono::milliseconds(platform::registry::kLockWaitMs);

// One connection for the whole process: the UI thread writes while an engine thread reads.
struct RegistryState {
    std::mutex mutex;
    std::unique_ptr<Store> store;
    std::filesystem::path file;
    HandleTable handles;
};

RegistryState& State() {
    static RegistryState state;
    return state;
}

thread_local std::string t_failure;

// A failure of the store itself: the caller gets the code, the thread's last error says it too,
// and the text says what failed and in which file.
LONG Fail(LONG code, std::string text) {
    t_failure = std::move(text);
    SetLastError(static_cast<DWORD>(code));
    return code;
}

std::filesystem::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    passwd entry{};
    passwd* found = nullptr;
    char buffer[4096];
    if (getpwuid_r(getuid(), &entry, buffer, sizeof(buffer), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return {};
}

std::filesystem::path StoreFolder() {
    if (const char* dir = std::getenv("ORVANE_REGISTRY_DIR"); dir && *dir)
        return dir;
    // A relative XDG_CONFIG_HOME is invalid and must be ignored.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config == '/')
        return std::filesystem::path(config) / "orvane";
    const std::filesystem::path home = HomeFolder();
    return home.empty() ? home : home / ".config" / "orvane";
}

// A store that is locked while it opens throws on, so the caller waits for it like for any lock.
LONG EnsureOpen(RegistryState& state) {
    if (state.store)
        return ERROR_SUCCESS;
    const std::filesystem::path folder = StoreFolder();
    if (folder.empty())
        return Fail(ERROR_CANTOPEN,
                    "no folder for the registry store: neither ORVANE_REGISTRY_DIR nor a home "
                    "folder is known");
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        return Fail(ERROR_CANTOPEN,
                    "cannot create the registry folder " + folder.string() + ": " + error.message());
    state.file = folder / "registry.db";
    try {
        state.store = std::make_unique<Store>(state.file);
    } catch (const StoreError& failure) {
        if (failure.Locked())
            throw;
        return Fail(ERROR_CANTOPEN, failure.what());
    }
    return ERROR_SUCCESS;
}

LONG StoreFailed(const RegistryState& state, const StoreError& failure) {
    if (failure.Locked())
        return Fail(ERROR_LOCK_VIOLATION,
                    "the registry store " + state.file.string() +
                        " stayed locked by another running instance of the program for " +
                        std::to_string(platform::registry::kLockWaitMs) + " ms; the call changed nothing");
    return Fail(ERROR_REGISTRY_IO_FAILED,
                "the registry store " + state.file.string() + ": " + failure.what());
}

// Runs an operation under the registry's lock. One that meets another instance's lock is tried
// again until kLockWait has passed, with the registry's lock let go in between, so this
// process's other threads go on reading meanwhile.
template <typename Operation> LONG Locked(Operation&& operation) {
    RegistryState& state = State();
    const auto deadline = std::chrono::steady_clock::now() + kLockWait;
    for (DWORD pause = 1;; pause = std::min<DWORD>(pause * 2, 20)) {
        {
            std::lock_guard lock(state.mutex);
            try {
                return operation(state);
            } catch (const StoreError& failure) {
                if (!failure.Locked() || std::chrono::steady_clock::now() >= deadline)
                    return StoreFailed(state, failure);
            } catch (const std::bad_alloc&) {
                return ERROR_OUTOFMEMORY;
            }
        }
        Sleep(pause);
    }
}

template <typename Operation> LONG WithStore(Operation&& operation) {
    return Locked([&](RegistryState& state) {
        if (const LONG opened = EnsureOpen(state); opened != ERROR_SUCCESS)
            return opened;
        return operation(*state.store, state.handles);
    });
}

LONG Resolve(const Store& store, const HandleTable& handles, HKEY hKey, REGSAM needed, KeyId& key) {
    OpenKey open;
    if (hKey == HKEY_CURRENT_USER) {
        open = {store.CurrentUserRoot(), KEY_ALL_ACCESS};
    } else if (hKey == HKEY_LOCAL_MACHINE) {
        open = {store.LocalMachineRoot(), KEY_ALL_ACCESS};
    } else if (const auto found = handles.Find(hKey)) {
        open = *found;
    } else {
        return ERROR_INVALID_HANDLE;
    }
    if ((open.access & needed) != needed)
        return ERROR_ACCESS_DENIED;
    key = open.key;
    return ERROR_SUCCESS;
}

// Runs an operation on the key a handle names, once the handle is known to allow it.
template <typename Operation> LONG WithKey(HKEY hKey, REGSAM needed, Operation&& operation) {
    return WithStore([&](Store& store, HandleTable& handles) {
        KeyId key = 0;
        if (const LONG resolved = Resolve(store, handles, hKey, needed, key); resolved != ERROR_SUCCESS)
            return resolved;
        return operation(store, key);
    });
}

// A single trailing backslash is accepted the way the interface accepts it; a leading one or an
// empty segment inside the path is not a key name.
LONG ParsePath(LPCWSTR subKey, KeyPath& path) {
    path.clear();
    std::wstring_view rest = subKey ? subKey : L"";
    if (rest.empty())
        return ERROR_SUCCESS;
    if (rest.front() == L'\\')
        return ERROR_BAD_PATHNAME;
    if (rest.back() == L'\\')
        rest.remove_suffix(1);
    while (true) {
        const size_t end = rest.find(L'\\');
        const std::wstring_view segment = rest.substr(0, end);
        if (segment.empty())
            return ERROR_BAD_PATHNAME;
        path.emplace_back(segment);
        if (end == std::wstring_view::npos)
            return ERROR_SUCCESS;
        rest.remove_prefix(end + 1);
    }
}

std::wstring_view ValueName(LPCWSTR name) {
    return name ? name : L"";
}

// Copies a name with its terminator when the buffer (counted in characters) has room for both.
LONG CopyName(const std::wstring& name, LPWSTR buffer, LPDWORD cchBuffer) {
    if (name.size() + 1 > *cchBuffer)
        return ERROR_MORE_DATA;
    std::memcpy(buffer, name.c_str(), (name.size() + 1) * sizeof(wchar_t));
    *cchBuffer = static_cast<DWORD>(name.size());
    return ERROR_SUCCESS;
}

// Keys here have no class; callers asking for one get an empty string.
void ClearClass(LPWSTR lpClass, LPDWORD lpcchClass) {
    if (lpClass && lpcchClass && *lpcchClass > 0)
        lpClass[0] = L'\0';
    if (lpcchClass)
        *lpcchClass = 0;
}

template <typename T> void SetIf(T* out, T value) {
    if (out)
        *out = value;
}

} // namespace

LONG RegOpenKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD /*ulOptions*/, REGSAM samDesired, PHKEY phkResult) {
    if (!phkResult)
        return ERROR_INVALID_PARAMETER;
    *phkResult = nullptr;
    KeyPath path;
    if (const LONG parsed = ParsePath(lpSubKey, path); parsed != ERROR_SUCCESS)
        return parsed;
    return WithStore([&](Store& store, HandleTable& handles) {
        KeyId from = 0;
        KeyId key = 0;
        LONG result = Resolve(store, handles, hKey, 0, from);
        if (result == ERROR_SUCCESS)
            result = store.OpenPath(from, path, key);
        if (result == ERROR_SUCCESS)
            *phkResult = handles.Add({key, samDesired});
        return result;
    });
}

LONG RegCreateKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD Reserved, LPWSTR /*lpClass*/, DWORD /*dwOptions*/,
                     REGSAM samDesired, LPVOID /*lpSecurityAttributes*/, PHKEY phkResult,
                     LPDWORD lpdwDisposition) {
    if (!phkResult || Reserved != 0)
        return ERROR_INVALID_PARAMETER;
    *phkResult = nullptr;
    KeyPath path;
    if (const LONG parsed = ParsePath(lpSubKey, path); parsed != ERROR_SUCCESS)
        return parsed;
    return WithStore([&](Store& store, HandleTable& handles) {
        KeyId from = 0;
        KeyId key = 0;
        bool created = false;
        LONG result = Resolve(store, handles, hKey, KEY_CREATE_SUB_KEY, from);
        if (result == ERROR_SUCCESS)
            result = store.CreatePath(from, path, key, created);
        if (result == ERROR_SUCCESS) {
            *phkResult = handles.Add({key, samDesired});
            SetIf(lpdwDisposition, created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY);
        }
        return result;
    });
}

LONG RegCloseKey(HKEY hKey) {
    if (hKey == HKEY_CURRENT_USER || hKey == HKEY_LOCAL_MACHINE)
        return ERROR_SUCCESS;
    return Locked([&](RegistryState& state) {
        return state.handles.Remove(hKey) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
    });
}

LONG RegFlushKey(HKEY hKey) {
    // Every change is committed when it is made; there is nothing left to write.
    return WithKey(hKey, 0, [](Store&, KeyId) { return ERROR_SUCCESS; });
}

LONG RegDeleteKeyW(HKEY hKey, LPCWSTR lpSubKey) {
    if (!lpSubKey)
        return ERROR_INVALID_PARAMETER;
    KeyPath path;
    if (const LONG parsed = ParsePath(lpSubKey, path); parsed != ERROR_SUCCESS)
        return parsed;
    return WithKey(hKey, KEY_CREATE_SUB_KEY,
                   [&](Store& store, KeyId key) { return store.DeleteKey(key, path); });
}

LONG RegSetValueExW(HKEY hKey, LPCWSTR lpValueName, DWORD /*Reserved*/, DWORD dwType, const BYTE* lpData,
                    DWORD cbData) {
    if (!lpData && cbData != 0)
        return ERROR_NOACCESS;
    const std::vector<BYTE> stored = platform::registry::ToStoredForm(dwType, lpData, cbData);
    return WithKey(hKey, KEY_SET_VALUE, [&](Store& store, KeyId key) {
        return store.SetValue(key, ValueName(lpValueName), dwType, stored);
    });
}

LONG RegQueryValueExW(HKEY hKey, LPCWSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData,
                      LPDWORD lpcbData) {
    if (lpReserved || (lpData && !lpcbData))
        return ERROR_INVALID_PARAMETER;
    DWORD type = REG_NONE;
    std::vector<BYTE> stored;
    if (const LONG result = platform::registry::StoredValue(hKey, lpValueName, type, stored);
        result != ERROR_SUCCESS)
        return result;
    SetIf(lpType, type);
    return platform::registry::CopyToCaller(platform::registry::ToCallerForm(type, stored), lpData, lpcbData);
}

LONG RegDeleteValueW(HKEY hKey, LPCWSTR lpValueName) {
    return WithKey(hKey, KEY_SET_VALUE,
                   [&](Store& store, KeyId key) { return store.DeleteValue(key, ValueName(lpValueName)); });
}

LONG RegEnumKeyExW(HKEY hKey, DWORD dwIndex, LPWSTR lpName, LPDWORD lpcchName, LPDWORD lpReserved,
                   LPWSTR lpClass, LPDWORD lpcchClass, PFILETIME lpftLastWriteTime) {
    if (!lpName || !lpcchName || lpReserved)
        return ERROR_INVALID_PARAMETER;
    std::wstring name;
    std::int64_t lastWrite = 0;
    const LONG result = WithKey(hKey, KEY_ENUMERATE_SUB_KEYS, [&](Store& store, KeyId key) {
        return store.SubKeyAt(key, dwIndex, name, lastWrite);
    });
    if (result != ERROR_SUCCESS)
        return result;
    if (const LONG copied = CopyName(name, lpName, lpcchName); copied != ERROR_SUCCESS)
        return copied;
    ClearClass(lpClass, lpcchClass);
    SetIf(lpftLastWriteTime, platform::FileTimeFromTicks(static_cast<std::uint64_t>(lastWrite)));
    return ERROR_SUCCESS;
}

LONG RegEnumValueW(HKEY hKey, DWORD dwIndex, LPWSTR lpValueName, LPDWORD lpcchValueName, LPDWORD lpReserved,
                   LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData) {
    if (!lpValueName || !lpcchValueName || lpReserved || (lpData && !lpcbData))
        return ERROR_INVALID_PARAMETER;
    platform::registry::ValueRecord value;
    const LONG result = WithKey(hKey, KEY_QUERY_VALUE,
                                [&](Store& store, KeyId key) { return store.ValueAt(key, dwIndex, value); });
    if (result != ERROR_SUCCESS)
        return result;
    if (const LONG copied = CopyName(value.name, lpValueName, lpcchValueName); copied != ERROR_SUCCESS)
        return copied;
    SetIf(lpType, value.type);
    return platform::registry::CopyToCaller(platform::registry::ToCallerForm(value.type, value.data), lpData,
                                            lpcbData);
}

LONG RegQueryInfoKeyW(HKEY hKey, LPWSTR lpClass, LPDWORD lpcchClass, LPDWORD lpReserved, LPDWORD lpcSubKeys,
                      LPDWORD lpcbMaxSubKeyLen, LPDWORD lpcbMaxClassLen, LPDWORD lpcValues,
                      LPDWORD lpcbMaxValueNameLen, LPDWORD lpcbMaxValueLen, LPDWORD lpcbSecurityDescriptor,
                      PFILETIME lpftLastWriteTime) {
    if (lpReserved)
        return ERROR_INVALID_PARAMETER;
    KeyInfo info;
    const LONG result =
        WithKey(hKey, KEY_QUERY_VALUE, [&](Store& store, KeyId key) { return store.Info(key, info); });
    if (result != ERROR_SUCCESS)
        return result;
    ClearClass(lpClass, lpcchClass);
    SetIf(lpcSubKeys, info.subKeys);
    SetIf(lpcbMaxSubKeyLen, info.maxSubKeyLength);
    SetIf(lpcbMaxClassLen, DWORD{0});
    SetIf(lpcValues, info.values);
    SetIf(lpcbMaxValueNameLen, info.maxValueNameLength);
    SetIf(lpcbMaxValueLen, info.maxValueSize);
    SetIf(lpcbSecurityDescriptor, DWORD{0});
    SetIf(lpftLastWriteTime, platform::FileTimeFromTicks(static_cast<std::uint64_t>(info.lastWrite)));
    return ERROR_SUCCESS;
}

namespace platform::registry {

void ReopenStore() {
    Locked([](RegistryState& state) {
        state.handles.Clear();
        state.store.reset();
        return ERROR_SUCCESS;
    });
}

std::wstring StoreFailureText() {
    return text::Utf8ToWide(t_failure);
}

LONG StoredValue(HKEY hKey, LPCWSTR lpValueName, DWORD& type, std::vector<BYTE>& bytes) {
    return WithKey(hKey, KEY_QUERY_VALUE, [&](Store& store, KeyId key) {
        return store.GetValue(key, ValueName(lpValueName), type, bytes);
    });
}

} // namespace platform::registry
