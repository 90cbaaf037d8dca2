// One veloxui at a time: a second one would draw on the same screen, feed the watchdog
// and tell the recorder its page, against the one already running.
#ifndef TAV_UI_INSTANCE_LOCK_H
#define TAV_UI_INSTANCE_LOCK_H

// The lock file on the board (behind VELOX_ROOT in relocated builds).
#define TAV_UI_INSTANCE_LOCK_FILE "/tmp/veloxui.lock"

// Takes the lock of lock_path (nullptr: the lock file above) for the rest of the process's
// life. 0 when it is held now, or when the file cannot be used as a lock at all (said in one
// line: the program then runs unguarded rather than not at all); -1, with one line, when
// another process holds it. The file is made mode 0600 and never reached through a link.
int tav_ui_instance_lock(const char *lock_path);
// Test seam: lets the lock go, as the end of the process would.
void tav_ui_instance_unlock(void);

#endif
