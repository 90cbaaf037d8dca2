// Where the saver's files live. The camera's paths are fixed at build time
// (behind VELOX_ROOT); unit tests point them into a folder of their own.
#ifndef KMSG_PATHS_H
#define KMSG_PATHS_H

struct KmsgPaths {
    const char *fifo;   // control FIFO
    const char *kmsg;   // kernel log source
    const char *logNew; // current log file on the card
    const char *logOld; // previous log file on the card
};

// The paths in use.
const KmsgPaths &TavKmsgPaths(void);

// For tests only, before any thread of the saver runs: use these paths (the
// texts must outlive their use); NULL brings back the camera's paths.
void TavKmsgSetPaths(const KmsgPaths *paths);

#endif
