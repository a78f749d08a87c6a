#include "platform/registry/Registry.h"

#include "platform/base/FileTime.h"
#include "platform/base/TextCodec.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/Thread.h"
#include "platform/registry/DamagedStore.h"
#include "platform/registry/HandleTable.h"
#include "platform/registry/PendingWrites.h"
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
#include <utility>

using platform::registry::HandleTable;
using platform::registry::KeyId;
using platform::registry::KeyInfo;
using platform::registry::KeyPath;
using platform::registry::OpenKey;
using platform::registry::PendingWrites;
using platform::registry::Store;
using platform::registry::StoreError;
using platform::registry::ValueChange;

namespace {

// How long a call waits for another running instance to finish its write before it fails.
constexpr auto kLockWait = std::chrono::milliseconds(platform::registry::kLockWaitMs);
// How long a read waits for the store to open while another instance holds a lock. Opening meets
// one for a moment when two instances start together (the first to open recovers the journal),
// and failing then would start the program on defaults; a lock that shuts readers out lasts, and
// once a read has waited this long for it, the reads after it fail at once until an open succeeds.
constexpr auto kOpenLockWait = std::chrono::milliseconds(50);
// How long any call waits while another instance rebuilds the store's shared index as it opens.
// That lock ends by itself within milliseconds, but on a loaded machine the instance holding it may
// not run for a while; giving up after kOpenLockWait started the program on its defaults and lost
// every setting it then changed. The bound only guards against an instance stopped while it held it.
constexpr auto kRecoveryWait = std::chrono::seconds(2);

// One connection for the whole process: the UI thread writes while an engine thread reads.
struct RegistryState {
    std::mutex mutex;
    std::unique_ptr<Store> store;
    std::filesystem::path file;
    HandleTable handles;
    // Value changes made while another instance held the write lock, written at the next write.
    PendingWrites pending;
    // Settings whose change could not be kept: key changes refused for the lock, values whose key
    // another instance deleted before they could be written.
    std::vector<std::wstring> unsaved;
    // Where a damaged store was moved when this one was made in its place; empty when none was.
    std::filesystem::path movedAside;
    // A call waited for the store to open and was still locked out: the calls after it do not
    // wait again until an open succeeds.
    bool openLockedOut = false;
    // Why the store is kept in memory, for a file that cannot be written; empty while the store is
    // the file. Told once.
    std::string unwritable;
    bool unwritableTold = false;
};

enum class Access { kRead, kWrite };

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

// The program runs on with its settings in a store in memory, what the file held where it can be
// read; the reason, which names the file, is told once.
LONG KeepInMemory(RegistryState& state, std::string reason) {
    state.store = std::make_unique<Store>(state.file, Store::InMemory{});
    const std::string file = state.file.string();
    state.unwritable = reason.find(file) != std::string::npos ? std::move(reason)
                                                              : "the registry store " + file + ": " + reason;
    return ERROR_SUCCESS;
}

// A store that is locked while it opens throws on, so the caller waits for it like for any lock.
// A damaged one, or anything else in its place, is moved aside and a fresh store made. One that
// cannot be written is read into memory.
LONG EnsureOpen(RegistryState& state) {
    if (state.store)
        return ERROR_SUCCESS;
    const std::filesystem::path folder = platform::registry::StoreFolder();
    if (folder.empty())
        return Fail(ERROR_CANTOPEN,
                    "no folder for the registry store: neither ORVANE_REGISTRY_DIR nor a home "
                    "folder is known");
    state.file = platform::registry::StoreFile();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        return KeepInMemory(state, "cannot make its folder " + folder.string() + ": " + error.message());
    for (bool movedAside = false;; movedAside = true) {
        std::string damage;
        try {
            if (platform::registry::MayBeAStore(state.file)) {
                state.store = std::make_unique<Store>(state.file);
                return ERROR_SUCCESS;
            }
            damage = "the registry store " + state.file.string() + " is not a store";
        } catch (const StoreError& failure) {
            if (failure.Locked())
                throw;
            if (!failure.Damaged() || movedAside)
                return KeepInMemory(state, failure.Reason());
            damage = failure.what();
        }
        std::string moveError;
        state.movedAside = platform::registry::MoveDamagedStoreAside(state.file, moveError);
        if (state.movedAside.empty())
            return KeepInMemory(state, damage + ", and " + moveError);
    }
}

LONG StoreFailed(const RegistryState& state, const StoreError& failure) {
    if (failure.Locked())
        return Fail(ERROR_LOCK_VIOLATION, "the registry store " + state.file.string() +
                                              " is locked by another running instance of the program; "
                                              "the call changed nothing");
    return Fail(ERROR_REGISTRY_IO_FAILED,
                "the registry store " + state.file.string() + ": " + failure.what());
}

// Writes the changes that wait for another instance's lock, all in one transaction; throws the
// store's failure while the lock is still held. A change whose key went meanwhile cannot be kept.
void WritePending(RegistryState& state) {
    if (state.pending.Empty())
        return;
    std::vector<std::size_t> lost;
    state.store->ApplyChanges(state.pending.Changes(), lost);
    for (const std::size_t index : lost)
        state.unsaved.push_back(state.pending.Setting(index));
    state.pending.Clear();
}

// Runs an operation under the registry's lock. A read that meets another instance's lock on an
// open store fails at once: WAL readers never wait for a writer, so only a lock that shuts readers
// out gets here, and waiting for it would stall the window that reads; a read that meets one while
// the store opens waits kOpenLockWait, once. A write is tried again until kLockWait has passed,
// with the registry's lock let go in between, so this process's other threads go on reading
// meanwhile; while changes already wait in the queue the other instance is known to be busy, and
// a write does not wait at all. Once a call has waited for the store to open and was still locked
// out, no call waits until an open succeeds: closing writes every setting, and each waiting would
// stall the close by its wait. Another instance rebuilding the store's index as it opens is waited
// for by any call, up to kRecoveryWait. A call still locked out is handed to lockedOut.
// A write that the file refuses for anything but the lock (a full disk, a file or mount made
// read-only) is made again in memory, where the settings stay from then on.
template <typename Operation, typename LockedOut>
LONG Locked(Access access, Operation&& operation, LockedOut&& lockedOut) {
    RegistryState& state = State();
    const bool bWrite = access == Access::kWrite;
    const auto start = std::chrono::steady_clock::now();
    const auto deadline = start + (bWrite ? kLockWait : kOpenLockWait);
    for (DWORD pause = 1;; pause = std::min<DWORD>(pause * 2, 20)) {
        {
            std::lock_guard lock(state.mutex);
            try {
                const LONG result = operation(state);
                state.openLockedOut = state.openLockedOut && !state.store;
                return result;
            } catch (const StoreError& failure) {
                if (!failure.Locked()) {
                    if (!bWrite || !state.store || !state.unwritable.empty())
                        return StoreFailed(state, failure);
                    try {
                        KeepInMemory(state, "cannot be written: " + failure.Reason());
                    } catch (const StoreError& memoryFailure) {
                        return StoreFailed(state, memoryFailure);
                    }
                    continue;
                }
                const bool bOpening = !state.store;
                const bool bMayWait =
                    !(bOpening && state.openLockedOut) && (bWrite ? state.pending.Empty() : bOpening);
                const auto now = std::chrono::steady_clock::now();
                const bool bWaitOn =
                    failure.Recovering() ? now < start + kRecoveryWait : bMayWait && now < deadline;
                if (!bWaitOn) {
                    state.openLockedOut = state.openLockedOut || bOpening;
                    return lockedOut(state, failure);
                }
            } catch (const std::bad_alloc&) {
                return ERROR_OUTOFMEMORY;
            }
        }
        Sleep(pause);
    }
}

template <typename Operation> LONG Locked(Access access, Operation&& operation) {
    return Locked(
        access, std::forward<Operation>(operation),
        [](const RegistryState& state, const StoreError& failure) { return StoreFailed(state, failure); });
}

template <typename Operation> LONG WithStore(Access access, Operation&& operation) {
    return Locked(access, [&](RegistryState& state) {
        if (const LONG opened = EnsureOpen(state); opened != ERROR_SUCCESS)
            return opened;
        return operation(*state.store, state.handles);
    });
}

// The setting a key and value name make, for telling the user: the key's path below its root.
std::wstring SettingName(RegistryState& state, KeyId key, std::wstring_view name) {
    std::wstring path;
    try {
        if (state.store)
            path = state.store->KeyPathOf(key);
    } catch (const StoreError&) {
        // Shut out of reading too: the value's name alone says something.
    }
    if (path.empty())
        return std::wstring(name);
    return name.empty() ? path : path + L"\\" + std::wstring(name);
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
template <typename Operation> LONG WithKey(Access access, HKEY hKey, REGSAM needed, Operation&& operation) {
    return WithStore(access, [&](Store& store, HandleTable& handles) {
        KeyId key = 0;
        if (const LONG resolved = Resolve(store, handles, hKey, needed, key); resolved != ERROR_SUCCESS)
            return resolved;
        return operation(store, key);
    });
}

// Sets or removes a value. Queued changes go first, so changes keep their order; when another
// instance keeps the store locked, the change joins the queue instead of failing, and this
// process reads it back from there until it is written.
LONG ChangeValue(HKEY hKey, ValueChange change) {
    return Locked(
        Access::kWrite,
        [&](RegistryState& state) {
            if (const LONG opened = EnsureOpen(state); opened != ERROR_SUCCESS)
                return opened;
            if (const LONG resolved = Resolve(*state.store, state.handles, hKey, KEY_SET_VALUE, change.key);
                resolved != ERROR_SUCCESS)
                return resolved;
            WritePending(state);
            return change.remove ? state.store->DeleteValue(change.key, change.name)
                                 : state.store->SetValue(change.key, change.name, change.type, change.data);
        },
        [&](RegistryState& state, const StoreError& failure) {
            std::wstring setting = SettingName(state, change.key, change.name);
            // Locked out before the store opened, there is no key to queue the change for.
            if (!state.store || change.key == 0) {
                state.unsaved.push_back(std::move(setting));
                return StoreFailed(state, failure);
            }
            state.pending.Add(std::move(change), std::move(setting));
            return ERROR_SUCCESS;
        });
}

// A change of keys is not queued: a key made later would not be there for the values written into
// it meanwhile. Refused for the lock, what it would have held is told as not saved.
template <typename Operation>
LONG ChangeKeys(HKEY hKey, REGSAM needed, LPCWSTR lpSubKey, Operation&& operation) {
    KeyId from = 0;
    return Locked(
        Access::kWrite,
        [&](RegistryState& state) {
            if (const LONG opened = EnsureOpen(state); opened != ERROR_SUCCESS)
                return opened;
            if (const LONG resolved = Resolve(*state.store, state.handles, hKey, needed, from);
                resolved != ERROR_SUCCESS)
                return resolved;
            return operation(state, from);
        },
        [&](RegistryState& state, const StoreError& failure) {
            state.unsaved.push_back(SettingName(state, from, lpSubKey ? lpSubKey : L""));
            return StoreFailed(state, failure);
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
    return WithStore(Access::kRead, [&](Store& store, HandleTable& handles) {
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
    return ChangeKeys(hKey, KEY_CREATE_SUB_KEY, lpSubKey, [&](RegistryState& state, KeyId from) {
        KeyId key = 0;
        bool created = false;
        const LONG result = state.store->CreatePath(from, path, key, created);
        if (result == ERROR_SUCCESS) {
            *phkResult = state.handles.Add({key, samDesired});
            SetIf(lpdwDisposition, created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY);
        }
        return result;
    });
}

LONG RegCloseKey(HKEY hKey) {
    if (hKey == HKEY_CURRENT_USER || hKey == HKEY_LOCAL_MACHINE)
        return ERROR_SUCCESS;
    return Locked(Access::kRead, [&](RegistryState& state) {
        return state.handles.Remove(hKey) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
    });
}

LONG RegFlushKey(HKEY hKey) {
    // Every change is committed when it is made; there is nothing left to write.
    return WithKey(Access::kRead, hKey, 0, [](Store&, KeyId) { return ERROR_SUCCESS; });
}

LONG RegDeleteKeyW(HKEY hKey, LPCWSTR lpSubKey) {
    if (!lpSubKey)
        return ERROR_INVALID_PARAMETER;
    KeyPath path;
    if (const LONG parsed = ParsePath(lpSubKey, path); parsed != ERROR_SUCCESS)
        return parsed;
    return ChangeKeys(hKey, KEY_CREATE_SUB_KEY, lpSubKey, [&](RegistryState& state, KeyId from) {
        WritePending(state);
        return state.store->DeleteKey(from, path);
    });
}

LONG RegSetValueExW(HKEY hKey, LPCWSTR lpValueName, DWORD /*Reserved*/, DWORD dwType, const BYTE* lpData,
                    DWORD cbData) {
    if (!lpData && cbData != 0)
        return ERROR_NOACCESS;
    return ChangeValue(hKey, ValueChange{0, std::wstring(ValueName(lpValueName)), false, dwType,
                                         platform::registry::ToStoredForm(dwType, lpData, cbData)});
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
    return ChangeValue(hKey, ValueChange{0, std::wstring(ValueName(lpValueName)), true, REG_NONE, {}});
}

LONG RegEnumKeyExW(HKEY hKey, DWORD dwIndex, LPWSTR lpName, LPDWORD lpcchName, LPDWORD lpReserved,
                   LPWSTR lpClass, LPDWORD lpcchClass, PFILETIME lpftLastWriteTime) {
    if (!lpName || !lpcchName || lpReserved)
        return ERROR_INVALID_PARAMETER;
    std::wstring name;
    std::int64_t lastWrite = 0;
    const LONG result = WithKey(Access::kRead, hKey, KEY_ENUMERATE_SUB_KEYS, [&](Store& store, KeyId key) {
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
    const LONG result = WithKey(Access::kRead, hKey, KEY_QUERY_VALUE,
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
    const LONG result = WithKey(Access::kRead, hKey, KEY_QUERY_VALUE,
                                [&](Store& store, KeyId key) { return store.Info(key, info); });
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
    Locked(Access::kRead, [](RegistryState& state) {
        // Another store is taken: what waited for this one's lock cannot be written into it.
        if (state.store) {
            try {
                WritePending(state);
            } catch (const StoreError&) {
            }
        }
        state.pending.Clear();
        state.unsaved.clear();
        state.movedAside.clear();
        state.handles.Clear();
        state.store.reset();
        state.openLockedOut = false;
        state.unwritable.clear();
        state.unwritableTold = false;
        return ERROR_SUCCESS;
    });
}

std::wstring StoreFailureText() {
    return text::Utf8ToWide(t_failure);
}

LONG StoredValue(HKEY hKey, LPCWSTR lpValueName, DWORD& type, std::vector<BYTE>& bytes) {
    return Locked(Access::kRead, [&](RegistryState& state) {
        if (const LONG opened = EnsureOpen(state); opened != ERROR_SUCCESS)
            return opened;
        KeyId key = 0;
        if (const LONG resolved = Resolve(*state.store, state.handles, hKey, KEY_QUERY_VALUE, key);
            resolved != ERROR_SUCCESS)
            return resolved;
        // This process's own change that waits for the lock is what it reads back.
        if (const ValueChange* queued = state.pending.Find(key, ValueName(lpValueName))) {
            if (queued->remove)
                return static_cast<LONG>(ERROR_FILE_NOT_FOUND);
            type = queued->type;
            bytes = queued->data;
            return static_cast<LONG>(ERROR_SUCCESS);
        }
        return state.store->GetValue(key, ValueName(lpValueName), type, bytes);
    });
}

std::vector<std::wstring> FinishPendingWrites(DWORD waitMs) {
    RegistryState& state = State();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    for (DWORD pause = 1;; pause = std::min<DWORD>(pause * 2, 20)) {
        {
            std::lock_guard lock(state.mutex);
            bool waitAgain = false;
            try {
                if (state.store)
                    WritePending(state);
            } catch (const StoreError& failure) {
                waitAgain = failure.Locked() && std::chrono::steady_clock::now() < deadline;
            } catch (const std::bad_alloc&) {
            }
            if (!waitAgain) {
                std::vector<std::wstring> unsaved = std::exchange(state.unsaved, {});
                for (std::size_t i = 0; i < state.pending.Changes().size(); ++i)
                    unsaved.push_back(state.pending.Setting(i));
                state.pending.Clear();
                return unsaved;
            }
        }
        Sleep(pause);
    }
}

std::wstring TakeUnwritableStore() {
    RegistryState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.unwritable.empty() || std::exchange(state.unwritableTold, true))
        return {};
    return text::Utf8ToWide(state.unwritable);
}

std::filesystem::path StoreFile() {
    const std::filesystem::path folder = StoreFolder();
    return folder.empty() ? folder : folder / "registry.db";
}

std::filesystem::path TakeMovedAsideStore() {
    RegistryState& state = State();
    std::lock_guard lock(state.mutex);
    return std::exchange(state.movedAside, {});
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

} // namespace platform::registry
