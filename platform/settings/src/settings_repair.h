// Keeping the store sound: durable saves, the backup copy, and restoring a
// damaged store from that backup or else from the defaults.
#ifndef TAV_SETTINGS_REPAIR_H
#define TAV_SETTINGS_REPAIR_H

#include "settings_open.h"

#include <string>

namespace tav_settings
{

// Moves everything committed into the database file itself and syncs it.
// 0 on success.
int make_durable(sqlite3 *db, const StorePaths &paths);

// Writes a fresh copy of the store beside it and renames it over the backup,
// so the backup is always whole. 0 on success (else reported on stderr).
int refresh_backup(sqlite3 *db, const StorePaths &paths);

// Removes the backup's scratch copies ("settings.db.bak.tmp<pid>") that saves killed
// while writing the backup left in the store folder. A copy whose process still runs
// is kept: that save may be writing it at this moment.
void remove_stale_backup_scratch(const StorePaths &paths);

// Replaces the content of a damaged store (no connection of ours may be open)
// with the backup when that is sound, else with the defaults. Writes one line
// on stderr saying what was found and what was done. 0 on success.
int restore_store(const StorePaths &paths, const std::string &reason);

} // namespace tav_settings

#endif
