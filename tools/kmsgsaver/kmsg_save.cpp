// One save pass of the kernel log to the card, the card test and the hold at the end.
#include "kmsg_save.h"

#include "kmsg_diag.h"
#include "kmsg_paths.h"
#include "tav_comm.h"

#include <cstring>
#include <pthread.h>
#include <string>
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

class SaveLock
{
  public:
    SaveLock()
    {
        pthread_mutex_lock(&s_LogSaveMutex);
    }
    ~SaveLock()
    {
        pthread_mutex_unlock(&s_LogSaveMutex);
    }
    SaveLock(const SaveLock &) = delete;
    SaveLock &operator=(const SaveLock &) = delete;
};

void TavLogRotate(const KmsgPaths &paths)
{
    // The paths are fixed by the build; quoting keeps a root with blanks intact.
    const std::string cmd = "mv " + TavKmsgShellQuote(paths.logNew) + " " + TavKmsgShellQuote(paths.logOld);
    Tav_Comm_SystemEx(cmd.c_str());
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
            if (Tav_Comm_AppendFile(paths.logNew, buf, n) == 0) {
                drained += n;
            }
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
    timespec until{};
    clock_gettime(CLOCK_MONOTONIC, &until);
    const long long nsec = until.tv_nsec + (KMSG_HOLD_WAIT_MS % 1000) * 1000000LL;
    until.tv_sec += KMSG_HOLD_WAIT_MS / 1000 + static_cast<time_t>(nsec / 1000000000LL);
    until.tv_nsec = static_cast<long>(nsec % 1000000000LL);
    return pthread_mutex_clocklock(&s_LogSaveMutex, CLOCK_MONOTONIC, &until) == 0 ? 0 : -1;
}
