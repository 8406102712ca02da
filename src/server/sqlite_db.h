#pragma once

// A thin layer over SQLite: one connection, prepared statements with bound values only, and a
// transaction that rolls back unless committed. Failures raise brevant::Error.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace brevant::server {

class TStatement {
public:
    TStatement(sqlite3* db, std::string_view sql);
    ~TStatement();
    TStatement(const TStatement&) = delete;
    TStatement& operator=(const TStatement&) = delete;

    // Parameters count from 1, as in SQL's "?1".
    TStatement& Bind(int index, std::int64_t value);
    TStatement& Bind(int index, std::string_view text);
    // The next row: true while there is one; false when the statement is done.
    bool Step();
    // Runs a statement that returns no rows.
    void Run();

    std::int64_t Int(int column) const;
    double Real(int column) const;
    std::string Text(int column) const;
    bool IsNull(int column) const;

private:
    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
};

class TDatabase {
public:
    // Opens or creates the file, in WAL mode with foreign keys enforced.
    explicit TDatabase(const std::filesystem::path& file);
    ~TDatabase();
    TDatabase(const TDatabase&) = delete;
    TDatabase& operator=(const TDatabase&) = delete;

    // Fixed SQL of the program itself (schema), never built from outside input.
    void Exec(const char* sql);
    TStatement Prepare(std::string_view sql) { return TStatement(m_db, sql); }
    std::int64_t Changes() const;

private:
    sqlite3* m_db = nullptr;
};

// BEGIN IMMEDIATE … COMMIT; the destructor rolls back what was not committed.
class TTransaction {
public:
    explicit TTransaction(TDatabase& db);
    ~TTransaction();
    TTransaction(const TTransaction&) = delete;
    TTransaction& operator=(const TTransaction&) = delete;
    void Commit();

private:
    TDatabase& m_db;
    bool m_done = false;
};

} // namespace brevant::server
