// One save pass: kernel log to the card, with the rotation of the log file.
#ifndef KMSG_SAVE_H
#define KMSG_SAVE_H

#define KMSG_READ_BUF_SIZE    6144     // bytes moved by one plain pass
#define KMSG_DRAIN_READ_SIZE  1024     // bytes per follow-up read of a verbose pass
#define KMSG_DRAIN_READS      10       // follow-up reads of a verbose pass at most
#define KMSG_ROTATE_SIZE      0x500000 // the current file moves to the old one past this size
#define KMSG_TF_TEST_OUT_SIZE 128      // output kept of the card test
#define KMSG_HOLD_WAIT_MS     2000 // longest wait for a running pass (before a pass, when the daemon ends)

// 1 when "df" lists an mmcblk device (a memory card is mounted), else 0.
int TavIsTfMounted(void);

// One pass into buf (KMSG_READ_BUF_SIZE bytes); verbose adds the DBG lines and
// drains up to KMSG_DRAIN_READS more reads. Passes run one at a time; a pass
// that cannot start within KMSG_HOLD_WAIT_MS (another one hangs on the card)
// is skipped. When an append fails (the first or a follow-up read's), its
// bytes stay in buf and the next pass with the same buf appends them before it
// reads anything new.
// Returns the bytes appended to the log, 0 when there was nothing to read,
// -1 when there is no card or the first append failed, -2 when skipped.
int TavLogSave(char *buf, int verbose);

// Waits for a running pass to end, at most KMSG_HOLD_WAIT_MS, and keeps every later
// pass from starting; used when the process ends so that no append is cut short. The
// wait is bounded because a pass can hang on the card (the card test, an append,
// sync) and the daemon must still end. 0 when no pass runs any more, -1 when the
// wait ran out.
int TavLogSaveHold(void);

#endif
