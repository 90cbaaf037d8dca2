// Durable saves, the backup copy and its scratch files, and restoring a damaged store.
#include "settings_repair.h"

#include "settings_files.h"
#include "velox_errno.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <signal.h>
#include <system_error>
#include <unistd.h>

namespace tav_settings
{

namespace
{

// Opens the backup read-only and checks it whole; an empty handle when it
// cannot be used, *why then says why.
Db open_sound_backup(const std::string &path, std::string *why)
{
    if (!path_exists(path)) {
        *why = "no backup";
        return {};
    }
    sqlite3 *raw = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    Db db(raw);
    std::string problem;
    if (rc == SQLITE_OK) {
        wait_when_busy(db.get());
        rc = verify_store(db.get(), true, &problem);
    }
    if (rc != SQLITE_OK) {
        *why = "backup " + path + " unusable (" + sqlite3_errstr(rc) + ")";
        return {};
    }
    if (!problem.empty()) {
        *why = "backup " + path + " damaged too (" + problem + ")";
        return {};
    }
    return db;
}

// A store in memory holding the defaults (or nothing when they are unusable).
Db defaults_store(const std::string &defaults_path, std::string *defaults_error, int *rc)
{
    sqlite3 *raw = nullptr;
    *rc = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    Db db(raw);
    if (*rc == SQLITE_OK) {
        *rc = create_schema(db.get(), defaults_path, defaults_error);
    }
    return db;
}

// Copies every page of src over the store file at path (creating it when
// missing) through SQLite's own locking, then puts it back in WAL mode.
int copy_store_into(const std::string &path, sqlite3 *src)
{
    if (create_private_file(path) != 0) {
        return SQLITE_CANTOPEN;
    }
    sqlite3 *raw = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &raw,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    Db dest(raw);
    if (rc != SQLITE_OK) {
        return rc;
    }
    wait_when_busy(dest.get());
    int persist_wal = 1;
    sqlite3_file_control(dest.get(), "main", SQLITE_FCNTL_PERSIST_WAL, &persist_wal);
    rc = exec_sql(dest.get(), "PRAGMA synchronous = FULL");
    if (rc != SQLITE_OK) {
        return rc;
    }
    sqlite3_backup *copy = sqlite3_backup_init(dest.get(), "main", src, "main");
    if (copy == nullptr) {
        return sqlite3_errcode(dest.get());
    }
    rc = sqlite3_backup_step(copy, -1);
    const int finish_rc = sqlite3_backup_finish(copy);
    if (rc != SQLITE_DONE) {
        return rc;
    }
    if (finish_rc != SQLITE_OK) {
        return finish_rc;
    }
    rc = exec_sql(dest.get(), "PRAGMA journal_mode = WAL");
    if (rc != SQLITE_OK) {
        return rc;
    }
    std::string problem;
    rc = verify_store(dest.get(), true, &problem);
    return rc == SQLITE_OK && !problem.empty() ? SQLITE_CORRUPT : rc;
}

// Puts the damaged file (and its log) aside under a ".damaged" name for a
// later look and starts a new file. Returns the aside name or "" on failure.
std::string move_damaged_aside(const StorePaths &paths)
{
    std::string aside = paths.db + ".damaged";
    if (::rename(paths.db.c_str(), aside.c_str()) != 0) {
        return "";
    }
    ::unlink((aside + "-wal").c_str());
    if (::rename((paths.db + "-wal").c_str(), (aside + "-wal").c_str()) != 0 && errno != ENOENT) {
        ::unlink((paths.db + "-wal").c_str());
    }
    ::unlink((paths.db + "-shm").c_str());
    sync_path(paths.dir, true);
    return aside;
}

constexpr const char *kScratchInfix = ".tmp";

std::string backup_scratch_path(const StorePaths &paths, pid_t pid)
{
    return paths.backup + kScratchInfix + std::to_string(pid);
}

// The pid in a scratch copy's file name, or 0 when the name is not one.
pid_t scratch_pid(const std::string &name, const std::string &prefix)
{
    if (name.size() <= prefix.size() || name.size() > prefix.size() + 9 ||
        name.compare(0, prefix.size(), prefix) != 0) {
        return 0;
    }
    pid_t pid = 0;
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') {
            return 0;
        }
        pid = pid * 10 + (name[i] - '0');
    }
    return pid;
}

} // namespace

void remove_stale_backup_scratch(const StorePaths &paths)
{
    const std::string prefix = std::filesystem::path(paths.backup).filename().string() + kScratchInfix;
    std::error_code ec;
    for (const auto &entry : std::filesystem::directory_iterator(paths.dir, ec)) {
        const pid_t pid = scratch_pid(entry.path().filename().string(), prefix);
        if (pid <= 0) {
            continue;
        }
        // Our own pid: no save of ours runs while the store is being started.
        const bool gone = pid == ::getpid() || (::kill(pid, 0) != 0 && errno == ESRCH);
        if (gone && entry.is_regular_file(ec)) {
            ::unlink(entry.path().c_str());
        }
    }
}

int make_durable(sqlite3 *db, const StorePaths &paths)
{
    Stmt stmt;
    int rc = prepare(db, "PRAGMA wal_checkpoint(TRUNCATE)", &stmt, false);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt.get());
    }
    // A checkpoint held up by another process's reader is not a failure:
    // every commit is already synced in the log.
    if (rc != SQLITE_ROW) {
        report_sql_error(db, rc, "save " + paths.db);
        return -1;
    }
    if (sync_path(paths.db, false) != 0) {
        report_error("cannot sync " + paths.db + ": " + velox_errno_text(errno));
        return -1;
    }
    return 0;
}

int refresh_backup(sqlite3 *db, const StorePaths &paths)
{
    const std::string tmp = backup_scratch_path(paths, ::getpid());
    ::unlink(tmp.c_str());
    // VACUUM INTO fills an empty file it is given; made here, it is owner-only.
    if (create_private_file(tmp) != 0) {
        report_error("cannot write backup " + tmp + ": " + velox_errno_text(errno));
        return -1;
    }
    Stmt stmt;
    int rc = prepare(db, "VACUUM INTO ?1", &stmt, false);
    if (rc == SQLITE_OK) {
        bind_text(stmt.get(), 1, tmp);
        rc = sqlite3_step(stmt.get());
        rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
    }
    if (rc != SQLITE_OK) {
        report_sql_error(db, rc, "cannot write backup " + tmp);
        ::unlink(tmp.c_str());
        return -1;
    }
    if (sync_path(tmp, false) != 0 || durable_rename(tmp, paths.backup, paths.dir) != 0) {
        report_error("cannot put backup " + paths.backup + " in place: " + velox_errno_text(errno));
        ::unlink(tmp.c_str());
        return -1;
    }
    return 0;
}

int restore_store(const StorePaths &paths, const std::string &reason)
{
    std::string what = "store " + paths.db + " damaged (" + reason + "); ";
    std::string why_not_backup;
    Db source = open_sound_backup(paths.backup, &why_not_backup);
    if (source) {
        what += "restored from backup " + paths.backup;
    } else {
        std::string defaults_error;
        int rc = SQLITE_OK;
        source = defaults_store(paths.defaults, &defaults_error, &rc);
        if (rc != SQLITE_OK) {
            report_error(what + why_not_backup + "; cannot build defaults: " + sqlite3_errstr(rc));
            return -1;
        }
        if (defaults_error.empty()) {
            what += why_not_backup + ", reset to defaults from " + paths.defaults;
        } else {
            what += why_not_backup + ", defaults unusable (" + defaults_error + "): store emptied";
        }
    }

    int rc = copy_store_into(paths.db, source.get());
    if (rc != SQLITE_OK) {
        // The file is beyond repair in place (for example its header is gone).
        const std::string aside = move_damaged_aside(paths);
        if (aside.empty()) {
            report_error(what + "; failed: cannot move damaged file aside: " + velox_errno_text(errno));
            return -1;
        }
        what += "; damaged file kept as " + aside;
        rc = copy_store_into(paths.db, source.get());
        sync_path(paths.dir, true);
    }
    if (rc != SQLITE_OK) {
        report_error(what + "; failed: " + sqlite3_errstr(rc));
        return -1;
    }
    report_error(what);
    return 0;
}

} // namespace tav_settings
