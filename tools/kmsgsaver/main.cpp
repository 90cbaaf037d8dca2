// kmsgsaver: copies the kernel log to the memory card while the setting
// "Camera.Menu.DeviceLog" is "ON"; driven by words written into its FIFO.
#include "kmsg_fifo.h"
#include "kmsg_save.h"
#include "kmsg_task.h"
#include "kmsg_words.h"

#include <cstdio>
#include <unistd.h>

int main()
{
    // Lines go out whole and at once, also when standard output is a pipe or a file.
    setvbuf(stdout, nullptr, _IOLBF, 0);

    // Another saver runs: leave its FIFO, and the kernel log, to it.
    if (TavKmsgFifoInUse()) {
        return 1;
    }
    Tav_Dbg_StartLogKmsg();
    for (;;) {
        const int code = TavKmsgGetMsg();
        if (code == KMSG_FIFO_IN_USE) {
            // Another saver took the FIFO since the check above: leave the saving to it.
            TavLogSaveHold();
            fflush(stdout);
            _exit(1);
        }
        if (code == EKMSG_SAVE_MSG_PWROFF) {
            puts("TavKmsgGetMsg EKMSG_SAVE_MSG_PWROFF");
            Tav_Dbg_SaveLog_PwrOff();
        } else if (code == EKMSG_SAVE_MSG_STOP) {
            puts("TavKmsgGetMsg EKMSG_SAVE_MSG_STOP");
            Tav_Dbg_StopLogKmsg();
        } else if (code == EKMSG_SAVE_MSG_START) {
            puts("TavKmsgGetMsg EKMSG_SAVE_MSG_START");
            Tav_Dbg_StartLogKmsg();
        } else if (code == EKMSG_SAVE_MSG_QUIT) {
            break;
        }
        usleep(50 * 1000);
    }
    puts("TavKmsgGetMsg EKMSG_SAVE_MSG_QUIT");
    puts("kmsg saver exit");
    // The save task is not stopped; the process ends under it. A pass that is
    // writing may finish first, within a bound, so that a hanging card cannot
    // keep the daemon alive. Then the process ends without running the
    // destructors of static objects, which the task may still be using (the
    // settings store), so status 0 cannot turn into a crash on the way out.
    TavLogSaveHold();
    fflush(stdout);
    _exit(0);
}
