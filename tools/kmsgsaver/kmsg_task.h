// The save task and the three control actions the FIFO words trigger.
#ifndef KMSG_TASK_H
#define KMSG_TASK_H

#define KMSG_TASK_STACK_SIZE 16384
#define KMSG_GAP_STEP_MS     200 // the task's wait between passes is cut into steps of this length

// "Start": marks the log files hidden, then creates the save task or, when it
// already runs, resumes saving.
void Tav_Dbg_StartLogKmsg(void);

// "Stop": pauses saving and waits (100 to 400 ms) until the task has reached
// its wait between passes.
void Tav_Dbg_StopLogKmsg(void);

// "PwrOff": saves at once when the setting allows it, then every second.
void Tav_Dbg_SaveLog_PwrOff(void);

// The save task's body.
void *TavLogKmsgTask(void *arg);

#endif
