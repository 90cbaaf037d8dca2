/*
 * libTavSettings: the camera's persistent key/value settings store.
 *
 * Shared by veloxui, kmsgsaver and tavset. Every call opens what it needs and
 * commits before it returns, so several processes may use the store at once.
 * Results: 0 on success, non-zero on failure (an error line goes to stderr).
 */
#ifndef TAV_SETTINGS_H
#define TAV_SETTINGS_H

#ifdef __cplusplus
extern "C" {
#endif

/* load: 0 for ordinary use, 1 to re-read and verify the stored settings. */
int Tav_Settings_Start(int load);

/* save: 0 to close, 1 to verify, make durable and refresh the backup, then close. */
int Tav_Settings_Stop(int save);

/* 0 only when the stored value of key equals text exactly. */
int Tav_Settings_GetAndCompStr(const char *key, const char *text);

int Tav_Settings_Set(const char *key, const char *value);

/* Copies the value of key into buf (size bytes, terminated). A value that does
 * not fit is an error and buf then holds an empty string. */
int Tav_Settings_GetKeys(const char *key, char *buf, int size);

int Tav_Settings_DelKey(const char *key);

int Tav_Settings_ResetToDefault(void);

/* Prints every setting whose name matches pattern ('*' = any text) as
 * NAME=VALUE lines sorted by name. The two trailing arguments are reserved (0). */
int Tav_Settings_ShowAll(const char *pattern, int reserved1, int reserved2);

#ifdef __cplusplus
}
#endif

#endif
