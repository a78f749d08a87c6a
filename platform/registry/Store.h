#pragma once
// The SQLite file behind the registry: a tree of keys with case-keeping names that compare
// without case, and per key a set of typed values in their stored form. Every change is one
// transaction, so a crash or a second instance of the program never sees half of one.
//
// Not thread-safe by itself: the registry functions hold one lock around every use. SQL
// failures throw StoreError; outcomes the registry reports (a missing key, a deleted key) are
// returned as error codes.

#include "platform/base/WinTypes.h"
#include "platform/registry/Statement.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::registry {

using KeyId = std::int64_t;
using KeyPath = std::vector<std::wstring>;

struct KeyInfo {
    DWORD subKeys = 0;
    DWORD maxSubKeyLength = 0; // characters, without terminator
    DWORD values = 0;
    DWORD maxValueNameLength = 0; // characters, without terminator
    DWORD maxValueSize = 0;       // bytes in the caller's form
    std::int64_t lastWrite = 0;   // FILETIME ticks
};

struct ValueRecord {
    std::wstring name;
    DWORD type = 0;
    std::vector<BYTE> data; // stored form
};

// A value set or removed, as it waits to be written.
struct ValueChange {
    KeyId key = 0;
    std::wstring name;
    bool remove = false;
    DWORD type = 0;
    std::vector<BYTE> data; // stored form
};

class Store {
public:
    // Opens the file, creating it and its tables when new; throws StoreError when it cannot, marked
    // Damaged when the file is not a store or fails SQLite's check of its pages.
    explicit Store(const std::filesystem::path& file);
    // A store in memory for a file that cannot be written: a copy of what the file holds where it
    // can be read (as the program left it, even when its journal cannot be opened), else empty.
    // Changes are kept for the session only.
    struct InMemory {};
    Store(const std::filesystem::path& file, InMemory);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    KeyId CurrentUserRoot() const { return m_currentUser; }
    KeyId LocalMachineRoot() const { return m_localMachine; }

    LONG OpenPath(KeyId from, const KeyPath& path, KeyId& key);
    LONG CreatePath(KeyId from, const KeyPath& path, KeyId& key, bool& created);
    // Only a key without subkeys may go; its values go with it.
    LONG DeleteKey(KeyId from, const KeyPath& path);

    LONG SetValue(KeyId key, std::wstring_view name, DWORD type, std::span<const BYTE> data);
    LONG GetValue(KeyId key, std::wstring_view name, DWORD& type, std::vector<BYTE>& data);
    LONG DeleteValue(KeyId key, std::wstring_view name);
    // The changes in one transaction, in order; a change whose key is gone is left out and its index
    // listed in lost.
    void ApplyChanges(std::span<const ValueChange> changes, std::vector<std::size_t>& lost);
    // The key's path below its root, its names joined by backslashes; empty for a root or a key gone.
    std::wstring KeyPathOf(KeyId key);

    // Subkeys in name order without case; values in the order they were first set.
    LONG SubKeyAt(KeyId key, DWORD index, std::wstring& name, std::int64_t& lastWrite);
    LONG ValueAt(KeyId key, DWORD index, ValueRecord& value);
    LONG Info(KeyId key, KeyInfo& info);

private:
    class Transaction;

    void OpenMemory();
    // Whether the file's contents, read without writing anything beside it, are now this store's.
    bool CopyIntoMemory(const std::filesystem::path& file);
    // Checks the pages and lays out a new or older store.
    void Prepare(const std::filesystem::path& file);

    // The text is a constant of the store's own; it keys the statement kept for it.
    Statement& Sql(std::string_view sql);
    void Run(std::string_view sql);
    bool KeyExists(KeyId key);
    // ERROR_KEY_DELETED for a key gone under a handle, else ERROR_FILE_NOT_FOUND when missing.
    LONG Walk(KeyId from, const KeyPath& path, size_t& matched, KeyId& key);
    // The layout version of the file; throws for a layout newer than this program's.
    std::int64_t Layout(const std::filesystem::path& file);
    // False while the file lacks a root key.
    bool FindRoots();
    void Touch(KeyId key);
    // Inside a transaction: ERROR_FILE_NOT_FOUND when there was no such value to remove.
    void UpsertValue(KeyId key, std::wstring_view name, DWORD type, std::span<const BYTE> data);
    LONG RemoveValue(KeyId key, std::wstring_view name);

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> m_db;
    std::map<std::string_view, std::unique_ptr<Statement>> m_statements;
    KeyId m_currentUser = 0;
    KeyId m_localMachine = 0;
};

} // namespace platform::registry
