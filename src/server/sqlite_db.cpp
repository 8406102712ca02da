#include "server/sqlite_db.h"

#include "util/error.h"

#include <fmt/format.h>
#include <sqlite3.h>

namespace brevant::server {
namespace {

[[noreturn]] void Fail(sqlite3* db, std::string_view what) {
    throw Error(fmt::format("{}: {}", what, db ? sqlite3_errmsg(db) : "out of memory"));
}

} // namespace

TStatement::TStatement(sqlite3* db, std::string_view sql) : m_db(db) {
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &m_stmt, nullptr) !=
        SQLITE_OK)
        Fail(db, "prepare");
}

TStatement::~TStatement() {
    sqlite3_finalize(m_stmt);
}

TStatement& TStatement::Bind(int index, std::int64_t value) {
    if (sqlite3_bind_int64(m_stmt, index, value) != SQLITE_OK) Fail(m_db, "bind");
    return *this;
}

TStatement& TStatement::Bind(int index, std::string_view text) {
    if (sqlite3_bind_text64(m_stmt, index, text.data(), text.size(), SQLITE_TRANSIENT,
                            SQLITE_UTF8) != SQLITE_OK)
        Fail(m_db, "bind");
    return *this;
}

bool TStatement::Step() {
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    Fail(m_db, "step");
}

void TStatement::Run() {
    while (Step()) {
    }
}

std::int64_t TStatement::Int(int column) const {
    return sqlite3_column_int64(m_stmt, column);
}

double TStatement::Real(int column) const {
    return sqlite3_column_double(m_stmt, column);
}

std::string TStatement::Text(int column) const {
    const auto* p = sqlite3_column_text(m_stmt, column);
    const int n = sqlite3_column_bytes(m_stmt, column);
    return p ? std::string(reinterpret_cast<const char*>(p), static_cast<std::size_t>(n))
             : std::string();
}

bool TStatement::IsNull(int column) const {
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

TDatabase::TDatabase(const std::filesystem::path& file) {
    if (sqlite3_open_v2(file.c_str(), &m_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        const std::string why = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        sqlite3_close(m_db);
        m_db = nullptr;
        throw Error(fmt::format("{}: {}", file.string(), why));
    }
    sqlite3_busy_timeout(m_db, 5000);
    sqlite3_extended_result_codes(m_db, 1);
    Exec("PRAGMA journal_mode=WAL");
    Exec("PRAGMA synchronous=NORMAL");
    Exec("PRAGMA foreign_keys=ON");
}

TDatabase::~TDatabase() {
    sqlite3_close(m_db);
}

void TDatabase::Exec(const char* sql) {
    char* msg = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &msg) != SQLITE_OK) {
        const std::string why = msg ? msg : sqlite3_errmsg(m_db);
        sqlite3_free(msg);
        throw Error(fmt::format("sqlite: {}", why));
    }
}

std::int64_t TDatabase::Changes() const {
    return sqlite3_changes64(m_db);
}

TTransaction::TTransaction(TDatabase& db) : m_db(db) {
    m_db.Exec("BEGIN IMMEDIATE");
}

TTransaction::~TTransaction() {
    if (!m_done) {
        try {
            m_db.Exec("ROLLBACK");
        } catch (...) {
            // A failed rollback leaves SQLite to undo the transaction when the connection closes.
        }
    }
}

void TTransaction::Commit() {
    m_db.Exec("COMMIT");
    m_done = true;
}

} // namespace brevant::server
