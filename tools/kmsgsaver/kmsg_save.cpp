// One save pass of the kernel log to the card, the card test and the hold at the end.
#include "kmsg_save.h"

#include "kmsg_diag.h"
#include "kmsg_paths.h"
#include "tav_comm.h"

#include <cstdio>
#include <cstring>
#include <pthread.h>
#include <time.h>
#include <unistd.h>

namespace
{

// Held for the whole of one pass; it also guards the shared read buffer and
// the two words below.
pthread_mutex_t s_LogSaveMutex = PTHREAD_MUTEX_INITIALIZER;

// Bytes at the start of s_LogPendingBuf that were read from the kernel log but
// could not be appended (card full, folder gone). Reading the kernel log
// consumes it, so the next pass appends these bytes again instead of reading.
char *s_LogPendingBuf = nullptr;
int s_LogPendingLen = 0;

// Locks m, waiting at most KMSG_HOLD_WAIT_MS by the monotonic clock. 0 when taken.
int LockWithinHoldWait(pthread_mutex_t *m)
{
    timespec until{};
    clock_gettime(CLOCK_MONOTONIC, &until);
    const long long nsec = until.tv_nsec + (KMSG_HOLD_WAIT_MS % 1000) * 1000000LL;
    until.tv_sec += KMSG_HOLD_WAIT_MS / 1000 + static_cast<time_t>(nsec / 1000000000LL);
    until.tv_nsec = static_cast<long>(nsec % 1000000000LL);
    return pthread_mutex_clocklock(m, CLOCK_MONOTONIC, &until) == 0 ? 0 : -1;
}

// The pass lock, taken with a bounded wait: a pass hanging on the card (its card
// test or sync) must not block the caller for good. "PwrOff" runs its pass on
// the main thread, which must still read "Quit" after it.
class SaveLock
{
  public:
    SaveLock() : held_(LockWithinHoldWait(&s_LogSaveMutex) == 0) {}
    ~SaveLock()
    {
        if (held_) {
            pthread_mutex_unlock(&s_LogSaveMutex);
        }
    }
    bool held() const
    {
        return held_;
    }
    SaveLock(const SaveLock &) = delete;
    SaveLock &operator=(const SaveLock &) = delete;

  private:
    bool held_;
};

void TavLogRotate(const KmsgPaths &paths)
{
    // rename(2), not "mv" through a shell: no command is built from paths, a
    // link at the old file's name is replaced, not followed (mv moves the log
    // into a folder such a link points to), and the move is atomic on the card.
    (void)rename(paths.logNew, paths.logOld);
}

} // namespace

int TavIsTfMounted(void)
{
    char out[KMSG_TF_TEST_OUT_SIZE];
    memset(out, 0, sizeof(out));
    Tav_Comm_Cmd("df | grep mmcblk", out, sizeof(out));
    return strstr(out, "mmcblk") != nullptr ? 1 : 0;
}

int TavLogSave(char *buf, int verbose)
{
    if (buf == nullptr) {
        return -1;
    }
    SaveLock lock;
    if (!lock.held()) {
        // Another pass is stuck on the card; what this one would read stays in the kernel log.
        if (verbose) {
            KMSG_DBG("busy!\n");
        }
        return -2;
    }
    const KmsgPaths &paths = TavKmsgPaths();

    const int mounted = TavIsTfMounted();
    if (verbose) {
        KMSG_DBG("MountDev=%d!\n", mounted);
    }
    if (!mounted) {
        return -1;
    }
    int got = 0;
    if (s_LogPendingLen > 0 && s_LogPendingBuf == buf) {
        got = s_LogPendingLen;
    } else {
        got = Tav_Comm_ReadDev_NonBlock(paths.kmsg, buf, KMSG_READ_BUF_SIZE);
    }
    s_LogPendingLen = 0;
    if (got <= 0) {
        return 0;
    }
    if (Tav_Comm_AppendFile(paths.logNew, buf, got) != 0) {
        if (verbose) {
            KMSG_DBG("error!\n");
        }
        s_LogPendingBuf = buf;
        s_LogPendingLen = got;
        return -1;
    }
    const long long size = Tav_Comm_GetFileSize(paths.logNew);
    if (size > KMSG_ROTATE_SIZE) {
        KMSG_DBG("switch kmsg file!\n");
        TavLogRotate(paths);
    }
    if (verbose) {
        KMSG_DBG("ok (%d (%d)bytes)!\n", got, static_cast<int>(size));
        // Follow-up reads; kept in this function so that their lines carry its name.
        int drained = 0;
        for (int i = 0; i < KMSG_DRAIN_READS; ++i) {
            const int n = Tav_Comm_ReadDev_NonBlock(paths.kmsg, buf, KMSG_DRAIN_READ_SIZE);
            if (n <= 0) {
                break;
            }
            if (Tav_Comm_AppendFile(paths.logNew, buf, n) != 0) {
                // The kernel log gave these bytes up: keep them for the next pass,
                // like the first read's, and read no more now.
                s_LogPendingBuf = buf;
                s_LogPendingLen = n;
                KMSG_DBG("error!\n");
                break;
            }
            drained += n;
            sync();
            KMSG_DBG("ok%d (%d bytes) sync!\n", i, n);
            if (n < KMSG_DRAIN_READ_SIZE) {
                break;
            }
        }
        sync();
        return got + drained;
    }
    sync();
    return got;
}

int TavLogSaveHold(void)
{
    return LockWithinHoldWait(&s_LogSaveMutex);
}
