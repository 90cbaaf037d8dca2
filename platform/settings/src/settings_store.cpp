// libTavSettings: the store's state and its eight operations.
//
// One connection per process is opened by Start (or by the first call that
// needs it) and kept until Stop, with its statements prepared once. Values are
// never cached: every call reads the last committed state, so a value another
// process commits is seen at the next call. Every change is one transaction,
// synced before the call returns.
#include "tav_settings.h"
#include "tav_settings_test.h"

#include "settings_defaults.h"
#include "settings_files.h"
#include "settings_names.h"
#include "settings_open.h"
#include "settings_print.h"
#include "settings_repair.h"
#include "settings_sql.h"
#include "velox_errno.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>
#include <velox_config.h>

using namespace tav_settings;

namespace
{

struct Store {
    std::mutex lock; // every operation holds it: callers may use several threads
    StorePaths paths = StorePaths::make(VELOX_SETTINGS_DIR, VELOX_SETTINGS_DEFAULTS);
    Connection conn;
    // The last folder error reported: every call that finds the store closed opens it
    // again, and the same error is said once, not by every one of them.
    std::string folder_error;
};

// The state is built on first use and never destroyed: a thread still
// calling in while the process exits finds it intact.
Store &the_store()
{
    union Holder {
        Store store;
        Holder() : store() {}
        ~Holder() {}
    };
    static Holder s_Holder;
    return s_Holder.store;
}

// Opens the store, restoring it first when it is found damaged.
int open_store(Store &store, bool full_check)
{
    if (make_store_dir(store.paths.dir) != 0) {
        std::string error = "cannot create folder " + store.paths.dir + ": " + velox_errno_text(errno);
        if (error != store.folder_error) {
            report_error(error);
            store.folder_error = std::move(error);
        }
        return -1;
    }
    store.folder_error.clear();
    std::string reason;
    OpenResult result = open_connection(store.paths, full_check, &store.conn, &reason);
    if (result == OpenResult::damaged) {
        if (restore_store(store.paths, reason) != 0) {
            return -1;
        }
        result = open_connection(store.paths, full_check, &store.conn, &reason);
        if (result == OpenResult::damaged) {
            report_error("store " + store.paths.db + " still damaged after restore (" + reason + ")");
        }
    }
    return result == OpenResult::ok ? 0 : -1;
}

// A call that finds the file damaged drops the connection, so the next call
// opens the store afresh, which checks it and restores it.
void forget_if_damaged(Store &store, int rc)
{
    if (rc_means_damage(rc)) {
        store.conn.close();
    }
}

// Calls made without Start open the store themselves.
sqlite3 *ensure_open(Store &store)
{
    if (!store.conn.db && open_store(store, false) != 0) {
        return nullptr;
    }
    return store.conn.db.get();
}

bool check_key(const char *key, const char *operation)
{
    if (key == nullptr) {
        report_error(std::string(operation) + ": no key given");
        return false;
    }
    if (!key_is_valid(key)) {
        // Refused keys may hold anything, escape sequences too: printed escaped.
        report_error(std::string(operation) + ": invalid key \"" + printable_text(key) +
                     "\" (1 to 255 printable ASCII characters without blanks)");
        return false;
    }
    return true;
}

// Runs one prepared write statement (key, optional value) as its own
// transaction. Returns the number of rows it changed, or -1 on failure.
int write_one(Store &store, sqlite3_stmt *stmt, std::string_view key, const char *value,
              const std::string &what)
{
    sqlite3 *db = store.conn.db.get();
    WriteTransaction tx(db);
    int rc = tx.begin_rc();
    if (rc == SQLITE_OK) {
        const StmtScope scope(stmt);
        bind_text(stmt, 1, key);
        if (value != nullptr) {
            bind_text(stmt, 2, value);
        }
        rc = sqlite3_step(stmt);
        rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
    }
    const int changed = sqlite3_changes(db);
    if (rc == SQLITE_OK) {
        rc = tx.commit();
    }
    if (rc != SQLITE_OK) {
        report_sql_error(db, rc, what);
        tx.rollback();
        forget_if_damaged(store, rc);
        return -1;
    }
    return changed;
}

// Looks up key. Returns 1 and fills *value when found, 0 when missing, -1 on error.
int read_value(Store &store, const char *key, std::string *value)
{
    sqlite3 *db = ensure_open(store);
    if (db == nullptr) {
        return -1;
    }
    sqlite3_stmt *stmt = store.conn.get.get();
    int rc = SQLITE_OK;
    {
        const StmtScope scope(stmt);
        bind_text(stmt, 1, key);
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            const auto *text = static_cast<const char *>(sqlite3_column_blob(stmt, 0));
            const int bytes = sqlite3_column_bytes(stmt, 0);
            value->assign(text != nullptr ? text : "", static_cast<std::size_t>(bytes));
        }
    }
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) {
        return rc == SQLITE_ROW ? 1 : 0;
    }
    report_sql_error(db, rc, std::string("read ") + key);
    forget_if_damaged(store, rc);
    return -1;
}

} // namespace

extern "C" int Tav_Settings_Start(int load)
{
    Store &store = the_store();
    const std::lock_guard guard(store.lock);
    if (load == 0 && store.conn.db) {
        return 0;
    }
    // "load": open afresh and check the whole file, not only its structure.
    store.conn.close();
    const int result = open_store(store, load != 0);
    if (result == 0) {
        remove_stale_backup_scratch(store.paths);
    }
    return result;
}

extern "C" int Tav_Settings_Stop(int save)
{
    Store &store = the_store();
    const std::lock_guard guard(store.lock);
    if (save == 0) {
        store.conn.close();
        return 0;
    }
    // "save": verify the whole file, restoring it when damaged, then make
    // everything durable in the file itself and refresh the backup.
    store.conn.close();
    int result = open_store(store, true);
    if (result == 0) {
        result = make_durable(store.conn.db.get(), store.paths);
    }
    if (result == 0) {
        result = refresh_backup(store.conn.db.get(), store.paths);
    }
    store.conn.close();
    return result;
}

extern "C" int Tav_Settings_GetAndCompStr(const char *key, const char *text)
{
    Store &store = the_store();
    const std::lock_guard guard(store.lock);
    if (!check_key(key, "compare") || text == nullptr) {
        return -1;
    }
    std::string value;
    const int found = read_value(store, key, &value);
    if (found < 0) {
        return -1;
    }
    return found == 1 && value == text ? 0 : 1;
}

extern "C" int Tav_Settings_Set(const char *key, const char *value)
{
    Store &store = the_store();
    const std::lock_guard guard(store.lock);
    if (!check_key(key, "set")) {
        return -1;
    }
    if (value == nullptr) {
        report_error(std::string("set ") + key + ": no value given");
        return -1;
    }
    if (!value_is_valid(value)) {
        report_error(std::string("set ") + key + ": value longer than " + std::to_string(kMaxValueBytes) +
                     " bytes refused");
        return -1;
    }
    if (ensure_open(store) == nullptr) {
        return -1;
    }
    return write_one(store, store.conn.set.get(), key, value, std::string("set ") + key) < 0 ? -1 : 0;
}

extern "C" int Tav_Settings_GetKeys(const char *key, char *buf, int size)
{
    Store &store = the_store();
    const std::lock_guard guard(store.lock);
    if (buf == nullptr || size <= 0) {
        report_error("get: no buffer given");
        return -1;
    }
    buf[0] = '\0';
    if (!check_key(key, "get")) {
        return -1;
    }
    std::string value;
    const int found = read_value(store, key, &value);
    if (found <= 0) {
        return found < 0 ? -1 : 1;
    }
    if (value.size() >= static_cast<std::size_t>(size)) {
        report_error(std::string("get ") + key + ": value of " + std::to_string(value.size()) +
                     " bytes does not fit a buffer of " + std::to_string(size));
        return -1;
    }
    std::memcpy(buf, value.c_str(), value.size() + 1);
    return 0;
}

extern "C" int Tav_Settings_DelKey(const char *key)
{
    Store &store = the_store();
    const std::lock_guard guard(store.lock);
    if (!check_key(key, "del")) {
        return -1;
    }
    if (ensure_open(store) == nullptr) {
        return -1;
    }
    const int deleted = write_one(store, store.conn.del.get(), key, nullptr, std::string("del ") + key);
    return deleted < 0 ? -1 : deleted == 0 ? 1 : 0;
}

extern "C" int Tav_Settings_ResetToDefault(void)
{
    Store &store = the_store();
    const std::lock_guard guard(store.lock);
    std::string error;
    const auto defaults = read_defaults(store.paths.defaults, &error);
    if (!defaults) {
        report_error("reset refused, settings kept: " + error);
        return -1;
    }
    sqlite3 *db = ensure_open(store);
    if (db == nullptr) {
        return -1;
    }
    WriteTransaction tx(db);
    int rc = tx.begin_rc();
    if (rc == SQLITE_OK) {
        rc = exec_sql(db, "DELETE FROM settings");
    }
    sqlite3_stmt *set = store.conn.set.get();
    for (const auto &[name, value] : *defaults) {
        if (rc != SQLITE_OK) {
            break;
        }
        const StmtScope scope(set);
        bind_text(set, 1, name);
        bind_text(set, 2, value);
        rc = sqlite3_step(set);
        rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
    }
    if (rc == SQLITE_OK) {
        rc = tx.commit();
    }
    if (rc != SQLITE_OK) {
        report_sql_error(db, rc, "reset");
        tx.rollback();
        forget_if_damaged(store, rc);
        return -1;
    }
    return 0;
}

extern "C" int Tav_Settings_ShowAll(const char *pattern, int reserved1, int reserved2)
{
    (void)reserved1;
    (void)reserved2;
    Store &store = the_store();
    const std::lock_guard guard(store.lock);
    if (pattern == nullptr) {
        report_error("show: no pattern given");
        return -1;
    }
    sqlite3 *db = ensure_open(store);
    if (db == nullptr) {
        return -1;
    }
    // Read everything first: printing must not hold the read snapshot open.
    std::string out;
    sqlite3_stmt *list = store.conn.list.get();
    int rc = SQLITE_OK;
    {
        const StmtScope scope(list);
        while ((rc = sqlite3_step(list)) == SQLITE_ROW) {
            const auto *name = static_cast<const char *>(sqlite3_column_blob(list, 0));
            const std::string_view name_text(name != nullptr ? name : "",
                                             static_cast<std::size_t>(sqlite3_column_bytes(list, 0)));
            if (!name_matches(pattern, name_text)) {
                continue;
            }
            const auto *value = static_cast<const char *>(sqlite3_column_blob(list, 1));
            const std::string_view value_text(value != nullptr ? value : "",
                                              static_cast<std::size_t>(sqlite3_column_bytes(list, 1)));
            // For a person at a terminal: nothing stored can reach it as a command.
            out.append(printable_text(name_text)).append("=").append(printable_text(value_text)).append("\n");
        }
    }
    if (rc != SQLITE_DONE) {
        report_sql_error(db, rc, "show");
        forget_if_damaged(store, rc);
        return -1;
    }
    // NOLINTNEXTLINE(cert-err33-c) console output, like the store's printed lines
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fflush(stdout);
    return 0;
}

extern "C" int Tav_Settings_SetPathsForTest(const char *dir, const char *defaults_path)
{
    Store &store = the_store();
    const std::lock_guard guard(store.lock);
    store.conn.close();
    store.folder_error.clear();
    store.paths = StorePaths::make(dir != nullptr ? dir : VELOX_SETTINGS_DIR,
                                   defaults_path != nullptr ? defaults_path : VELOX_SETTINGS_DEFAULTS);
    return 0;
}
