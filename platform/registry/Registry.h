#pragma once
// The per-user registry the program keeps its settings in, with the registry functions of the
// programming interface at its surface. Results are error codes (ERROR_SUCCESS on success).
// Only a failure of the store itself also sets the thread's last error and leaves a text for
// StoreFailureText: it cannot be opened (ERROR_CANTOPEN), SQLite fails (ERROR_REGISTRY_IO_FAILED),
// or another running instance keeps it locked (ERROR_LOCK_VIOLATION; the call changed nothing).
//
// Another running instance: reads never wait for its write; they see what it last committed, and
// fail at once only under a lock that shuts readers out too. A write waits for its lock at most
// kLockWaitMs; a value set or deleted then waits in a queue instead, is read back from there by
// this process, and is written before the next write or by FinishPendingWrites, so no write ever
// waits again while the queue holds something. Listing a key's values shows the store only. Keys
// are not created or deleted through the queue: such a change fails, and is told as not saved.
//
// A damaged store (not a store, pages that do not hold together, a folder in its place) is moved
// aside, never deleted, and a fresh one made; TakeMovedAsideStore says where it went. A store whose
// file cannot be written is kept in memory; TakeUnwritableStore says why.
//
// Text in memory is wchar_t (32 bits here); the stored form of every string value is UTF-16LE.
// Sizes passed to and returned by the functions are always in the caller's units, so a string
// of five characters with its terminator is 24 bytes at the surface and 12 bytes in the store.

#include "platform/base/WinError.h"
#include "platform/base/WinTypes.h"

#include <filesystem>
#include <string>
#include <vector>

using REGSAM = DWORD;
using PHKEY = HKEY*;
using PFILETIME = FILETIME*;

inline const HKEY HKEY_CURRENT_USER = reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000001u));
inline const HKEY HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000002u));

constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_SET_VALUE = 0x0002;
constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
constexpr REGSAM KEY_NOTIFY = 0x0010;
constexpr REGSAM KEY_READ = 0x20019;
constexpr REGSAM KEY_WRITE = 0x20006;
constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_EXPAND_SZ = 2;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;
constexpr DWORD REG_MULTI_SZ = 7;
constexpr DWORD REG_QWORD = 11;

constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
constexpr DWORD REG_CREATED_NEW_KEY = 1;
constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

LONG RegOpenKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD ulOptions, REGSAM samDesired, PHKEY phkResult);
// Security attributes have no meaning in a per-user store and are ignored; a volatile key is
// kept like any other. The parent handle needs KEY_CREATE_SUB_KEY even when the key exists.
LONG RegCreateKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD Reserved, LPWSTR lpClass, DWORD dwOptions,
                     REGSAM samDesired, LPVOID lpSecurityAttributes, PHKEY phkResult,
                     LPDWORD lpdwDisposition);
LONG RegCloseKey(HKEY hKey);
LONG RegFlushKey(HKEY hKey);
// Deletes a key without subkeys (others give ERROR_ACCESS_DENIED); the parent handle needs
// KEY_CREATE_SUB_KEY, since read-only handles change nothing.
LONG RegDeleteKeyW(HKEY hKey, LPCWSTR lpSubKey);
LONG RegSetValueExW(HKEY hKey, LPCWSTR lpValueName, DWORD Reserved, DWORD dwType, const BYTE* lpData,
                    DWORD cbData);
LONG RegQueryValueExW(HKEY hKey, LPCWSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData,
                      LPDWORD lpcbData);
LONG RegDeleteValueW(HKEY hKey, LPCWSTR lpValueName);
LONG RegEnumKeyExW(HKEY hKey, DWORD dwIndex, LPWSTR lpName, LPDWORD lpcchName, LPDWORD lpReserved,
                   LPWSTR lpClass, LPDWORD lpcchClass, PFILETIME lpftLastWriteTime);
LONG RegEnumValueW(HKEY hKey, DWORD dwIndex, LPWSTR lpValueName, LPDWORD lpcchValueName, LPDWORD lpReserved,
                   LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData);
LONG RegQueryInfoKeyW(HKEY hKey, LPWSTR lpClass, LPDWORD lpcchClass, LPDWORD lpReserved, LPDWORD lpcSubKeys,
                      LPDWORD lpcbMaxSubKeyLen, LPDWORD lpcbMaxClassLen, LPDWORD lpcValues,
                      LPDWORD lpcbMaxValueNameLen, LPDWORD lpcbMaxValueLen, LPDWORD lpcbSecurityDescriptor,
                      PFILETIME lpftLastWriteTime);

#define RegOpenKeyEx RegOpenKeyExW
#define RegCreateKeyEx RegCreateKeyExW
#define RegDeleteKey RegDeleteKeyW
#define RegSetValueEx RegSetValueExW
#define RegQueryValueEx RegQueryValueExW
#define RegDeleteValue RegDeleteValueW
#define RegEnumKeyEx RegEnumKeyExW
#define RegEnumValue RegEnumValueW
#define RegQueryInfoKey RegQueryInfoKeyW

namespace platform::registry {

constexpr int kLockWaitMs = 200;

// Closes the store and invalidates every open handle; the next call opens the store again,
// reading ORVANE_REGISTRY_DIR afresh. Tests use it to switch to a store of their own. Changes that
// still cannot be written are dropped with the store they were meant for.
void ReopenStore();

// At the program's end: writes the queued changes, trying for up to waitMs while another instance
// keeps the lock, and answers the settings that could not be kept since the store was opened (the
// path of each key below HKEY_CURRENT_USER, with the value's name). Each is answered once.
std::vector<std::wstring> FinishPendingWrites(DWORD waitMs);

// Where the damaged store that the open found went, once; empty when there was none.
std::filesystem::path TakeMovedAsideStore();

// Why the store is kept in memory for this session, once: its file cannot be written (a folder or
// file made read-only or on a read-only mount, a full disk, a folder where its journal goes, no
// folder to put it in). What the file held is read where it can be; changes last until the end.
// Empty while the store is the file, and after it was answered.
std::wstring TakeUnwritableStore();

// The store's file.
std::filesystem::path StoreFile();

// What the last failure of the store on this thread was, naming the store's file.
std::wstring StoreFailureText();

// The type and the exact stored bytes of a value (strings as UTF-16LE, as kept in the store).
LONG StoredValue(HKEY hKey, LPCWSTR lpValueName, DWORD& type, std::vector<BYTE>& bytes);

// The folder the store lies in (ORVANE_REGISTRY_DIR, else orvane below the user's configuration
// folder), where settings kept in files of their own go too; empty without a home.
std::filesystem::path StoreFolder();

} // namespace platform::registry
