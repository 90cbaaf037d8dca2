// Opening the store: its files, the connection settings, first creation from the defaults
// and the check for damage.
#include "settings_open.h"

#include "settings_defaults.h"
#include "settings_files.h"
#include "velox_errno.h"

#include <cerrno>

namespace tav_settings
{

namespace
{

// Marks a database file as a settings store of this system ("TAVS").
constexpr int kApplicationId = 0x54415653;
// Must not be 0: a new SQLite database reads user_version as 0, and initialise_if_new takes that
// as "not filled yet".
constexpr int kFormatVersion = 1;

int read_int_pragma(sqlite3 *db, const char *sql, int *value)
{
    Stmt stmt;
    int rc = prepare(db, sql, &stmt, false);
    if (rc != SQLITE_OK) {
        return rc;
    }
    rc = sqlite3_step(stmt.get());
    if (rc != SQLITE_ROW) {
        return rc == SQLITE_DONE ? SQLITE_ERROR : rc;
    }
    *value = sqlite3_column_int(stmt.get(), 0);
    return SQLITE_OK;
}

OpenResult fail(sqlite3 *db, int rc, const std::string &what, std::string *reason)
{
    // Damage is handed back through reason without printing, because restore_store puts the reason
    // into its own line. Any other code is printed here, while db still holds the message.
    if (rc_means_damage(rc)) {
        *reason = what + ": " + sqlite3_errstr(rc);
        return OpenResult::damaged;
    }
    report_sql_error(db, rc, what);
    return OpenResult::failed;
}

// Creates the store's content on first use. Another process may be doing the
// same at this moment: the write lock and a second look at the version decide.
int initialise_if_new(sqlite3 *db, const std::string &defaults_path)
{
    int version = 0;
    int rc = read_int_pragma(db, "PRAGMA user_version", &version);
    // An already filled store leaves here without taking the write lock, so ordinary opens do not
    // queue behind a writer. A foreign non-zero version also passes; verify_store judges it
    // afterwards.
    if (rc != SQLITE_OK || version != 0) {
        return rc;
    }
    WriteTransaction tx(db);
    if (tx.begin_rc() != SQLITE_OK) {
        return tx.begin_rc();
    }
    // Two processes may both have read 0 above. The first gets the lock, writes version 1 and
    // commits; the second waits in BEGIN IMMEDIATE, reads 1 here and returns, and tx rolls its
    // empty transaction back.
    rc = read_int_pragma(db, "PRAGMA user_version", &version);
    if (rc != SQLITE_OK || version != 0) {
        return rc;
    }
    std::string defaults_error;
    rc = create_schema(db, defaults_path, &defaults_error);
    // Returning without commit lets tx undo the table and any rows, so the version stays 0 and the
    // next open starts over.
    if (rc != SQLITE_OK) {
        return rc;
    }
    rc = tx.commit();
    if (rc == SQLITE_OK && !defaults_error.empty()) {
        report_error("defaults unusable (" + defaults_error + "); new store created without settings");
    }
    return rc;
}

int prepare_statements(Connection *conn)
{
    sqlite3 *db = conn->db.get();
    // Compiling needs the settings table to exist, so this runs after initialise_if_new and
    // verify_store. The first failure skips the rest and is returned; open_connection then closes
    // whatever was prepared.
    int rc = prepare(db, "SELECT value FROM settings WHERE name = ?1", &conn->get, true);
    if (rc == SQLITE_OK) {
        rc = prepare(db,
                     "INSERT INTO settings(name, value) VALUES(?1, ?2) "
                     "ON CONFLICT(name) DO UPDATE SET value = excluded.value",
                     &conn->set, true);
    }
    if (rc == SQLITE_OK) {
        rc = prepare(db, "DELETE FROM settings WHERE name = ?1", &conn->del, true);
    }
    if (rc == SQLITE_OK) {
        rc = prepare(db, "SELECT name, value FROM settings ORDER BY name", &conn->list, true);
    }
    return rc;
}

} // namespace

StorePaths StorePaths::make(const std::string &dir, const std::string &defaults)
{
    StorePaths paths;
    paths.dir = dir;
    paths.db = dir + "/settings.db";
    paths.backup = paths.db + ".bak";
    paths.defaults = defaults;
    return paths;
}

void Connection::close()
{
    get.reset();
    set.reset();
    del.reset();
    list.reset();
    db.reset();
}

// Opens no transaction of its own: initialise_if_new wraps it in one so that other processes see
// all of it or nothing. Unusable defaults are not an error code; only SQLite failures are.
int create_schema(sqlite3 *db, const std::string &defaults_path, std::string *defaults_error)
{
    int rc = exec_sql(db, "CREATE TABLE IF NOT EXISTS settings("
                          "name TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID");
    if (rc != SQLITE_OK) {
        return rc;
    }
    if (const auto defaults = read_defaults(defaults_path, defaults_error)) {
        Stmt insert;
        // With OR REPLACE a name that appears twice in the defaults keeps its last value instead
        // of failing on the primary key.
        rc = prepare(db, "INSERT OR REPLACE INTO settings(name, value) VALUES(?1, ?2)", &insert, false);
        for (const auto &[name, value] : *defaults) {
            if (rc != SQLITE_OK) {
                break;
            }
            bind_text(insert.get(), 1, name);
            bind_text(insert.get(), 2, value);
            rc = sqlite3_step(insert.get());
            // The statement must be reset before the next pair can be bound; SQLite refuses to
            // bind on one that has been stepped and not reset.
            rc = rc == SQLITE_DONE ? sqlite3_reset(insert.get()) : rc;
        }
        if (rc != SQLITE_OK) {
            return rc;
        }
    }
    // Pragmas take no bound parameters; these are our own constants.
    rc = exec_sql(db, ("PRAGMA application_id = " + std::to_string(kApplicationId)).c_str());
    if (rc == SQLITE_OK) {
        rc = exec_sql(db, ("PRAGMA user_version = " + std::to_string(kFormatVersion)).c_str());
    }
    return rc;
}

// Two answers are kept apart: the return code says whether the checks could run, *problem says
// what they found. SQLITE_OK alone therefore does not mean a sound store; callers must look at
// both.
int verify_store(sqlite3 *db, bool full_check, std::string *problem)
{
    problem->clear();
    std::string report;
    int rc = run_check(db, full_check, &report);
    if (rc != SQLITE_OK) {
        return rc;
    }
    // SQLite's check gives the single row "ok" when it finds nothing; any other text describes a
    // fault.
    if (report != "ok") {
        *problem = (full_check ? "integrity check: " : "quick check: ") + report;
        return SQLITE_OK;
    }
    int version = 0;
    int app_id = 0;
    rc = read_int_pragma(db, "PRAGMA user_version", &version);
    if (rc == SQLITE_OK) {
        rc = read_int_pragma(db, "PRAGMA application_id", &app_id);
    }
    if (rc != SQLITE_OK) {
        return rc;
    }
    if (app_id != kApplicationId || version != kFormatVersion) {
        *problem = "not a settings store of format " + std::to_string(kFormatVersion) + " (id " +
                   std::to_string(app_id) + ", version " + std::to_string(version) + ")";
        return SQLITE_OK;
    }
    Stmt probe;
    // Never stepped: compiling alone fails with SQLITE_ERROR when the table or one of the two
    // columns is missing, and that becomes a problem rather than an error code. Other codes, such
    // as busy, go back as they are.
    rc = prepare(db, "SELECT name, value FROM settings LIMIT 0", &probe, false);
    if (rc == SQLITE_ERROR) {
        *problem = "settings table missing or malformed";
        return SQLITE_OK;
    }
    return rc;
}

OpenResult open_connection(const StorePaths &paths, bool full_check, Connection *conn, std::string *reason)
{
    conn->close();
    // Must be asked before create_private_file, which would make the database file exist and hide
    // that its folder entry is new.
    const bool new_files = !path_exists(paths.db) || !path_exists(paths.db + "-wal");
    // Made owner-only here; SQLite gives its -wal and -shm files the same mode.
    if (create_private_file(paths.db) != 0) {
        report_error("cannot create " + paths.db + ": " + velox_errno_text(errno));
        return OpenResult::failed;
    }
    sqlite3 *raw = nullptr;
    int rc = sqlite3_open_v2(paths.db.c_str(), &raw,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // SQLite usually hands back a handle even when opening fails, and it has to be closed too, so
    // it is owned before rc is looked at.
    conn->db.reset(raw);
    sqlite3 *db = conn->db.get();
    if (rc != SQLITE_OK) {
        report_sql_error(db, rc, "cannot open " + paths.db);
        conn->close();
        return OpenResult::failed;
    }
    sqlite3_extended_result_codes(db, 1);
    wait_when_busy(db);
    // Keep the -wal file when the last user closes: it is created once and its
    // folder entry made durable then, instead of on every first write.
    int persist_wal = 1;
    sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &persist_wal);

    OpenResult result = OpenResult::ok;
    // sqlite3_open_v2 does not read the file yet, so a broken header first shows up around here,
    // as SQLITE_NOTADB.
    rc = exec_sql(db, "PRAGMA journal_mode = WAL");
    if (rc == SQLITE_OK) {
        // In WAL mode FULL syncs the log at every commit; make_durable relies on this when it
        // accepts a checkpoint that was held up.
        rc = exec_sql(db, "PRAGMA synchronous = FULL");
    }
    // With a size limit set, the last user to close truncates the checkpointed
    // log, so the next first open does not read megabytes of old log.
    if (rc == SQLITE_OK) {
        rc = exec_sql(db, "PRAGMA journal_size_limit = 1048576");
    }
    if (rc == SQLITE_OK) {
        rc = initialise_if_new(db, paths.defaults);
    }
    std::string problem;
    if (rc == SQLITE_OK) {
        rc = verify_store(db, full_check, &problem);
    }
    if (rc == SQLITE_OK && !problem.empty()) {
        *reason = problem;
        result = OpenResult::damaged;
    } else if (rc == SQLITE_OK) {
        rc = prepare_statements(conn);
    }
    // Reached by a failure of any step above, prepare_statements included. It must come before
    // close(), as fail reads the message from the connection.
    if (rc != SQLITE_OK) {
        result = fail(db, rc, "cannot open " + paths.db, reason);
    }
    if (result != OpenResult::ok) {
        conn->close();
        return result;
    }
    // An fsync of a file does not cover its name in the folder, hence this sync after a first
    // creation. A failure is only reported; the store stays open.
    if (new_files && sync_path(paths.dir, true) != 0) {
        report_error("cannot sync folder " + paths.dir);
    }
    return OpenResult::ok;
}

} // namespace tav_settings
