// The control FIFO: made anew by the first poll of the process, then read
// for one of the control words at every poll.
#ifndef KMSG_FIFO_H
#define KMSG_FIFO_H

// Permissions of the FIFO before the umask: the owner and its group may write
// control words; nobody else may pause the log or end the daemon.
#define KMSG_FIFO_MODE 0660

// The first poll found the FIFO in use by another reader (another saver runs).
#define KMSG_FIFO_IN_USE (-4)

// Code of the next poll: a word code of kmsg_words.h, 0 for none, or -1 (an
// old entry at the path could not be removed), -2 (the FIFO could not be
// made), -3 (it could not be opened), KMSG_FIFO_IN_USE. The first poll waits
// until a writer opens the FIFO; later polls return at once while no writer
// has it open. The lines of -1 and -2 are printed once while the same failure
// repeats.
int TavKmsgGetMsg(void);

// 1, after a line saying so, when a FIFO at the path has a live reader:
// another saver runs, and its FIFO must be left alone. 0 otherwise.
int TavKmsgFifoInUse(void);

// For tests: closes the FIFO so that the next poll makes it anew.
void TavKmsgCloseFifo(void);

#endif
