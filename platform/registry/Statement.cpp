/*
 * Wraps prepared SQLite statements and turns each refused prepare, bind or step into a StoreError.
 * A statement is compiled once, then goes through rounds of binding, stepping, reading columns of
 * the current row and Reset; SQLite refuses new bindings on a stepped statement until it is reset.
 * The error copies its text and codes from the connection at once, because the next call on that
 * connection may replace them.
 */
#include "platform/registry/Statement.h"

#include <sqlite3.h>

namespace platform::registry {

namespace {

std::string Describe(sqlite3* db, std::string_view what) {
    std::string message(what);
    if (db) {
        message += ": ";
        message += sqlite3_errmsg(db);
    }
    return message;
}

} // namespace

// Masking with 0xFF leaves the primary code of an extended one: SQLITE_BUSY_RECOVERY is 261, and
// 261 & 0xFF is 5, SQLITE_BUSY, so a recovering store also counts as locked. A null db leaves both
// flags false.
StoreError::StoreError(sqlite3* db, std::string_view what, bool damaged)
    : std::runtime_error(Describe(db, what)), m_reason(db ? sqlite3_errmsg(db) : std::string(what)),
      m_locked(db && (sqlite3_errcode(db) & 0xFF) == SQLITE_BUSY),
      m_recovering(db && sqlite3_extended_errcode(db) == SQLITE_BUSY_RECOVERY),
      m_damaged(damaged || (db && ((sqlite3_errcode(db) & 0xFF) == SQLITE_CORRUPT ||
                                   (sqlite3_errcode(db) & 0xFF) == SQLITE_NOTADB))) {}

Statement::Statement(sqlite3* db, std::string_view sql) : m_db(db) {
    // On failure SQLite sets m_stmt to null, so nothing leaks although the destructor does not run
    // after the throw.
    if (sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &m_stmt,
                           nullptr) != SQLITE_OK)
        throw StoreError(db, "cannot prepare \"" + std::string(sql) + "\"");
}

Statement::~Statement() {
    sqlite3_finalize(m_stmt);
}

Statement& Statement::Bind(int index, std::int64_t value) {
    if (sqlite3_bind_int64(m_stmt, index, value) != SQLITE_OK)
        throw StoreError(m_db, "cannot bind a number");
    return *this;
}

Statement& Statement::Bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so callers may pass a temporary string.
    if (sqlite3_bind_text(m_stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK)
        throw StoreError(m_db, "cannot bind a name");
    return *this;
}

Statement& Statement::BindBlob(int index, std::span<const std::uint8_t> bytes) {
    // A zero-length blob still has to be a blob, not NULL: a stored value may be empty.
    static const std::uint8_t empty = 0;
    const void* data = bytes.empty() ? &empty : bytes.data();
    if (sqlite3_bind_blob(m_stmt, index, data, static_cast<int>(bytes.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        throw StoreError(m_db, "cannot bind value data");
    return *this;
}

bool Statement::Step() {
    switch (sqlite3_step(m_stmt)) {
    case SQLITE_ROW:
        return true;
    case SQLITE_DONE:
        return false;
    default:
        throw StoreError(m_db, std::string("cannot run \"") + sqlite3_sql(m_stmt) + "\"");
    }
}

void Statement::Run() {
    // A write is complete only at SQLITE_DONE, so any rows are stepped over and dropped.
    while (Step()) {
    }
}

void Statement::Reset() {
    // The result is ignored because a reset only repeats the error of the last step, which Step
    // has already thrown.
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

std::int64_t Statement::ColumnInt(int column) const {
    return sqlite3_column_int64(m_stmt, column);
}

std::string Statement::ColumnText(int column) const {
    // The text is fetched before its size, since fetching may convert the value and change its
    // byte count.
    const auto* text = sqlite3_column_text(m_stmt, column);
    return text ? std::string(reinterpret_cast<const char*>(text),
                              static_cast<size_t>(sqlite3_column_bytes(m_stmt, column)))
                : std::string();
}

std::span<const std::uint8_t> Statement::ColumnBlob(int column) const {
    // The span points into SQLite's memory and ends with the next Step or Reset, so callers must
    // copy it first. A zero-length blob comes back as null and gives an empty span.
    const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(m_stmt, column));
    return data ? std::span<const std::uint8_t>(data,
                                                static_cast<size_t>(sqlite3_column_bytes(m_stmt, column)))
                : std::span<const std::uint8_t>();
}

} // namespace platform::registry
