// Opening the store: the files, the connection settings, first creation from
// the defaults and the check for damage.
#ifndef TAV_SETTINGS_OPEN_H
#define TAV_SETTINGS_OPEN_H

#include "settings_sql.h"

#include <string>

namespace tav_settings
{

// The files of one store. The database and its backup sit in one folder.
struct StorePaths {
    std::string dir;
    std::string db;       // dir + "/settings.db" (with -wal and -shm beside it)
    std::string backup;   // dir + "/settings.db.bak", refreshed by a save
    std::string defaults; // the shipped defaults file

    static StorePaths make(const std::string &dir, const std::string &defaults);
};

// An open connection with the statements every call uses, prepared once.
// Statements come after the connection so they are finalized first.
struct Connection {
    Db db;
    Stmt get;
    Stmt set;
    Stmt del;
    Stmt list;

    void close();
};

enum class OpenResult {
    ok,
    damaged, // the file is damaged: restore it, then open again
    failed,  // any other failure, already reported on stderr
};

// Opens the store, creating it from the defaults when it does not exist yet.
// full_check runs SQLite's whole integrity check, else its quick check.
// On damaged, *reason says what was found and conn is closed.
OpenResult open_connection(const StorePaths &paths, bool full_check, Connection *conn, std::string *reason);

// Fills a fresh, empty database with the table and the given defaults file's
// settings and marks it as ours. Returns an SQLite result code; a defaults file
// that cannot be used leaves the table empty and *defaults_error says why.
int create_schema(sqlite3 *db, const std::string &defaults_path, std::string *defaults_error);

// Checks that db is a sound store of ours: SQLite's check, format version and table.
// Returns SQLITE_OK with *problem empty when it is sound.
int verify_store(sqlite3 *db, bool full_check, std::string *problem);

} // namespace tav_settings

#endif
