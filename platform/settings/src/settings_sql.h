// Thin RAII layer over SQLite for the settings store.
#ifndef TAV_SETTINGS_SQL_H
#define TAV_SETTINGS_SQL_H

#include <memory>
#include <sqlite3.h>
#include <string>
#include <string_view>

namespace tav_settings
{

// Longest wait for another process's lock before a call gives up and fails.
inline constexpr int kBusyTimeoutMs = 2000;

// Makes db wait for another process's lock by retrying at short intervals for
// up to kBusyTimeoutMs. SQLite's own timeout backs off to 100 ms sleeps, and a
// writer committing back to back frees the lock only for microseconds between
// its commits, so a waiter sleeping that long keeps missing it and fails.
void wait_when_busy(sqlite3 *db);

struct DbCloser {
    void operator()(sqlite3 *db) const noexcept
    {
        sqlite3_close_v2(db);
    }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;

struct StmtFinalizer {
    void operator()(sqlite3_stmt *stmt) const noexcept
    {
        sqlite3_finalize(stmt);
    }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

// Resets a kept statement (and clears its bindings) when the scope ends, so a
// statement never holds a read snapshot after the call that used it.
class StmtScope
{
  public:
    explicit StmtScope(sqlite3_stmt *stmt) : stmt_(stmt) {}
    StmtScope(const StmtScope &) = delete;
    StmtScope &operator=(const StmtScope &) = delete;
    ~StmtScope()
    {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }

  private:
    sqlite3_stmt *stmt_;
};

// One write transaction (BEGIN IMMEDIATE, so the busy timeout applies to the
// write lock). Rolled back unless commit() succeeded.
class WriteTransaction
{
  public:
    explicit WriteTransaction(sqlite3 *db);
    WriteTransaction(const WriteTransaction &) = delete;
    WriteTransaction &operator=(const WriteTransaction &) = delete;
    ~WriteTransaction();
    int begin_rc() const
    {
        return begin_rc_;
    }
    int commit();
    void rollback();

  private:
    sqlite3 *db_;
    int begin_rc_;
    bool open_;
};

// SQLite result codes that mean the file itself is damaged.
bool rc_means_damage(int rc);

int exec_sql(sqlite3 *db, const char *sql);
int prepare(sqlite3 *db, const char *sql, Stmt *out, bool keep);
int bind_text(sqlite3_stmt *stmt, int index, std::string_view text);

// Runs a check pragma ("integrity_check" or "quick_check"). Returns SQLITE_OK
// with *report "ok" for a sound file, else the first problem it reported.
int run_check(sqlite3 *db, bool full, std::string *report);

// Writes one line "tav_settings: <what>: <SQLite's message>" to stderr.
void report_sql_error(sqlite3 *db, int rc, const std::string &what);

// Writes one line "tav_settings: <text>" to stderr.
void report_error(const std::string &text);

} // namespace tav_settings

#endif
