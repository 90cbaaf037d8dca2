// The control words of the saver's FIFO and the codes they map to.
#ifndef KMSG_WORDS_H
#define KMSG_WORDS_H

enum {
    EKMSG_SAVE_MSG_NONE = 0,
    EKMSG_SAVE_MSG_PWROFF = 1, // "PwrOff": save now, then every second
    EKMSG_SAVE_MSG_STOP = 2,   // "Stop": pause saving
    EKMSG_SAVE_MSG_START = 3,  // "Start": start or resume saving
    EKMSG_SAVE_MSG_QUIT = 4,   // "Quit": end the daemon
};

// Bytes taken from the FIFO per poll; the word must lie within them.
#define KMSG_FIFO_READ_SIZE 64

// Code of the first word found in text (a zero-terminated text; bytes after
// an embedded zero are not looked at), trying "PwrOff", "Stop", "Start" and
// "Quit" in this order. Case matters. 0 when none is found or text is NULL.
int TavKmsgFindWord(const char *text);

#endif
