#include "platform/registry/Store.h"

#include "platform/base/FileTime.h"
#include "platform/base/TextCodec.h"
#include "platform/base/WinError.h"
#include "platform/registry/ValueData.h"

#include <sqlite3.h>

#include <algorithm>

namespace platform::registry {

namespace {

constexpr int kSchemaVersion = 1;

constexpr std::string_view kSchema[] = {
    "CREATE TABLE IF NOT EXISTS keys(id INTEGER PRIMARY KEY AUTOINCREMENT, parent INTEGER NOT NULL,"
    " name TEXT NOT NULL, folded TEXT NOT NULL, written INTEGER NOT NULL)",
    "CREATE UNIQUE INDEX IF NOT EXISTS keys_by_name ON keys(parent, folded)",
    "CREATE TABLE IF NOT EXISTS vals(id INTEGER PRIMARY KEY, key INTEGER NOT NULL, name TEXT NOT NULL,"
    " folded TEXT NOT NULL, type INTEGER NOT NULL, data BLOB NOT NULL, written INTEGER NOT NULL)",
    "CREATE UNIQUE INDEX IF NOT EXISTS vals_by_name ON vals(key, folded)",
};

// Roots are keys with parent 0. AUTOINCREMENT keeps a deleted key's id from being reused, so a
// handle to it can never land on a newer key. Values need no such guarantee: a new row's id is
// above every existing one, which is all their creation order asks for, and setting a value
// then writes just two pages (row and name index). For the same reason a value carries its own
// write time and a key's last write is the newest of its own and its values'.
constexpr std::string_view kInsertRoot = "INSERT OR IGNORE INTO keys(parent, name, folded, written) "
                                         "VALUES(0, ?1, ?1, ?2)";
constexpr std::string_view kRootId = "SELECT id FROM keys WHERE parent = 0 AND folded = ?1";
constexpr std::string_view kKeyExists = "SELECT 1 FROM keys WHERE id = ?1";
constexpr std::string_view kFindChild = "SELECT id FROM keys WHERE parent = ?1 AND folded = ?2";
constexpr std::string_view kInsertKey =
    "INSERT INTO keys(parent, name, folded, written) VALUES(?1, ?2, ?3, ?4)";
constexpr std::string_view kHasChild = "SELECT 1 FROM keys WHERE parent = ?1 LIMIT 1";
constexpr std::string_view kDeleteKey = "DELETE FROM keys WHERE id = ?1";
constexpr std::string_view kDeleteKeyValues = "DELETE FROM vals WHERE key = ?1";
constexpr std::string_view kTouch = "UPDATE keys SET written = ?2 WHERE id = ?1";
constexpr std::string_view kParentOf = "SELECT parent FROM keys WHERE id = ?1";
constexpr std::string_view kParentAndName = "SELECT parent, name FROM keys WHERE id = ?1";
constexpr std::string_view kSetValue =
    "INSERT INTO vals(key, name, folded, type, data, written) VALUES(?1, ?2, ?3, ?4, ?5, ?6) "
    "ON CONFLICT(key, folded) DO UPDATE SET type = excluded.type, data = excluded.data, written = "
    "excluded.written";
constexpr std::string_view kGetValue = "SELECT type, data FROM vals WHERE key = ?1 AND folded = ?2";
constexpr std::string_view kDeleteValue = "DELETE FROM vals WHERE key = ?1 AND folded = ?2";
constexpr std::string_view kSubKeyAt =
    "SELECT name, max(written, coalesce((SELECT max(written) FROM vals WHERE vals.key = keys.id), 0)) "
    "FROM keys WHERE parent = ?1 ORDER BY folded LIMIT 1 OFFSET ?2";
constexpr std::string_view kValueAt =
    "SELECT name, type, data FROM vals WHERE key = ?1 ORDER BY id LIMIT 1 OFFSET ?2";
constexpr std::string_view kSubKeyNames = "SELECT name FROM keys WHERE parent = ?1";
constexpr std::string_view kAllValues = "SELECT name, type, data FROM vals WHERE key = ?1";
constexpr std::string_view kWritten = "SELECT max(written, coalesce((SELECT max(written) FROM vals WHERE key "
                                      "= ?1), 0)) FROM keys WHERE id = ?1";
constexpr std::string_view kCurrentUser = "hkey_current_user";
constexpr std::string_view kLocalMachine = "hkey_local_machine";
constexpr std::string_view kBegin = "BEGIN IMMEDIATE";
constexpr std::string_view kCommit = "COMMIT";
constexpr std::string_view kRollback = "ROLLBACK";

std::string Utf8(std::wstring_view name) {
    return text::WideToUtf8(name);
}

std::string Folded(std::wstring_view name) {
    std::wstring folded(name);
    std::transform(folded.begin(), folded.end(), folded.begin(), text::ToLower);
    return text::WideToUtf8(folded);
}

DWORD Length(const std::string& utf8) {
    return static_cast<DWORD>(text::Utf8ToWide(utf8).size());
}

// A path as a file URI's path: the characters URIs give a meaning of their own escaped.
std::string UriPath(const std::filesystem::path& file) {
    std::string escaped;
    for (const unsigned char c : std::filesystem::absolute(file).string()) {
        if (c == '%' || c == '?' || c == '#') {
            static constexpr char kHex[] = "0123456789ABCDEF";
            escaped += '%';
            escaped += kHex[c >> 4];
            escaped += kHex[c & 15];
        } else {
            escaped += static_cast<char>(c);
        }
    }
    return escaped;
}

std::int64_t Now() {
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    return static_cast<std::int64_t>(FileTimeTicks(now));
}

} // namespace

class Store::Transaction {
public:
    explicit Transaction(Store& store) : m_store(store) { m_store.Run(kBegin); }
    ~Transaction() {
        if (!m_done) {
            // Already failing; a failed rollback leaves SQLite to roll back on its own.
            try {
                m_store.Run(kRollback);
            } catch (const StoreError&) {
            }
        }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    LONG Commit(LONG result) {
        m_store.Run(kCommit);
        m_done = true;
        return result;
    }

private:
    Store& m_store;
    bool m_done = false;
};

Store::Store(const std::filesystem::path& file) : m_db(nullptr, sqlite3_close_v2) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    m_db.reset(db);
    if (rc != SQLITE_OK)
        throw StoreError(db, "cannot open the registry store " + file.string());
    // SQLite opens a file it may not write for reading alone, and would refuse each write later.
    if (sqlite3_db_readonly(db, "main") == 1)
        throw StoreError(nullptr, "the registry store " + file.string() + " cannot be written");
    // No busy timeout: SQLite would wait with the registry's lock held and stall this process's
    // readers too. A statement that meets another instance's lock fails at once, and the registry
    // functions wait and try again outside their lock.

    Statement journal(db, "PRAGMA journal_mode=WAL");
    if (!journal.Step() || journal.ColumnText(0) != "wal")
        throw StoreError(db, "cannot put the registry store " + file.string() + " in WAL mode");
    // Left inside its result, the statement would hold a read open across what follows.
    journal.Reset();
    Statement(db, "PRAGMA synchronous=NORMAL").Run();
    Prepare(file);
    // Some faults let a store be read and refuse only its writes (a folder where the shared index
    // goes): a write transaction begun and rolled back finds them now, before the first setting is
    // kept. Another instance's write lock says nothing about them.
    try {
        Transaction probe(*this);
    } catch (const StoreError& failure) {
        if (!failure.Locked())
            throw;
    }
}

Store::Store(const std::filesystem::path& file, InMemory) : m_db(nullptr, sqlite3_close_v2) {
    if (!CopyIntoMemory(file)) {
        // Nothing of the file can be read: the session starts on defaults.
        OpenMemory();
        Prepare(file);
    }
}

void Store::OpenMemory() {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    m_db.reset(db);
    if (rc != SQLITE_OK)
        throw StoreError(db, "cannot make a registry store in memory");
}

bool Store::CopyIntoMemory(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        return false;
    // Read as it was left when its journal cannot be opened (a folder in its place, a folder that
    // cannot be written for it): a store closed cleanly holds everything in the one file.
    for (const char* mode : {"ro", "ro&immutable=1"}) {
        const std::string uri = "file:" + UriPath(file) + "?mode=" + mode;
        sqlite3* source = nullptr;
        const int rc = sqlite3_open_v2(uri.c_str(), &source, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        const std::unique_ptr<sqlite3, int (*)(sqlite3*)> kept(source, sqlite3_close_v2);
        if (rc != SQLITE_OK)
            continue;
        OpenMemory();
        sqlite3_backup* backup = sqlite3_backup_init(m_db.get(), "main", source, "main");
        const bool copied = backup != nullptr && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
        sqlite3_backup_finish(backup);
        if (!copied)
            continue;
        try {
            Prepare(file);
            return true;
        } catch (const StoreError&) {
            m_statements.clear();
        }
    }
    return false;
}

void Store::Prepare(const std::filesystem::path& file) {
    sqlite3* db = m_db.get();
    // A file cut short or overwritten can open and still fail later reads one by one; its pages are
    // checked once here instead (a few milliseconds for a store of settings).
    Statement check(db, "PRAGMA quick_check(1)");
    if (const std::string verdict = check.Step() ? check.ColumnText(0) : std::string(); verdict != "ok")
        throw StoreError(nullptr, "the registry store " + file.string() + " is damaged: " + verdict, true);
    check.Reset();

    // A store in use is read without the write lock, so the program starts while another
    // instance is in the middle of a write; only a new or older store is laid out under it.
    if (Layout(file) == kSchemaVersion && FindRoots())
        return;
    Transaction transaction(*this);
    // Another instance may have laid the file out, or a newer program may have, meanwhile.
    Layout(file);
    for (std::string_view sql : kSchema)
        Statement(db, sql).Run();
    Statement(db, "PRAGMA user_version=" + std::to_string(kSchemaVersion)).Run();
    for (std::string_view root : {kCurrentUser, kLocalMachine}) {
        StatementUse insert(Sql(kInsertRoot));
        insert->Bind(1, root).Bind(2, Now()).Run();
    }
    transaction.Commit(ERROR_SUCCESS);
    if (!FindRoots())
        throw StoreError(db, "the registry store " + file.string() + " lacks its root keys");
}

Store::~Store() = default;

Statement& Store::Sql(std::string_view sql) {
    auto& statement = m_statements[sql];
    if (!statement)
        statement = std::make_unique<Statement>(m_db.get(), sql);
    return *statement;
}

void Store::Run(std::string_view sql) {
    StatementUse use(Sql(sql));
    use->Run();
}

std::int64_t Store::Layout(const std::filesystem::path& file) {
    Statement version(m_db.get(), "PRAGMA user_version");
    const std::int64_t found = version.Step() ? version.ColumnInt(0) : 0;
    // A store laid out by a newer program is left alone rather than misread.
    if (found > kSchemaVersion)
        throw StoreError(nullptr, "the registry store " + file.string() + " has a newer layout (" +
                                      std::to_string(found) + ")");
    return found;
}

bool Store::FindRoots() {
    StatementUse query(Sql(kRootId));
    for (auto [name, id] :
         {std::pair{kCurrentUser, &m_currentUser}, std::pair{kLocalMachine, &m_localMachine}}) {
        if (!query->Bind(1, name).Step())
            return false;
        *id = query->ColumnInt(0);
        query->Reset();
    }
    return true;
}

bool Store::KeyExists(KeyId key) {
    StatementUse query(Sql(kKeyExists));
    return query->Bind(1, key).Step();
}

void Store::Touch(KeyId key) {
    StatementUse update(Sql(kTouch));
    update->Bind(1, key).Bind(2, Now()).Run();
}

LONG Store::Walk(KeyId from, const KeyPath& path, size_t& matched, KeyId& key) {
    matched = 0;
    key = from;
    if (!KeyExists(from))
        return ERROR_KEY_DELETED;
    for (const std::wstring& segment : path) {
        StatementUse query(Sql(kFindChild));
        if (!query->Bind(1, key).Bind(2, Folded(segment)).Step())
            return ERROR_FILE_NOT_FOUND;
        key = query->ColumnInt(0);
        ++matched;
    }
    return ERROR_SUCCESS;
}

LONG Store::OpenPath(KeyId from, const KeyPath& path, KeyId& key) {
    size_t matched = 0;
    return Walk(from, path, matched, key);
}

LONG Store::CreatePath(KeyId from, const KeyPath& path, KeyId& key, bool& created) {
    created = false;
    size_t matched = 0;
    // A key that exists opens without the write lock, as the program's own key does at start-up.
    if (const LONG found = Walk(from, path, matched, key); found != ERROR_FILE_NOT_FOUND)
        return found;
    Transaction transaction(*this);
    // Walked again under the lock, since another instance may have changed the path meanwhile.
    if (const LONG found = Walk(from, path, matched, key); found == ERROR_KEY_DELETED)
        return found;
    for (size_t i = matched; i < path.size(); ++i) {
        StatementUse insert(Sql(kInsertKey));
        insert->Bind(1, key).Bind(2, Utf8(path[i])).Bind(3, Folded(path[i])).Bind(4, Now()).Run();
        Touch(key);
        key = sqlite3_last_insert_rowid(m_db.get());
        created = true;
    }
    return transaction.Commit(ERROR_SUCCESS);
}

LONG Store::DeleteKey(KeyId from, const KeyPath& path) {
    Transaction transaction(*this);
    size_t matched = 0;
    KeyId key = 0;
    if (const LONG found = Walk(from, path, matched, key); found != ERROR_SUCCESS)
        return found;
    StatementUse parentOf(Sql(kParentOf));
    parentOf->Bind(1, key).Step();
    const KeyId parent = parentOf->ColumnInt(0);
    StatementUse hasChild(Sql(kHasChild));
    if (parent == 0 || hasChild->Bind(1, key).Step())
        return ERROR_ACCESS_DENIED;
    StatementUse deleteValues(Sql(kDeleteKeyValues));
    deleteValues->Bind(1, key).Run();
    StatementUse deleteKey(Sql(kDeleteKey));
    deleteKey->Bind(1, key).Run();
    Touch(parent);
    return transaction.Commit(ERROR_SUCCESS);
}

void Store::UpsertValue(KeyId key, std::wstring_view name, DWORD type, std::span<const BYTE> data) {
    StatementUse upsert(Sql(kSetValue));
    upsert->Bind(1, key).Bind(2, Utf8(name)).Bind(3, Folded(name)).Bind(4, type).BindBlob(5, data);
    upsert->Bind(6, Now()).Run();
}

LONG Store::RemoveValue(KeyId key, std::wstring_view name) {
    StatementUse remove(Sql(kDeleteValue));
    remove->Bind(1, key).Bind(2, Folded(name)).Run();
    if (sqlite3_changes(m_db.get()) == 0)
        return ERROR_FILE_NOT_FOUND;
    Touch(key);
    return ERROR_SUCCESS;
}

LONG Store::SetValue(KeyId key, std::wstring_view name, DWORD type, std::span<const BYTE> data) {
    Transaction transaction(*this);
    if (!KeyExists(key))
        return ERROR_KEY_DELETED;
    UpsertValue(key, name, type, data);
    return transaction.Commit(ERROR_SUCCESS);
}

void Store::ApplyChanges(std::span<const ValueChange> changes, std::vector<std::size_t>& lost) {
    lost.clear();
    Transaction transaction(*this);
    for (std::size_t i = 0; i < changes.size(); ++i) {
        const ValueChange& change = changes[i];
        if (!KeyExists(change.key))
            lost.push_back(i);
        else if (change.remove)
            RemoveValue(change.key, change.name);
        else
            UpsertValue(change.key, change.name, change.type, change.data);
    }
    transaction.Commit(ERROR_SUCCESS);
}

std::wstring Store::KeyPathOf(KeyId key) {
    std::wstring path;
    StatementUse query(Sql(kParentAndName));
    // Bounded by the number of keys, in case a damaged file made a loop of parents.
    for (int depth = 0; depth < 512; ++depth) {
        if (!query->Bind(1, key).Step())
            return std::wstring();
        const KeyId parent = query->ColumnInt(0);
        if (parent == 0)
            return path;
        const std::wstring name = text::Utf8ToWide(query->ColumnText(1));
        path = path.empty() ? name : name + L"\\" + path;
        key = parent;
        query->Reset();
    }
    return path;
}

LONG Store::GetValue(KeyId key, std::wstring_view name, DWORD& type, std::vector<BYTE>& data) {
    StatementUse query(Sql(kGetValue));
    if (!query->Bind(1, key).Bind(2, Folded(name)).Step())
        return KeyExists(key) ? ERROR_FILE_NOT_FOUND : ERROR_KEY_DELETED;
    type = static_cast<DWORD>(query->ColumnInt(0));
    const auto blob = query->ColumnBlob(1);
    data.assign(blob.begin(), blob.end());
    return ERROR_SUCCESS;
}

LONG Store::DeleteValue(KeyId key, std::wstring_view name) {
    Transaction transaction(*this);
    if (!KeyExists(key))
        return ERROR_KEY_DELETED;
    if (const LONG removed = RemoveValue(key, name); removed != ERROR_SUCCESS)
        return removed;
    return transaction.Commit(ERROR_SUCCESS);
}

LONG Store::SubKeyAt(KeyId key, DWORD index, std::wstring& name, std::int64_t& lastWrite) {
    StatementUse query(Sql(kSubKeyAt));
    if (!query->Bind(1, key).Bind(2, static_cast<std::int64_t>(index)).Step())
        return KeyExists(key) ? ERROR_NO_MORE_ITEMS : ERROR_KEY_DELETED;
    name = text::Utf8ToWide(query->ColumnText(0));
    lastWrite = query->ColumnInt(1);
    return ERROR_SUCCESS;
}

LONG Store::ValueAt(KeyId key, DWORD index, ValueRecord& value) {
    StatementUse query(Sql(kValueAt));
    if (!query->Bind(1, key).Bind(2, static_cast<std::int64_t>(index)).Step())
        return KeyExists(key) ? ERROR_NO_MORE_ITEMS : ERROR_KEY_DELETED;
    value.name = text::Utf8ToWide(query->ColumnText(0));
    value.type = static_cast<DWORD>(query->ColumnInt(1));
    const auto blob = query->ColumnBlob(2);
    value.data.assign(blob.begin(), blob.end());
    return ERROR_SUCCESS;
}

LONG Store::Info(KeyId key, KeyInfo& info) {
    info = KeyInfo();
    {
        StatementUse written(Sql(kWritten));
        if (!written->Bind(1, key).Step())
            return ERROR_KEY_DELETED;
        info.lastWrite = written->ColumnInt(0);
    }
    StatementUse subKeys(Sql(kSubKeyNames));
    subKeys->Bind(1, key);
    while (subKeys->Step()) {
        ++info.subKeys;
        info.maxSubKeyLength = std::max(info.maxSubKeyLength, Length(subKeys->ColumnText(0)));
    }
    StatementUse values(Sql(kAllValues));
    values->Bind(1, key);
    while (values->Step()) {
        ++info.values;
        info.maxValueNameLength = std::max(info.maxValueNameLength, Length(values->ColumnText(0)));
        const auto size =
            ToCallerForm(static_cast<DWORD>(values->ColumnInt(1)), values->ColumnBlob(2)).bytes.size();
        info.maxValueSize = std::max(info.maxValueSize, static_cast<DWORD>(size));
    }
    return ERROR_SUCCESS;
}

} // namespace platform::registry
