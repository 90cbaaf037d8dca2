// libTavSettings: the camera's persistent key/value settings store.
//
// Shared by veloxui, kmsgsaver and tavset. Every call reads the last committed
// state and every change is committed and synced before the call returns, so
// several processes (and several threads of one process) may use the store at
// once: a value one process sets is seen by the others at their next call.
// A call that waits for another process's lock gives up after 2 s and fails.
//
// Keys are 1 to 255 bytes of printable ASCII without blanks; values are at
// most 1023 bytes. Results: 0 on success, non-zero on failure; a failure other
// than a missing key is also reported in one line on stderr.
#ifndef TAV_SETTINGS_H
#define TAV_SETTINGS_H

#ifdef __cplusplus
extern "C" {
#endif

/* Opens the store, creating it from the shipped defaults when it does not
 * exist. load: 0 for ordinary use (quick check of the file); 1 to re-read and
 * verify the whole file. A damaged store is restored from its backup, or else
 * from the defaults, with one line on stderr. Calls made before Start open the
 * store themselves. */
int Tav_Settings_Start(int load);

/* save: 0 to close; 1 to verify the whole file (restoring it as Start does),
 * move every commit into the file, sync it, refresh the backup, then close. */
int Tav_Settings_Stop(int save);

/* 0 only when the stored value of key equals text exactly; non-zero when it
 * differs or the key is missing. */
int Tav_Settings_GetAndCompStr(const char *key, const char *text);

/* Stores value under key, replacing any earlier value. */
int Tav_Settings_Set(const char *key, const char *value);

/* Copies the value of key into buf (size bytes, terminated). A missing key or
 * a value that does not fit is an error and buf then holds an empty string. */
int Tav_Settings_GetKeys(const char *key, char *buf, int size);

/* Removes key; non-zero (without a message) when it was not there. */
int Tav_Settings_DelKey(const char *key);

/* Replaces all settings with the shipped defaults. When the defaults file
 * cannot be used, nothing is changed and the call fails. */
int Tav_Settings_ResetToDefault(void);

/* Prints every setting whose name matches pattern as NAME=VALUE lines sorted
 * by name on stdout. '*' stands for any text; every other character, '?' and
 * '[' included, matches itself. Control characters, invalid UTF-8 bytes and
 * backslashes are printed escaped (\xNN, \\), so a stored value cannot send
 * commands to a terminal. The two trailing arguments are reserved (0). */
int Tav_Settings_ShowAll(const char *pattern, int reserved1, int reserved2);

#ifdef __cplusplus
}
#endif

#endif
