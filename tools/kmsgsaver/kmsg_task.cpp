// The save task and the three control actions that the FIFO words trigger.
#include "kmsg_task.h"

#include "kmsg_diag.h"
#include "kmsg_paths.h"
#include "kmsg_save.h"
#include "tav_comm.h"
#include "tav_settings.h"

#include <atomic>
#include <cstdlib>
#include <pthread.h>
#include <unistd.h>

namespace
{

// Main thread only.
pthread_t s_TavDbgThread{};
bool s_TavDbgThreadMade = false;

// Words shared by the main thread and the task.
std::atomic<int> s_ExitDbgManager{0};   // non-zero: saving is paused
std::atomic<int> s_LogStoped{1};        // set by the task at each step of its wait
std::atomic<int> s_LogGapSec{3};        // seconds between passes; 1 after "PwrOff"
std::atomic<char *> s_pBuffer{nullptr}; // allocated once by the task, kept for the process

bool TavLogEnabled()
{
    return Tav_Settings_GetAndCompStr("Camera.Menu.DeviceLog", "ON") == 0;
}

void TavLogWaitGap()
{
    const int steps = s_LogGapSec.load() * 1000 / KMSG_GAP_STEP_MS;
    for (int i = 0; i < steps; ++i) {
        s_LogStoped = 1;
        usleep(KMSG_GAP_STEP_MS * 1000);
    }
}

} // namespace

void *TavLogKmsgTask(void *)
{
    KMSG_INF("enter\n");
    if (s_pBuffer.load() == nullptr) {
        // malloc, not new: the buffer lives until the process ends and is never freed.
        s_pBuffer = static_cast<char *>(malloc(KMSG_READ_BUF_SIZE));
        if (s_pBuffer.load() == nullptr) {
            KMSG_ERR("error!\n");
            pthread_detach(pthread_self());
            KMSG_INF("exit\n");
            return nullptr;
        }
    }
    char *buf = s_pBuffer.load();

    Tav_Settings_Start(0);

    while (TavIsTfMounted() == 0) {
        if (s_ExitDbgManager.load() != 0) {
            break;
        }
        usleep(300 * 1000);
    }
    if (TavLogEnabled()) {
        TavLogSave(buf, 1);
    }

    for (;;) {
        if (s_ExitDbgManager.load() == 0 && TavLogEnabled()) {
            TavLogSave(buf, 0);
        }
        do {
            TavLogWaitGap();
        } while (s_ExitDbgManager.load() != 0);
    }
    return nullptr;
}

void Tav_Dbg_StartLogKmsg(void)
{
    Tav_Comm_SetFileHide(TavKmsgPaths().logNew, 1);
    Tav_Comm_SetFileHide(TavKmsgPaths().logOld, 1);

    if (s_TavDbgThreadMade) {
        // "allready" is the system's own spelling, relied on by log readers: keep it.
        KMSG_WAR("allready running...\n");
        s_ExitDbgManager = 0;
        return;
    }
    s_ExitDbgManager = 0;
    const int ret = Tav_Comm_CreateThread(&s_TavDbgThread, TavLogKmsgTask, KMSG_TASK_STACK_SIZE);
    if (ret != 0) {
        KMSG_ERR("pthread_create failed ret=%d\n", ret);
        return;
    }
    s_TavDbgThreadMade = true;
    pthread_setname_np(s_TavDbgThread, "TavLogKmsgTask");
}

void Tav_Dbg_StopLogKmsg(void)
{
    KMSG_INF("enter\r\n");
    s_ExitDbgManager = 1;
    s_LogStoped = 0;
    for (int i = 0; i < 4; ++i) {
        usleep(100 * 1000);
        if (i < 3 && s_LogStoped.load() != 0) {
            break;
        }
    }
    KMSG_INF("exit\r\n");
}

void Tav_Dbg_SaveLog_PwrOff(void)
{
    char *buf = s_pBuffer.load();
    if (buf != nullptr && TavLogEnabled()) {
        TavLogSave(buf, 1);
    }
    s_LogGapSec = 1;
}
