// The control FIFO: made anew by the first poll of the process, then read
// for one of the control words at every poll.
#ifndef KMSG_FIFO_H
#define KMSG_FIFO_H

// Permissions of the FIFO before the umask: the owner and its group may write
// control words; nobody else may pause the log or end the daemon.
#define KMSG_FIFO_MODE 0660

// Code of the next poll: a word code of kmsg_words.h, 0 for none, or -1 (an
// old entry at the path could not be removed), -2 (the FIFO could not be
// made), -3 (it could not be opened). The first poll waits until a writer
// opens the FIFO; later polls return at once while no writer has it open.
int TavKmsgGetMsg(void);

// For tests: closes the FIFO so that the next poll makes it anew.
void TavKmsgCloseFifo(void);

#endif
