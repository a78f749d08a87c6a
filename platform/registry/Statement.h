#pragma once
// A prepared SQLite statement kept for the life of its connection, and the failure every store
// operation reports when SQLite refuses something.

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace platform::registry {

// Thrown inside the store only; the registry functions turn it into an error code.
class StoreError : public std::runtime_error {
public:
    // The failure SQLite last reported on db; damaged marks a file found damaged another way.
    StoreError(sqlite3* db, std::string_view what, bool damaged = false);

    // Another connection, usually another running instance, holds the lock the failed statement
    // needed; nothing was changed, so the call may be tried again once the lock is free.
    bool Locked() const { return m_locked; }
    // The lock is held by another connection that is rebuilding the store's shared index after
    // its last user ended (two instances starting together): it ends as soon as that connection
    // has read the journal, unlike a lock that an instance keeps.
    bool Recovering() const { return m_recovering; }
    // The file is not a store, or its pages do not hold together: nothing in it can be trusted.
    bool Damaged() const { return m_damaged; }
    // What SQLite said, without the statement: for telling the user.
    const std::string& Reason() const { return m_reason; }

private:
    std::string m_reason;
    bool m_locked = false;
    bool m_recovering = false;
    bool m_damaged = false;
};

class Statement {
public:
    Statement(sqlite3* db, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Bindings are 1-based like SQLite's own.
    Statement& Bind(int index, std::int64_t value);
    Statement& Bind(int index, std::string_view text);
    Statement& BindBlob(int index, std::span<const std::uint8_t> bytes);

    // True while a row is available; false once the statement is done.
    bool Step();
    // Runs a statement that returns no rows.
    void Run();
    // Makes the statement ready for its next use and drops its bindings.
    void Reset();

    std::int64_t ColumnInt(int column) const;
    std::string ColumnText(int column) const;
    std::span<const std::uint8_t> ColumnBlob(int column) const;

private:
    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
};

// Resets a statement when the scope that uses it ends, however it ends.
class StatementUse {
public:
    explicit StatementUse(Statement& statement) : m_statement(statement) {}
    ~StatementUse() { m_statement.Reset(); }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

    Statement* operator->() const { return &m_statement; }

private:
    Statement& m_statement;
};

} // namespace platform::registry
