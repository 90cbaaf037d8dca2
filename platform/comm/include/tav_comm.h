// libTavComm: small shell, file, thread, clock and log-level helpers for the
// camera's daemons. Results: 0 (or a count) on success, -1 on failure unless a
// function says otherwise.
#ifndef TAV_COMM_H
#define TAV_COMM_H

#include <pthread.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Print level used when the level file is missing or unreadable: ERR, WAR and INF lines. */
#define TAV_COMM_PRINT_LEV_DEFAULT 3

/*
 * Runs cmd with /bin/sh -c and keeps up to size - 1 bytes of its standard
 * output in out, always zero-terminated (out may be NULL when size is 0).
 * Output beyond that is read and dropped so the command never blocks on a
 * full pipe. The child is always reaped. Returns the command's exit status,
 * 128 + the signal number when it was killed, or -1 when it could not run.
 */
int Tav_Comm_Cmd(const char *cmd, char *out, int size);

/* Runs cmd with /bin/sh -c and waits for it. Same result as Tav_Comm_Cmd. */
int Tav_Comm_SystemEx(const char *cmd);

/*
 * Opens path without waiting, reads at most max bytes once and closes it.
 * Returns the number of bytes read; 0 when there was nothing to read (or no
 * writer on a FIFO), -1 on an error.
 */
int Tav_Comm_ReadDev_NonBlock(const char *path, void *buf, int max);

/*
 * Appends count bytes to path, creating the file (mode 0666 before the
 * umask) when needed. Writes all bytes or none: after a short write (disk
 * full) the file is cut back to its former size. Only a regular file is
 * written: a symbolic link at path is not followed, and a FIFO, device or
 * folder there is refused without waiting. Returns 0 or -1.
 */
int Tav_Comm_AppendFile(const char *path, const void *data, int count);

/* Size of path in bytes, -1 when it cannot be read. */
long long Tav_Comm_GetFileSize(const char *path);

/*
 * Sets (hide != 0) or clears the hidden attribute of path. On a FAT file
 * system this is the FAT "hidden" attribute; elsewhere hidden files are the
 * ones whose names start with a dot, so nothing is changed and the call
 * succeeds. Like Tav_Comm_AppendFile it acts only on a regular file, never
 * through a symbolic link. Returns -1 when path does not exist, is not a
 * regular file, or the attribute cannot be set.
 */
int Tav_Comm_SetFileHide(const char *path, int hide);

/*
 * Starts fn (called with NULL) on a new joinable thread whose function has at
 * least stack_size bytes of stack for itself: the system's minimum thread stack
 * is added on top, since the C library keeps the thread's own block and its
 * thread-local storage in the same stack. Returns 0 and stores the handle in
 * *thread, or the pthread error number (-1 for bad arguments).
 */
int Tav_Comm_CreateThread(pthread_t *thread, void *(*fn)(void *), int stack_size);

/*
 * The current print level. It is read from the file VELOX_ROOT
 * "/tmp/tav_print_level" (one decimal number, e.g. "echo 4 >
 * /tmp/tav_print_level"), at the first call and again at most once a second,
 * so it can be changed while a program runs. Without a readable number the
 * level is TAV_COMM_PRINT_LEV_DEFAULT.
 */
int Tav_Comm_GetPrintLev(void);

/* Local wall-clock time as "YYYY-MM-DD HH:MM:SS"; the text belongs to the calling thread. */
const char *TavSysRtcTime(void);

/* Time since boot from the monotonic clock, in tenths of a second. */
int TavSysRnuningTime(void);

#ifdef __cplusplus
}
#endif

#endif
