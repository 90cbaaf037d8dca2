// The RAII layer over SQLite: statements, transactions, busy waits and error lines.
#include "settings_sql.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace tav_settings
{

// IMMEDIATE takes the write lock now, so waiting for other writers happens here and not at the
// first write. Check begin_rc() before writing: on failure no transaction is open.
WriteTransaction::WriteTransaction(sqlite3 *db)
    : db_(db), begin_rc_(exec_sql(db, "BEGIN IMMEDIATE")), open_(false)
{
    open_ = begin_rc_ == SQLITE_OK;
}

WriteTransaction::~WriteTransaction()
{
    // Does nothing after a successful commit, so any early return between begin and commit undoes
    // the work.
    rollback();
}

void WriteTransaction::rollback()
{
    if (open_) {
        exec_sql(db_, "ROLLBACK");
        open_ = false;
    }
}

int WriteTransaction::commit()
{
    const int rc = exec_sql(db_, "COMMIT");
    // A failed COMMIT can leave the transaction open; open_ then stays set and the destructor
    // rolls back.
    if (rc == SQLITE_OK) {
        open_ = false;
    }
    return rc;
}

namespace
{

constexpr long kBusyRetryNs = 250L * 1000;

// SQLite calls this while a lock is held elsewhere, with attempt counting the earlier calls for
// that wait. Returning 1 tries again; 0 gives up, and the caller gets SQLITE_BUSY.
int retry_busy(void *, int attempt)
{
    // One wait is the run of calls from attempt 0 on; each thread waits on its own.
    thread_local std::chrono::steady_clock::time_point wait_start;
    const auto now = std::chrono::steady_clock::now();
    if (attempt == 0) {
        wait_start = now;
    }
    // Elapsed time is measured instead of counting pauses, because a sleep may last longer than
    // the 0.25 ms asked for.
    if (now - wait_start >= std::chrono::milliseconds(kBusyTimeoutMs)) {
        return 0;
    }
    timespec pause{0, kBusyRetryNs};
    // nanosleep writes the remaining time back into pause, so a signal does not restart the full
    // pause.
    while (nanosleep(&pause, &pause) != 0 && errno == EINTR) {
    }
    return 1;
}

} // namespace

void wait_when_busy(sqlite3 *db)
{
    sqlite3_busy_handler(db, retry_busy, nullptr);
}

bool rc_means_damage(int rc)
{
    // Extended codes keep the primary code in the low byte: SQLITE_CORRUPT_INDEX is 779, and 779 &
    // 0xff is 11, SQLITE_CORRUPT.
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

int exec_sql(sqlite3 *db, const char *sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

int prepare(sqlite3 *db, const char *sql, Stmt *out, bool keep)
{
    sqlite3_stmt *raw = nullptr;
    const int rc = sqlite3_prepare_v3(db, sql, -1, keep ? SQLITE_PREPARE_PERSISTENT : 0, &raw, nullptr);
    // On an error raw is null, so out ends up empty and its former statement is dropped.
    out->reset(raw);
    return rc;
}

int bind_text(sqlite3_stmt *stmt, int index, std::string_view text)
{
    // The caller steps the statement before the text goes away.
    return sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

int run_check(sqlite3 *db, bool full, std::string *report)
{
    Stmt stmt;
    // The argument 1 stops the check at the first fault, which keeps the report short.
    int rc = prepare(db, full ? "PRAGMA integrity_check(1)" : "PRAGMA quick_check(1)", &stmt, false);
    if (rc != SQLITE_OK) {
        return rc;
    }
    rc = sqlite3_step(stmt.get());
    if (rc != SQLITE_ROW) {
        return rc == SQLITE_DONE ? SQLITE_ERROR : rc;
    }
    const unsigned char *text = sqlite3_column_text(stmt.get(), 0);
    *report = text != nullptr ? reinterpret_cast<const char *>(text) : "";
    // The report spans lines; it ends up in a one-line message.
    for (char &c : *report) {
        if (c == '\n') {
            c = ' ';
        }
    }
    return SQLITE_OK;
}

void report_sql_error(sqlite3 *db, int rc, const std::string &what)
{
    // sqlite3_errmsg describes the connection's latest call, so report before using db again.
    const char *detail = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    if ((rc & 0xff) == SQLITE_BUSY) {
        std::fprintf(stderr, "tav_settings: %s: store busy, gave up after %d ms\n", what.c_str(),
                     kBusyTimeoutMs);
    } else {
        std::fprintf(stderr, "tav_settings: %s: %s\n", what.c_str(), detail);
    }
}

void report_error(const std::string &text)
{
    std::fprintf(stderr, "tav_settings: %s\n", text.c_str());
}

} // namespace tav_settings
